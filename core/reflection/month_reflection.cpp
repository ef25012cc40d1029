/*
 * Converts a month's reflection between four texts in memory and one marked-up file in the diary
 * folder. Reading cuts the file into lines, lets prompt lines choose the text that follows, and
 * takes off the extra mark; writing does the reverse. All of this happens in UTF-8, with the
 * file's own encoding dealt with at the edges by the diary code. Saving first reads the present
 * file, since its content decides the encoding of the new one.
 */
#include "core/reflection/month_reflection.h"

#include "core/diary/diary_file.h"
#include "core/diary/quick_view_text.h"
#include "platform/atomic_file.h"
#include "platform/file_bytes.h"
#include "platform/sjis.h"

// These are also the headings looked for in files. If one is reworded, files written before keep
// the old heading, which is then read as ordinary text.
const char* const kReflectionPromptTexts[kReflectionPrompts] = {
    "よかった買いもの",
    "かわなくてよかったもの",
    "らいげつ がんばること",
    "おうちの人から",
};

namespace {

// The size leaves out the terminating NUL and counts bytes, three in UTF-8, not characters.
constexpr char kMark[] = "■";
constexpr size_t kMarkSize = sizeof kMark - 1;

bool StartsWithMark(const std::string& line)
{
    return line.compare(0, kMarkSize, kMark) == 0;
}

// The prompt whose line this is, or -1.
int PromptOfLine(const std::string& line)
{
    // The whole line must match; a heading with a trailing space is a text line.
    for (int i = 0; i < kReflectionPrompts; ++i)
        if (line == kMark + std::string(kReflectionPromptTexts[i]))
            return i;
    return -1;
}

} // namespace

bool MonthReflection::HasText() const
{
    // Each text is taken by value, so erasing the spaces does not touch the reflection.
    for (std::string text : Texts) {
        // Full-width spaces alone count as empty too.
        for (size_t at; (at = text.find("\xE3\x80\x80")) != std::string::npos;)
            text.erase(at, 3);
        if (text.find_first_not_of(" \n\t\r") != std::string::npos)
            return true;
    }
    return false;
}

std::string ReflectionFilePath(const std::string& bookFolder, int year, int month)
{
    // Day 00 comes from adding no day: August 2027 gives 20270800, hence 270800.TXT.
    return DiaryFilePath(bookFolder, year * 10000 + month * 100);
}

bool IsReflectionFileName(const std::string& name)
{
    if (name.size() != 10 || name.compare(4, 6, "00.TXT") != 0)
        return false;
    for (size_t i = 0; i < 4; ++i)
        if (name[i] < '0' || name[i] > '9')
            return false;
    // In 270800.TXT the digits 08 are the month; 271300.TXT is refused.
    const int month = (name[2] - '0') * 10 + (name[3] - '0');
    return month >= 1 && month <= 12;
}

MonthReflection ReflectionOfBytes(const std::string& bytes)
{
    std::string text = bytes.substr(0, bytes.find('\0'));
    // The byte-order mark has to go before the lines are compared, or a heading on the first line
    // would not match.
    const DiaryFormat format = DetectDiaryFormat(text);
    if (format.Bom)
        text.erase(0, kUtf8Bom.size());
    std::string utf8;
    if (format.Encoding == DiaryEncoding::Utf8)
        utf8 = text;
    else
        SjisToUtf8(text, utf8);

    MonthReflection reflection;
    int prompt = 0;
    // Tells a text with no line yet from one whose first line is blank. Without it the lines ""
    // and "a" would join to "a" instead of a blank line and "a".
    std::array<bool, kReflectionPrompts> started{};
    size_t pos = 0;
    while (pos < utf8.size()) {
        size_t end = utf8.find_first_of("\r\n", pos);
        std::string line = utf8.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        // CR LF is passed as one break, a lone CR or LF likewise. A break at the very end adds no
        // empty line, since the loop stops there.
        if (end == std::string::npos)
            pos = utf8.size();
        else
            pos = end + (utf8.compare(end, 2, "\r\n") == 0 ? 2 : 1);

        const int heading = PromptOfLine(line);
        if (heading >= 0) {
            // A heading that appears twice leads back to the same text, and its lines are added to
            // those already there.
            prompt = heading;
            continue;
        }
        // Only one mark is taken off, undoing what ReflectionFileBytes added: "■■a" becomes "■a".
        // A line with a single mark that matches no prompt keeps it.
        if (line.compare(0, 2 * kMarkSize, std::string(kMark) + kMark) == 0)
            line.erase(0, kMarkSize);
        std::string& target = reflection.Texts[static_cast<size_t>(prompt)];
        if (started[static_cast<size_t>(prompt)])
            target += '\n';
        target += line;
        started[static_cast<size_t>(prompt)] = true;
    }
    return reflection;
}

bool ReflectionFileBytes(const MonthReflection& reflection, const std::optional<std::string>& existing,
                         std::string& bytes, std::string& unencodable)
{
    std::string text;
    // All four headings are written, even those whose text is empty.
    for (int i = 0; i < kReflectionPrompts; ++i) {
        text += kMark;
        text += kReflectionPromptTexts[i];
        text += '\n';
        // One line per LF-separated line of the text (CR LF and a lone CR count as LF).
        std::string lines;
        const std::string& source = reflection.Texts[static_cast<size_t>(i)];
        // Line breaks are unified first so that a mark after a lone CR is also seen at the start
        // of a line below.
        for (size_t c = 0; c < source.size(); ++c) {
            if (source[c] == '\r') {
                lines += '\n';
                if (c + 1 < source.size() && source[c + 1] == '\n')
                    ++c;
            } else {
                lines += source[c];
            }
        }
        if (lines.empty())
            continue;
        size_t pos = 0;
        // Runs once more after a final LF: "a" with a line break gives the lines "a" and "", and
        // reading them back restores that break.
        for (;;) {
            const size_t end = lines.find('\n', pos);
            const std::string line = lines.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
            // Without the extra mark, a text line equal to a heading would be read back as that
            // heading and end the text.
            if (StartsWithMark(line))
                text += kMark;
            text += line;
            text += '\n';
            if (end == std::string::npos)
                break;
            pos = end + 1;
        }
    }
    // The diary's rules: a new or ASCII file is Shift_JIS with CR LF, an
    // existing UTF-8 file keeps its encoding, line breaks and mark.
    return DiaryFileBytes(text, std::string(), existing, DiaryView(), bytes, unencodable);
}

std::optional<MonthReflection> ReadMonthReflection(const std::string& bookFolder, int year, int month)
{
    std::string bytes;
    if (ReadRegularFile(ReflectionFilePath(bookFolder, year, month), kReflectionReadLimit, bytes).Result !=
        FileRead::Read)
        return std::nullopt;
    return ReflectionOfBytes(bytes);
}

bool HasMonthReflection(const std::string& bookFolder, int year, int month)
{
    const auto reflection = ReadMonthReflection(bookFolder, year, month);
    // A file holding headings alone counts as no reflection.
    return reflection && reflection->HasText();
}

ReflectionSave SaveMonthReflection(const std::string& bookFolder, int year, int month,
                                   const MonthReflection& reflection)
{
    ReflectionSave outcome;
    outcome.Path = ReflectionFilePath(bookFolder, year, month);
    std::string existing;
    const bool exists = ReadRegularFile(outcome.Path, kReflectionReadLimit, existing).Result == FileRead::Read;
    std::string bytes;
    // Encoding comes before the file is touched, so a text that cannot be encoded leaves the old
    // file as it was.
    if (!ReflectionFileBytes(reflection, exists ? std::optional<std::string>(existing) : std::nullopt, bytes,
                             outcome.Unencodable)) {
        outcome.Result = ReflectionSaved::Unencodable;
        return outcome;
    }
    // Result starts as Saved, so only a failure has to set it.
    if (!WriteFileAtomically(outcome.Path, bytes))
        outcome.Result = ReflectionSaved::NotWritten;
    return outcome;
}
