#pragma once
// One scratch book folder per fuzzing process; each input works on a fresh
// Book over it, so no input sees what an earlier one left in memory.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

// Ends in '/'. Made once, on first use.
inline const std::string& FuzzFolder()
{
    static const std::string folder = [] {
        char name[] = "/tmp/pocketbook-fuzz-XXXXXX";
        return ::mkdtemp(name) ? std::string(name) + "/" : std::string("/tmp/");
    }();
    return folder;
}

inline void WriteFuzzFile(const std::string& name, const uint8_t* data, size_t size)
{
    std::ofstream out(FuzzFolder() + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
