#pragma once
// One scratch book folder per fuzzing process.

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/app_folder.h"

inline const std::string& FuzzFolder()
{
    static const std::string folder = [] {
        char name[] = "/tmp/pocketbook-fuzz-XXXXXX";
        std::string path = ::mkdtemp(name) ? std::string(name) + "/" : std::string("/tmp/");
        SetApplicationFolder(path);
        return path;
    }();
    return folder;
}

inline void WriteFuzzFile(const std::string& name, const uint8_t* data, size_t size)
{
    std::ofstream out(FuzzFolder() + name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
