// Starts a program, waits for its main window to map, types one key into it
// DELAY_MS after the map (through XTest, into the focused control) and times
// until the window is redrawn where the key lands: the first XDamage
// rectangle after the key that lies inside the rectangle X Y W H of the
// window (the focused field), so that the first full-window picture is never
// taken for the key's echo.
//   key_latency WIDTH HEIGHT DELAY_MS X Y W H PROGRAM [ARGS...]
// Prints "<milliseconds from key to redraw> <milliseconds from map to key>
// <1 when the window had painted before the key, else 0>"; exit status 1
// when no redraw came within 10 seconds.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

#include "x_events.h"

namespace {

struct Box {
    int x, y, width, height;
    bool Holds(const XRectangle& r) const
    {
        return r.x >= x && r.y >= y && r.x + r.width <= x + width && r.y + r.height <= y + height;
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 9) {
        std::fprintf(stderr, "usage: key_latency WIDTH HEIGHT DELAY_MS X Y W H PROGRAM [ARGS...]\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const int delayMs = std::atoi(argv[3]);
    const Box field{std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7])};
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "key_latency: no X display\n");
        return 2;
    }
    int damageEvent = 0, damageError = 0, xtestEvent = 0, xtestError = 0, major = 0, minor = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError) ||
        !XTestQueryExtension(display, &xtestEvent, &xtestError, &major, &minor)) {
        std::fprintf(stderr, "key_latency: the X server lacks DAMAGE or XTEST\n");
        return 2;
    }
    // Without a window manager the program's top-level window is a child of
    // the root, so its MapNotify reaches a root listener.
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[8], argv + 8);
        _exit(127);
    }
    const auto giveUp = [&](const char* why) {
        std::fprintf(stderr, "key_latency: %s\n", why);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return 1;
    };

    Window window = 0;
    Clock::time_point mapped;
    const Clock::time_point startDeadline = Clock::now() + std::chrono::seconds(10);
    while (!window) {
        if (!WaitForEvent(display, startDeadline))
            return giveUp("the window never mapped");
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify || event.xmap.override_redirect)
            continue;
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, event.xmap.window, &attributes) && attributes.width == width &&
            attributes.height == height) {
            window = event.xmap.window;
            mapped = Clock::now();
        }
    }
    // Every redraw of the window from its map on; the first picture is told
    // apart from the key's echo by where it lands.
    XDamageCreate(display, window, XDamageReportRawRectangles);
    XSync(display, False);

    bool paintedBeforeKey = false;
    const Clock::time_point keyTime = mapped + std::chrono::milliseconds(delayMs);
    while (WaitForEvent(display, keyTime)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == damageEvent + XDamageNotify)
            paintedBeforeKey = true;
    }
    // No window manager gives the focus: the tool does, as a click would.
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    const KeyCode digit = XKeysymToKeycode(display, XK_1);
    XTestFakeKeyEvent(display, digit, True, CurrentTime);
    XTestFakeKeyEvent(display, digit, False, CurrentTime);
    XSync(display, False);
    const Clock::time_point typed = Clock::now();
    // Redraws already queued were drawn before the key reached the server.
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == damageEvent + XDamageNotify)
            paintedBeforeKey = true;
    }

    const Clock::time_point echoDeadline = typed + std::chrono::seconds(10);
    for (;;) {
        if (!WaitForEvent(display, echoDeadline))
            return giveUp("the window was not redrawn after the key");
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != damageEvent + XDamageNotify)
            continue;
        const auto* damage = reinterpret_cast<XDamageNotifyEvent*>(&event);
        if (std::getenv("KEY_LATENCY_TRACE"))
            std::fprintf(stderr, "%.1f ms: %d,%d %dx%d\n", MsBetween(typed, Clock::now()), damage->area.x,
                         damage->area.y, damage->area.width, damage->area.height);
        if (field.Holds(damage->area))
            break;
    }
    const Clock::time_point echoed = Clock::now();
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    std::printf("%.1f %.1f %d\n", MsBetween(typed, echoed), MsBetween(mapped, typed), paintedBeforeKey ? 1 : 0);
    XCloseDisplay(display);
    return 0;
}
