// Any diary file through the quick view: loading never reads past the file,
// and saving an unchanged view settles. It takes two rounds at most: an empty
// file saves as CR LF, which (two bytes are never trimmed) loads as two line
// breaks and saves as four bytes, stable from then on.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/diary/quick_view_text.h"

namespace {
// The memo holds the view's text plus the line break of its "add a line".
bool SaveUnchanged(const std::string& file, std::string& saved)
{
    DiaryView view = ViewOfDiary(file, "/book/DIARY/010827.TXT");
    if (view.ShownUtf8.size() > 6 * kQuickViewLimit)
        std::abort(); // a view can't grow past a few bytes per byte shown
    std::string unencodable;
    return DiaryFileBytes(view.ShownUtf8 + "\n", view.SourcePath, file, view, saved, unencodable);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string file(reinterpret_cast<const char*>(data), size);
    std::string once;
    if (!SaveUnchanged(file, once))
        return 0; // refused (characters the file's encoding can't hold): nothing written
    std::string twice;
    std::string thrice;
    if (!SaveUnchanged(once, twice) || !SaveUnchanged(twice, thrice) || thrice != twice)
        std::abort();
    return 0;
}
