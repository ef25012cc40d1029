#pragma once
// One scratch book folder per fuzzing process; each input works on a fresh
// Book over it, so no input sees what an earlier one left in memory.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/folder_names.h"

inline std::vector<std::string> FuzzFolderNames();
inline void RemoveFuzzFolder();

// Ends in '/'. Made once, on first use: in memory (/dev/shm) where there is
// one, since every save flushes its files and a disk makes that slow.
inline const std::string& FuzzFolder()
{
    static const std::string folder = [] {
        struct stat st {};
        const std::string base = ::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) ? "/dev/shm" : "/tmp";
        std::string pattern = base + "/pocketbook-fuzz-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!::mkdtemp(name.data()))
            std::abort();
        return std::string(name.data()) + "/";
    }();
    // Registered once the name is made, so it runs while the name still
    // lives. A crash keeps the folder, with the files of the input.
    static const bool removedAtExit = std::atexit(RemoveFuzzFolder) == 0;
    (void)removedAtExit;
    return folder;
}

inline void WriteFuzzFile(const std::string& name, const uint8_t* data, size_t size)
{
    std::ofstream out(FuzzFolder() + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline void RemoveFuzzFile(const std::string& name)
{
    ::unlink((FuzzFolder() + name).c_str());
}

// The file's bytes; false when it cannot be opened.
inline bool ReadFuzzFile(const std::string& name, std::string& bytes)
{
    std::FILE* f = std::fopen((FuzzFolder() + name).c_str(), "rb");
    if (!f)
        return false;
    bytes.clear();
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, n);
    std::fclose(f);
    return true;
}

// Removes the fuzz folder and what it holds (it holds files only).
inline void RemoveFuzzFolder()
{
    for (const std::string& name : FuzzFolderNames())
        RemoveFuzzFile(name);
    ::rmdir(FuzzFolder().c_str());
}

// The names in the fuzz folder (without "." and "..").
inline std::vector<std::string> FuzzFolderNames()
{
    return NamesInFolder(FuzzFolder());
}
