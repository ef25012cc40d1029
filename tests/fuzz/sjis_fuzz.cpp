// Any bytes through the Shift_JIS codec: decoding and encoding settle, and
// nothing is lost without being reported.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/sjis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view in(reinterpret_cast<const char*>(data), size);
    std::string utf8;
    bool clean = SjisToUtf8(in, utf8);
    if (!IsValidUtf8(utf8))
        std::abort();
    std::string sjis;
    bool encoded = Utf8ToSjis(utf8, sjis);
    if (clean && !encoded)
        std::abort(); // what was decoded cleanly can be encoded again
    std::string again;
    SjisToUtf8(sjis, again);
    if (clean && again != utf8)
        std::abort();
    // What is taken for UTF-8 text is valid UTF-8 behind any byte-order mark.
    if (LooksLikeUtf8Text(in) && !IsValidUtf8(in.substr(StartsWithUtf8Bom(in) ? kUtf8Bom.size() : 0)))
        std::abort();
    // UTF-8 input the other way round.
    std::string back;
    if (Utf8ToSjis(in, back)) {
        std::string decoded;
        if (!SjisToUtf8(back, decoded))
            std::abort();
    }
    return 0;
}
