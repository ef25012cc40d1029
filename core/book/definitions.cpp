#include "core/book/definitions.h"

#include <cstring>

#include "core/book/calendar.h"
#include <limits>

#include "core/book/amount_text.h"
#include "platform/file_bytes.h"
#include "platform/sjis.h"

namespace {

// Hands out the file's lines as a 512-byte line buffer would: a line longer
// than `limit` bytes comes in pieces, the rest read as a further line.
class LineReader {
public:
    explicit LineReader(const std::string& text) : m_text(text) {}

    bool Next(std::string& line, size_t limit = 511)
    {
        if (m_pos >= m_text.size())
            return false;
        size_t end = m_text.find('\n', m_pos);
        end = end == std::string::npos ? m_text.size() : end + 1;
        if (end - m_pos > limit)
            end = m_pos + limit;
        line.assign(m_text, m_pos, end - m_pos);
        m_last = m_pos;
        m_pos = end;
        return true;
    }
    // Where the piece that Next gave last begins.
    size_t LastOffset() const { return m_last; }

private:
    const std::string& m_text;
    size_t m_pos = 0;
    size_t m_last = 0;
};

// A file saved by a Linux editor is UTF-8; one brought from Windows is
// Shift_JIS (LooksLikeUtf8Text tells them apart). A byte-order mark is no
// part of the text in either, so the first line's key is found behind it.
std::string AsShiftJis(std::string bytes)
{
    const bool utf8 = LooksLikeUtf8Text(bytes);
    if (StartsWithUtf8Bom(bytes))
        bytes.erase(0, kUtf8Bom.size());
    if (!utf8)
        return bytes;
    std::string sjis;
    Utf8ToSjis(bytes, sjis);
    return sjis;
}

// A value is a terminated text: it ends at its first NUL byte.
void CutAtNul(std::string& text)
{
    size_t nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
}

// The number a @tax or @base value holds, when its field can hold it.
std::optional<int32_t> Int32Value(const std::string& value)
{
    const int64_t parsed = ParseAmount(value);
    if (parsed < std::numeric_limits<int32_t>::min() || parsed > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(parsed);
}

bool StartsWith(const std::string& line, const char* key)
{
    return line.compare(0, std::strlen(key), key) == 0;
}

// The counters start over before every read, so they hold also when the file
// is missing; everything else keeps what it had unless the file sets it.
void ResetCounters(Definitions& def)
{
    def.RowCount[0] = 1;
    def.RowCount[1] = 1;
    def.ListNoteCount = 0;
    def.SheetNoteCount = 0;
}

// The goal keys among the pieces the other keys skipped (see ReadPiece).
void ReadGoal(Definitions& def, const std::string& text, std::vector<ReadPiece>& pieces, size_t first)
{
    for (size_t i = first; i < pieces.size(); ++i) {
        if (pieces[i].Use != PieceUse::Skipped)
            continue;
        const std::string piece = text.substr(pieces[i].Offset, pieces[i].Length);
        int found = kGoalKeyCount;
        for (int k = 0; k < kGoalKeyCount; ++k)
            if (StartsWith(piece, GoalKeyText(static_cast<GoalKey>(k))))
                found = k;
        if (found == kGoalKeyCount)
            continue;
        pieces[i].Use = PieceUse::Goal;
        if (i + 1 >= pieces.size() || pieces[i + 1].Use != PieceUse::Skipped)
            continue;
        ++i;
        pieces[i].Use = PieceUse::Goal;
        std::string value = text.substr(pieces[i].Offset, pieces[i].Length);
        CutLineEnd(value);
        CutAtNul(value);
        if (static_cast<GoalKey>(found) == GoalKey::Name) {
            if (value.size() <= kNameLimit)
                def.GoalName = value;
        } else if (const auto number = Int32Value(value)) {
            if (static_cast<GoalKey>(found) == GoalKey::Amount)
                def.GoalAmount = *number;
            else if (*number >= kFirstPayday && *number <= kLastPayday)
                def.Payday = *number;
            else
                def.Payday.reset();
        }
    }
}

// Drops the last byte of `text` when it is the first byte of a Shift_JIS
// two-byte character that has no second byte.
void DropHalfCharacter(std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
        if (lead && i + 1 == text.size()) {
            text.pop_back();
            return;
        }
        i += lead ? 2 : 1;
    }
}

} // namespace

void CutLineEnd(std::string& text)
{
    size_t end = text.find_first_of("\r\n");
    if (end != std::string::npos)
        text.resize(end);
}

const char* DefinitionKeyText(DefinitionKey key)
{
    static const char* const kKeys[kDefinitionKeyCount] = {"@with_helper", "@item",       "@income",  "@title",
                                                           "@sub1_title",  "@sub2_title", "@special", "@help",
                                                           "@listdoc",     "@sheetdoc",   "@tax",     "@base"};
    return kKeys[static_cast<int>(key)];
}

const char* GoalKeyText(GoalKey key)
{
    static const char* const kKeys[kGoalKeyCount] = {"@goal_name", "@goal_amount", "@payday"};
    return kKeys[static_cast<int>(key)];
}

std::string DefinitionsText(std::string bytes)
{
    return AsShiftJis(std::move(bytes));
}

FileReadOutcome LoadDefinitions(Definitions& def, const std::string& path)
{
    ResetCounters(def);
    std::string bytes;
    const FileReadOutcome outcome = ReadRegularFile(path, kDefinitionsLimit, bytes);
    if (outcome.Result != FileRead::Read)
        return outcome;
    ReadDefinitionBytes(def, std::move(bytes));
    return outcome;
}

void ReadDefinitionBytes(Definitions& def, std::string bytes, std::vector<ReadPiece>* pieces)
{
    ResetCounters(def);
    const std::string text = AsShiftJis(std::move(bytes));
    LineReader lines(text);
    // The goal is read from the pieces, so they are always noted.
    std::vector<ReadPiece> own;
    std::vector<ReadPiece>& noted = pieces ? *pieces : own;
    const size_t firstPiece = noted.size();
    auto note = [&](PieceUse use, DefinitionKey key, const std::string& piece) {
        noted.push_back({lines.LastOffset(), piece.size(), use, key});
    };

    std::string line;
    std::string value;
    using Key = DefinitionKey;
    while (lines.Next(line)) {
        int found = kDefinitionKeyCount;
        for (int k = 0; k < kDefinitionKeyCount; ++k)
            if (StartsWith(line, DefinitionKeyText(static_cast<Key>(k)))) {
                found = k;
                break;
            }
        if (found == kDefinitionKeyCount) {
            note(PieceUse::Skipped, Key::WithHelper, line);
            continue;
        }
        const Key key = static_cast<Key>(found);
        note(PieceUse::Key, key, line);
        if (key == Key::WithHelper) {
            def.HelperPageEnabled = true;
            continue;
        }
        // The next line is the value, whatever it holds. A key on the last
        // line has no value and does nothing.
        const size_t limit = key == Key::Title ? 509 : 511;
        if (!lines.Next(value, limit))
            break;
        note(PieceUse::Value, key, value);
        CutLineEnd(value);
        // A text cut at the limit may end in the first byte of a two-byte
        // character whose second byte went to the next piece: that half is
        // no character (the window could show it and never write it back).
        if (value.size() == limit)
            DropHalfCharacter(value);
        CutAtNul(value);
        bool fitsName = value.size() <= kNameLimit;
        bool fitsNote = value.size() <= kNoteLimit;
        switch (key) {
        case Key::WithHelper:
            break;
        case Key::Item:
            if (fitsName && def.RowCount[0] < 10)
                def.ItemNames[0][def.RowCount[0]++] = value;
            break;
        case Key::Income:
            if (fitsName)
                def.ItemNames[0][0] = value;
            break;
        case Key::Title:
            def.TitleCaption = value + " ";
            break;
        case Key::Sub1Title:
            def.Sub1Title = value;
            break;
        case Key::Sub2Title:
            def.Sub2Title = value;
            break;
        case Key::Special:
            if (fitsName) {
                def.ItemNames[1][0] = value;
            }
            break;
        case Key::Help:
            if (fitsName && def.RowCount[1] < 10) {
                def.ItemNames[1][def.RowCount[1]] = value;
                ++def.RowCount[1];
            }
            break;
        case Key::ListDoc:
            if (fitsNote && def.ListNoteCount < kMaxNotes)
                def.ListNotes[def.ListNoteCount++] = value;
            break;
        case Key::SheetDoc:
            if (fitsNote && def.SheetNoteCount < kMaxNotes)
                def.SheetNotes[def.SheetNoteCount++] = value;
            break;
        // A number its field cannot hold is no value: the field stays as
        // if the key were not there.
        case Key::Tax:
            if (const auto rate = Int32Value(value))
                def.TaxRate = *rate;
            break;
        case Key::Base:
            if (const auto base = Int32Value(value))
                def.BaseAllowance = *base;
            break;
        }
    }
    ReadGoal(def, text, noted, firstPiece);
}

int32_t ChoreColumnWidth(const Definitions& def, int row)
{
    return static_cast<int32_t>((def.ItemNames[ChoresPage][row].size() + 1) / 2);
}
