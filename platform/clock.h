#pragma once
// The local clock and file dates. The core never asks the system directly,
// so tests can fix "now" to any moment they like.

#include <optional>
#include <string>

struct LocalDateTime {
    int Year = 0;
    int Month = 0; // 1-12
    int Day = 0;   // 1-31
    int Hour = 0;  // 0-23
    int Minute = 0;
    int Second = 0;
    int Weekday = 0; // 0 = Sunday
};

struct FileDate {
    int Year = 0;
    int Month = 0;
    int Day = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalDateTime Now() const = 0;
    // Local calendar date of the file's last modification; nullopt when there is no such file.
    virtual std::optional<FileDate> ModifiedDate(const std::string& path) const = 0;
};

// The clock in use: the system clock unless a test installed its own.
const Clock& CurrentClock();
// Installs `clock` (not owned); nullptr goes back to the system clock.
void SetClock(const Clock* clock);

// Reads the local clock and stat().
class SystemClock : public Clock {
public:
    LocalDateTime Now() const override;
    std::optional<FileDate> ModifiedDate(const std::string& path) const override;
};
