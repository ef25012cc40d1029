// Four year files of their full sizes, holding any bytes: a year loaded and
// saved unchanged writes every file back byte for byte.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <memory>

#include "core/book/book.h"
#include "fuzz_folder.h"

namespace {
const char* const kNames[] = {"MQ_REC01.DAT", "MQ_TIM01.DAT", "MQ_HLP01.DAT", "MQ_HLT01.DAT"};
const size_t kSizes[] = {kRecFileSize, kTimFileSize, kHlpFileSize, kHltFileSize};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The input fills the four files in turn (88,572 bytes in all); what it
    // leaves unfilled is zero.
    std::string files[4];
    size_t pos = 0;
    for (int i = 0; i < 4; ++i) {
        files[i].assign(kSizes[i], '\0');
        const size_t take = pos < size ? std::min(kSizes[i], size - pos) : 0;
        if (take > 0)
            std::memcpy(&files[i][0], data + pos, take);
        pos += kSizes[i];
        WriteFuzzFile(kNames[i], reinterpret_cast<const uint8_t*>(files[i].data()), files[i].size());
    }

    // On the heap: a year in memory is close to 90 KB.
    auto book = std::make_unique<Book>(FuzzFolder());
    if (book->OpenYear(20010827) != YearOpen::Opened)
        std::abort();
    if (!book->SaveYear().empty())
        std::abort();
    for (int i = 0; i < 4; ++i) {
        std::string after;
        if (!ReadFuzzFile(kNames[i], after) || after != files[i])
            std::abort();
    }
    return 0;
}
