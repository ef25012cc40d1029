// Any mqvdef.txt: the limits hold whatever the file holds, and no text read
// holds a NUL byte (a value ends at its first one).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/book/book.h"
#include "fuzz_folder.h"

namespace {
bool HasNul(const std::string& text)
{
    return text.find('\0') != std::string::npos;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteFuzzFile("mqvdef.txt", data, size);
    // Built after the file is written and anew for each input, so the limits are tested on
    // definitions that hold nothing from an earlier input.
    Book book(FuzzFolder());
    book.LoadDefinitions();
    const Definitions& d = book.definitions;
    for (int p = 0; p < 2; ++p) {
        if (d.RowCount[p] < 1 || d.RowCount[p] > 10)
            std::abort();
        for (const auto& name : d.ItemNames[p])
            if (name.size() > kNameLimit || HasNul(name))
                std::abort();
    }
    // The counts come first because the loops below use them as bounds for indexing the notes.
    if (d.ListNoteCount > kMaxNotes || d.SheetNoteCount > kMaxNotes)
        std::abort();
    for (int i = 0; i < d.ListNoteCount; ++i)
        if (d.ListNotes[i].size() > kNoteLimit || HasNul(d.ListNotes[i]))
            std::abort();
    for (int i = 0; i < d.SheetNoteCount; ++i)
        if (d.SheetNotes[i].size() > kNoteLimit || HasNul(d.SheetNotes[i]))
            std::abort();
    // These texts may be absent: *text asks whether there is one, **text is the text itself. An
    // empty one still counts as present. Of the four, only GoalName is also held to a length,
    // below.
    for (const auto* text : {&d.TitleCaption, &d.Sub1Title, &d.Sub2Title, &d.GoalName})
        if (*text && HasNul(**text))
            std::abort();
    if (d.GoalName && d.GoalName->size() > kNameLimit)
        std::abort();
    return 0;
}
