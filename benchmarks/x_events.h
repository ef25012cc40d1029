#pragma once
// Waiting on an X display's events within a time limit, for the benchmarks
// that time a program's window from outside (map_wait, key_latency).
#include <X11/Xlib.h>

#include <chrono>
#include <sys/select.h>

using Clock = std::chrono::steady_clock;

inline double MsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Waits until an event is queued or `deadline` passes; false on the deadline.
inline bool WaitForEvent(Display* display, Clock::time_point deadline)
{
    while (XPending(display) == 0) {
        const double left = MsBetween(Clock::now(), deadline);
        if (left <= 0)
            return false;
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(ConnectionNumber(display), &readable);
        timeval timeout{static_cast<long>(left / 1000), static_cast<long>(left * 1000) % 1000000};
        select(ConnectionNumber(display) + 1, &readable, nullptr, nullptr, &timeout);
    }
    return true;
}
