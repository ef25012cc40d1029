#include "core/reports/reflection_report.h"

#include <string>
#include <vector>

#include "core/book/book.h"
#include "core/reflection/month_reflection.h"
#include "platform/sjis.h"

namespace {

constexpr size_t kIndent = 2;

bool IsSjisLead(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// `sjis` (one line) cut into pieces of at most `width` bytes, each ending
// at a whole character; an empty line stays one empty piece.
void WrapLine(const std::string& sjis, size_t width, std::vector<std::string>& out)
{
    size_t begin = 0;
    do {
        size_t pos = begin;
        while (pos < sjis.size()) {
            const size_t step = IsSjisLead(static_cast<unsigned char>(sjis[pos])) ? 2 : 1;
            if (pos - begin + step > width)
                break;
            pos += step;
        }
        out.push_back(sjis.substr(begin, pos - begin));
        begin = pos;
    } while (begin < sjis.size());
}

// The text's lines in Shift_JIS, wrapped; a character Shift_JIS has no code
// for (from a file saved as UTF-8) prints as '?'.
std::vector<std::string> WrappedLines(const std::string& utf8)
{
    std::vector<std::string> lines;
    if (utf8.empty())
        return lines;
    std::string sjis;
    Utf8ToSjis(utf8, sjis);
    size_t pos = 0;
    for (;;) {
        const size_t end = sjis.find('\n', pos);
        WrapLine(sjis.substr(pos, end == std::string::npos ? std::string::npos : end - pos),
                 kReflectionLineBytes - kIndent, lines);
        if (end == std::string::npos)
            break;
        pos = end + 1;
    }
    // Trailing empty lines would only push the blank ruled lines down.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

std::string Filled(std::string line)
{
    if (line.size() < kReflectionLineBytes)
        line.append(kReflectionLineBytes - line.size(), ' ');
    return line;
}

} // namespace

std::optional<Report> BuildReflectionPage(const Book& book)
{
    const int year = book.date.WorkYear;
    const int month = book.date.WorkMonth;
    const auto reflection = ReadMonthReflection(book.Folder(), year, month);
    if (!reflection || !reflection->HasText())
        return std::nullopt;

    Report report;
    report.Text = Utf8ToSjis(std::to_string(year) + "年" + std::to_string(month) + "月のふりかえり") + "\n\n";
    int lines = 2;
    for (int i = 0; i < kReflectionPrompts; ++i) {
        // The prompt's line is as wide as the box, so every page's box is.
        report.Text += Filled(Utf8ToSjis(std::string("■") + kReflectionPromptTexts[i])) + "\n";
        ++lines;
        std::vector<std::string> text = WrappedLines(reflection->Texts[static_cast<size_t>(i)]);
        if (text.size() > static_cast<size_t>(kReflectionMostLines))
            text.resize(kReflectionMostLines);
        while (text.size() < static_cast<size_t>(kReflectionFewestLines))
            text.emplace_back();
        for (const std::string& line : text)
            report.Text += std::string(kIndent, ' ') + line + "\n";
        lines += static_cast<int>(text.size());
    }
    report.Grid.Lines = lines;
    report.Grid.HeaderLines = 2;
    report.Grid.FooterLines = 0;
    report.Grid.Columns = 1;
    return report;
}
