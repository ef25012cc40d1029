#pragma once
// The desktop's font configuration (fontconfig's configuration files and
// font caches), read on a thread of its own while the program does other
// things first. Qt reads it when it first needs a font, on the GUI thread,
// where it is most of the work before the first text can be measured; read
// here while the application connects to the display (which mostly waits on
// the display server), it is there when Qt asks, and Qt's own read returns
// at once.

#include <thread>

class FontConfigReader {
public:
    // Starts the reading; when no thread can be started, nothing is read
    // here and Qt reads the configuration itself, as without this.
    FontConfigReader();
    // Waits for the reading (Wait).
    ~FontConfigReader();
    FontConfigReader(const FontConfigReader&) = delete;
    FontConfigReader& operator=(const FontConfigReader&) = delete;

    // Returns once the reading is done (or failed: Qt then reads it itself).
    // Called before the program's first font, so that Qt never reads the
    // configuration at the same time (fontconfig would keep one of the two
    // reads, both done whole).
    void Wait();

private:
    std::thread m_thread;
};
