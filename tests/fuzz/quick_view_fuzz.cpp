// Any diary file through the quick view, an unedited save each time (the
// memo as loaded: the view's text and the line break of its "add a line").
// Loading never reads past the file; the save keeps every byte the view did
// not show; and a file that such a save wrote comes back from the next one
// byte for byte. The one file that does not is a lone CR LF (an empty memo
// saved): two bytes are never trimmed, so it shows as two line breaks and
// saves as four bytes, which are stable.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/diary/quick_view_text.h"

namespace {
bool SaveUnchanged(const std::string& file, std::string& saved, DiaryView& view)
{
    view = ViewOfDiary(file, "/book/DIARY/010827.TXT");
    if (view.ShownUtf8.size() > 6 * kQuickViewLimit)
        std::abort(); // a view can't grow past a few bytes per byte shown
    std::string unencodable;
    return DiaryFileBytes(view.ShownUtf8 + "\n", view.SourcePath, file, view, saved, unencodable);
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string file(reinterpret_cast<const char*>(data), size);
    DiaryView view;
    std::string once;
    if (!SaveUnchanged(file, once, view))
        return 0; // refused (characters the file's encoding can't hold): nothing written
    if (!EndsWith(once, view.Tail))
        std::abort();

    std::string twice;
    if (!SaveUnchanged(once, twice, view))
        std::abort(); // what a save wrote can be saved again
    if (once == "\r\n") {
        std::string thrice;
        if (twice != "\r\n\r\n" || !SaveUnchanged(twice, thrice, view) || thrice != twice)
            std::abort();
    } else if (twice != once) {
        std::abort();
    }
    return 0;
}
