// Any mqvdef.txt: the limits hold whatever the file holds.
#include <cstdint>
#include <cstdlib>

#include "core/book/book.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteFuzzFile("mqvdef.txt", data, size);
    Book book(FuzzFolder());
    book.LoadDefinitions();
    const Definitions& d = book.definitions;
    for (int p = 0; p < 2; ++p) {
        if (d.RowCount[p] < 1 || d.RowCount[p] > 10)
            std::abort();
        for (const auto& name : d.ItemNames[p])
            if (name.size() > kNameLimit)
                std::abort();
    }
    if (d.ListNoteCount > kMaxNotes || d.SheetNoteCount > kMaxNotes)
        std::abort();
    for (int i = 0; i < d.ListNoteCount; ++i)
        if (d.ListNotes[i].size() > kNoteLimit)
            std::abort();
    return 0;
}
