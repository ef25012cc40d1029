#include "platform/sjis.h"

#include <cerrno>
#include <iconv.h>

namespace {

// Runs iconv over the whole input. An input byte sequence the converter
// refuses is skipped (one byte when decoding, one UTF-8 character when
// encoding) and `replacement` is written instead.
bool Convert(const char* to, const char* from, std::string_view in, std::string& out, std::string_view replacement,
             bool skipUtf8Char)
{
    out.clear();
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;
    bool clean = true;
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buffer[1024];
    while (srcLeft > 0) {
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer, static_cast<size_t>(dst - buffer));
        if (rc != static_cast<size_t>(-1))
            continue;
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL (cut off at the end): replace and go on.
        clean = false;
        out.append(replacement);
        size_t skip = 1;
        if (skipUtf8Char) {
            auto lead = static_cast<unsigned char>(*src);
            skip = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
            if (skip > srcLeft)
                skip = srcLeft;
        }
        src += skip;
        srcLeft -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    iconv_close(cd);
    return clean;
}

} // namespace

bool SjisToUtf8(std::string_view sjis, std::string& utf8)
{
    return Convert("UTF-8", "CP932", sjis, utf8, "\xEF\xBF\xBD", false);
}

bool Utf8ToSjis(std::string_view utf8, std::string& sjis)
{
    bool valid = IsValidUtf8(utf8);
    bool clean = Convert("CP932", "UTF-8", utf8, sjis, "?", true);
    return valid && clean;
}

std::string SjisToUtf8(std::string_view sjis)
{
    std::string out;
    SjisToUtf8(sjis, out);
    return out;
}

std::string Utf8ToSjis(std::string_view utf8)
{
    std::string out;
    Utf8ToSjis(utf8, out);
    return out;
}

bool IsAscii(std::string_view text)
{
    for (unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}

namespace {

// Walks `text` as UTF-8. False at the first byte that is no part of a
// well-formed character; `longest` is the byte length of the longest
// character seen up to there.
bool ScanUtf8(std::string_view text, size_t& longest)
{
    longest = 0;
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t len;
        unsigned int cp;
        if (c < 0x80) {
            len = 1;
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else
            return false;
        if (i + len > text.size())
            return false;
        for (size_t k = 1; k < len; ++k) {
            auto t = static_cast<unsigned char>(text[i + k]);
            if ((t & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (t & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
            (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return false;
        if (len > longest)
            longest = len;
        i += len;
    }
    return true;
}

} // namespace

bool IsValidUtf8(std::string_view text)
{
    size_t longest = 0;
    return ScanUtf8(text, longest);
}

bool StartsWithUtf8Bom(std::string_view bytes)
{
    return bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom;
}

bool LooksLikeUtf8Text(std::string_view bytes)
{
    if (StartsWithUtf8Bom(bytes))
        return IsValidUtf8(bytes.substr(kUtf8Bom.size()));
    size_t longest = 0;
    return ScanUtf8(bytes, longest) && longest >= 3;
}
