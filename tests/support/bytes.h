#pragma once
// Small byte helpers the tests share: a file read whole, and a little-endian
// int32 as the year files hold it.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

// The bytes of the file at `path`; empty when it cannot be read.
inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// `value` as four bytes, lowest first.
inline std::string Le32(int32_t value)
{
    std::string out;
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF));
    return out;
}
