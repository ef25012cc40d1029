#pragma once
// A clock fixed at a chosen moment, with file dates set per path.

#include <map>

#include "platform/clock.h"

class FakeClock : public Clock {
public:
    FakeClock(int year, int month, int day, int hour = 12, int minute = 0)
    {
        Set(year, month, day, hour, minute);
        SetClock(this);
    }
    ~FakeClock() override { SetClock(nullptr); }

    void Set(int year, int month, int day, int hour = 12, int minute = 0)
    {
        now_ = LocalDateTime{year, month, day, hour, minute, 0, 0};
    }
    // A file that exists gets this modification date instead of today's.
    void SetFileDate(const std::string& path, int year, int month, int day) { fileDates_[path] = {year, month, day}; }

    LocalDateTime Now() const override { return now_; }
    std::optional<FileDate> ModifiedDate(const std::string& path) const override
    {
        auto real = SystemClock().ModifiedDate(path);
        if (!real)
            return std::nullopt;
        auto it = fileDates_.find(path);
        if (it != fileDates_.end())
            return it->second;
        // Files written during a test count as written "today" on the fake calendar.
        return FileDate{now_.Year, now_.Month, now_.Day};
    }

private:
    LocalDateTime now_;
    std::map<std::string, FileDate> fileDates_;
};
