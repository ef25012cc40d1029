#include "core/diary/quick_view_text.h"

#include <cstring>
#include <set>
#include <vector>

#include "platform/sjis.h"

namespace {

bool IsSjisLead(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

bool IsCrLfAt(const std::string& bytes, size_t pos)
{
    return pos + 1 < bytes.size() && bytes[pos] == '\r' && bytes[pos + 1] == '\n';
}

// The largest length <= limit that splits neither a character nor a CR LF:
// a CR shown without its LF would come back from the view as a line break
// of its own, and the save would write it before the kept LF. The text
// starts at `begin` (behind a byte-order mark).
size_t WholeCharacterLength(const std::string& bytes, size_t begin, size_t limit, DiaryEncoding encoding)
{
    if (bytes.size() <= limit)
        return bytes.size();
    if (encoding == DiaryEncoding::Utf8) {
        size_t end = limit;
        while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
            --end;
        if (end > 0 && IsCrLfAt(bytes, end - 1))
            --end;
        return end;
    }
    size_t pos = begin;
    while (pos < limit) {
        size_t width = IsSjisLead(static_cast<unsigned char>(bytes[pos])) || IsCrLfAt(bytes, pos) ? 2 : 1;
        if (pos + width > limit)
            break;
        pos += width;
    }
    return pos;
}

bool EndsWithCrLf(const std::string& text)
{
    return text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0;
}

// The memo separates lines by LF; the file by CR LF. A lone CR is a line break too.
std::string ToLfLines(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string WithLineBreaks(const std::string& text, const char* lineBreak)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += lineBreak;
        else
            out += c;
    }
    return out;
}

// Marks in `bad` each character chars[tested[i]], i in [begin, end), that
// Shift_JIS cannot hold. A run that encodes is clean as a whole; one that
// does not is halved until each failing character stands alone, since
// opening an encoder costs far more than encoding a long run.
void MarkUnencodable(const std::vector<std::string>& chars, const std::vector<size_t>& tested, size_t begin, size_t end,
                     std::vector<bool>& bad)
{
    if (begin == end)
        return;
    std::string run;
    for (size_t i = begin; i < end; ++i)
        run += chars[tested[i]];
    std::string ignored;
    if (Utf8ToSjis(run, ignored))
        return;
    if (end - begin == 1) {
        bad[tested[begin]] = true;
        return;
    }
    const size_t middle = begin + (end - begin) / 2;
    MarkUnencodable(chars, tested, begin, middle, bad);
    MarkUnencodable(chars, tested, middle, end, bad);
}

// Each character of `utf8` that Shift_JIS cannot hold, once, in order.
std::string UnencodableCharacters(const std::string& utf8)
{
    // The distinct characters, in the order they first appear.
    std::vector<std::string> chars;
    std::set<std::string> seen;
    size_t pos = 0;
    while (pos < utf8.size()) {
        auto lead = static_cast<unsigned char>(utf8[pos]);
        size_t width = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        std::string ch = utf8.substr(pos, width);
        pos += width;
        if (seen.insert(ch).second)
            chars.push_back(std::move(ch));
    }
    // Bytes that are no UTF-8 character cannot be encoded; the others are
    // tested in runs, which so hold whole characters only.
    std::vector<bool> bad(chars.size(), false);
    std::vector<size_t> tested;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (IsValidUtf8(chars[i]))
            tested.push_back(i);
        else
            bad[i] = true;
    }
    MarkUnencodable(chars, tested, 0, tested.size(), bad);

    std::string found;
    for (size_t i = 0; i < chars.size(); ++i) {
        if (!bad[i])
            continue;
        if (!found.empty())
            found += ' ';
        found += chars[i];
    }
    return found;
}

} // namespace

DiaryFormat DetectDiaryFormat(const std::string& bytes)
{
    DiaryFormat format;
    format.Bom = StartsWithUtf8Bom(bytes);
    if (LooksLikeUtf8Text(bytes)) {
        format.Encoding = DiaryEncoding::Utf8;
        format.CrLf = bytes.find("\r\n") != std::string::npos;
    }
    return format;
}

DiaryView ViewOfDiary(const std::string& bytes, const std::string& path)
{
    DiaryView view;
    view.SourcePath = path;
    view.Format = DetectDiaryFormat(bytes);
    view.HeadOnly = bytes.size() >= kQuickViewLimit;

    const size_t textBegin = view.Format.Bom ? kUtf8Bom.size() : 0;
    size_t shownEnd = WholeCharacterLength(bytes, textBegin, kQuickViewLimit, view.Format.Encoding);
    std::string part = bytes.substr(0, shownEnd);
    size_t nul = part.find('\0');
    if (nul != std::string::npos) {
        part.resize(nul);
        shownEnd = nul;
        view.BreakAdded = true;
    } else if (view.Format.CrLf && part.size() > 2 && EndsWithCrLf(part)) {
        part.resize(part.size() - 2);
    } else if (!view.Format.CrLf && part.size() > 1 && part.back() == '\n') {
        part.pop_back();
    } else {
        view.BreakAdded = true;
    }
    view.Tail = bytes.substr(shownEnd);

    part.erase(0, textBegin);
    std::string utf8;
    if (view.Format.Encoding == DiaryEncoding::Utf8)
        utf8 = part;
    else
        SjisToUtf8(part, utf8);
    view.ShownUtf8 = ToLfLines(utf8);
    return view;
}

bool DiaryFileBytes(const std::string& memoUtf8, const std::string& path, const std::optional<std::string>& existing,
                    const DiaryView& source, std::string& bytes, std::string& unencodable)
{
    const bool sameFile = !source.SourcePath.empty() && source.SourcePath == path;
    const bool keepTail = sameFile && !source.Tail.empty();

    // The tail is in the form the file had when it was shown; otherwise the
    // file as it is now decides, and a new or plain ASCII file is Shift_JIS.
    DiaryFormat format;
    if (keepTail)
        format = source.Format;
    else if (existing && !IsAscii(*existing))
        format = DetectDiaryFormat(*existing);
    else if (sameFile)
        format = source.Format;

    const char* lineBreak = format.CrLf ? "\r\n" : "\n";
    std::string text = WithLineBreaks(memoUtf8, lineBreak);
    if (keepTail && source.BreakAdded && text.size() >= std::strlen(lineBreak) &&
        text.compare(text.size() - std::strlen(lineBreak), std::string::npos, lineBreak) == 0)
        text.resize(text.size() - std::strlen(lineBreak));

    unencodable.clear();
    bytes.clear();
    if (format.Encoding == DiaryEncoding::Utf8) {
        bytes = text;
    } else if (!Utf8ToSjis(text, bytes)) {
        unencodable = UnencodableCharacters(text);
        bytes.clear();
        return false;
    }
    if (format.Bom)
        bytes.insert(0, kUtf8Bom);
    if (keepTail)
        bytes += source.Tail;
    return true;
}
