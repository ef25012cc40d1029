// Starts a program and times it until its main window is mapped, from the
// X server's own MapNotify event (no polling), and until its first picture,
// the first drawing into that window the X server reports (XDamage), then
// reads its resident memory once the window is up, and ends it.
//   map_wait WIDTH HEIGHT SETTLE_MS PROGRAM [ARGS...]
// Prints "<milliseconds to map> <resident KiB> <milliseconds to the first
// picture>"; the last is -1 when nothing was drawn within 10 seconds. Work
// moved from before the map to the first picture shows in the third figure.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "x_events.h"

namespace {
long ResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: map_wait WIDTH HEIGHT SETTLE_MS PROGRAM [ARGS...]\n");
        return 2;
    }
    int width = std::atoi(argv[1]);
    int height = std::atoi(argv[2]);
    int settle = std::atoi(argv[3]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "map_wait: no X display\n");
        return 2;
    }
    // Without a window manager the program's top-level window is a child of
    // the root, so its MapNotify reaches a root listener.
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "map_wait: the X server lacks DAMAGE\n");
        return 2;
    }
    Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        execv(argv[4], argv + 4);
        _exit(127);
    }
    double ms = -1;
    Window window = 0;
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify || event.xmap.override_redirect)
            continue;
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, event.xmap.window, &attributes) && attributes.width == width &&
            attributes.height == height) {
            ms = MsBetween(start, Clock::now());
            window = event.xmap.window;
            break;
        }
    }
    // A program draws after the map, once the server has told it to
    // (Expose). What the new damage object reports at once (the window as
    // the map left it) is not the program's drawing.
    XDamageCreate(display, window, XDamageReportRawRectangles);
    XSync(display, False);
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
    }
    double pictureMs = -1;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(10);
    while (pictureMs < 0 && WaitForEvent(display, deadline)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == damageEvent + XDamageNotify)
            pictureMs = MsBetween(start, Clock::now());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(settle));
    long rss = ResidentKiB(pid);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    std::printf("%.1f %ld %.1f\n", ms, rss, pictureMs);
    XCloseDisplay(display);
    return 0;
}
