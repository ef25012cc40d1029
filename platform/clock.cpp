/*
 * Converts system time and file modification times to local calendar values, and hands out the
 * installed clock or, without one, the system clock.
 */
#include "platform/clock.h"

#include <sys/stat.h>
#include <ctime>

namespace {
const SystemClock systemClock;
const Clock* installed = nullptr;

LocalDateTime FromTm(const std::tm& t)
{
    LocalDateTime r;
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    r.Year = t.tm_year + 1900;
    r.Month = t.tm_mon + 1;
    r.Day = t.tm_mday;
    r.Hour = t.tm_hour;
    r.Minute = t.tm_min;
    r.Second = t.tm_sec;
    r.Weekday = t.tm_wday;
    return r;
}
} // namespace

const Clock& CurrentClock()
{
    return installed ? *installed : systemClock;
}

void SetClock(const Clock* clock)
{
    installed = clock;
}

LocalDateTime SystemClock::Now() const
{
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return FromTm(t);
}

std::optional<FileDate> SystemClock::ModifiedDate(const std::string& path) const
{
    struct stat st {};
    // Any stat failure gives nullopt, such as an unsearchable parent folder.
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    std::tm t{};
    std::time_t mtime = st.st_mtime;
    localtime_r(&mtime, &t);
    return FileDate{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday};
}
