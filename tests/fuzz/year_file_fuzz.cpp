// Any four year files, present or not, of any sizes up to past their own:
// loading never reads past what is there, and a save after the load writes
// each file that was read (or missing) back at its exact size, holding what
// it held and zeros after a short file's end. A file larger than its size is
// not read, the year says so, and the save leaves it byte for byte as it was.
// No temporary file is left behind.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <memory>
#include <optional>

#include "core/book/book.h"
#include "fuzz_folder.h"

namespace {
const char* const kNames[] = {"MQ_REC01.DAT", "MQ_TIM01.DAT", "MQ_HLP01.DAT", "MQ_HLT01.DAT"};
const size_t kSizes[] = {kRecFileSize, kTimFileSize, kHlpFileSize, kHltFileSize};
// A byte saying which files are present (bit i for kNames[i]), then each
// file's size as two bytes, little-endian; the files' bytes follow in turn.
constexpr size_t kHeader = 1 + 4 * 2;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < kHeader)
        return 0;
    std::optional<std::string> before[4];
    size_t pos = kHeader;
    bool overLong = false;
    for (int i = 0; i < 4; ++i) {
        RemoveFuzzFile(kNames[i]);
        if ((data[0] & (1u << i)) == 0)
            continue;
        size_t share = data[1 + 2 * i] | (data[2 + 2 * i] << 8);
        if (share > size - pos)
            share = size - pos;
        WriteFuzzFile(kNames[i], data + pos, share);
        before[i] = std::string(reinterpret_cast<const char*>(data + pos), share);
        overLong = overLong || share > kSizes[i];
        pos += share;
    }

    // On the heap: a year in memory is close to 90 KB.
    auto book = std::make_unique<Book>(FuzzFolder());
    const YearOpen opened = book->OpenYear(20010827);
    if (opened != (overLong ? YearOpen::Unreadable : YearOpen::Opened))
        std::abort();
    if (!book->SaveYear().empty())
        std::abort();
    for (int i = 0; i < 4; ++i) {
        std::string after;
        if (!ReadFuzzFile(kNames[i], after))
            std::abort();
        std::string expected = before[i].value_or(std::string());
        if (expected.size() <= kSizes[i])
            expected.resize(kSizes[i], '\0');
        if (after != expected)
            std::abort();
    }
    for (const std::string& name : FuzzFolderNames())
        if (name.find(".tmp-") != std::string::npos)
            std::abort();
    return 0;
}
