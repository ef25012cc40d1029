// Any four year files, of any sizes: loading never reads past what is there,
// and a save after the load writes files of the exact sizes.
#include <cstdint>
#include <cstdlib>
#include <sys/stat.h>

#include <memory>

#include "core/book/book.h"
#include "fuzz_folder.h"

namespace {
off_t SizeOf(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* names[] = {"MQ_REC01.DAT", "MQ_TIM01.DAT", "MQ_HLP01.DAT", "MQ_HLT01.DAT"};
    // The first four bytes say how the rest is shared out; a zero share
    // leaves that file out (the RecFile is always written).
    size_t pos = size >= 4 ? 4 : size;
    for (int i = 0; i < 4; ++i) {
        size_t share = size >= 4 ? data[i] * 64u : 0;
        if (share > size - pos)
            share = size - pos;
        std::string path = FuzzFolder() + names[i];
        ::unlink(path.c_str());
        if (i == 0 || share > 0)
            WriteFuzzFile(names[i], data + pos, share);
        pos += share;
    }
    // On the heap: a year in memory is close to 90 KB.
    auto book = std::make_unique<Book>(FuzzFolder());
    book->OpenYear(20010827);
    if (!book->SaveYear().empty())
        std::abort();
    const YearPaths& paths = book->year.Paths;
    if (SizeOf(paths.Rec) != 15372 || SizeOf(paths.Tim) != 29280 || SizeOf(paths.Hlp) != 14640 ||
        SizeOf(paths.Hlt) != 29280)
        std::abort();
    return 0;
}
