#include "core/settings/definitions_writer.h"

#include "core/book/calendar.h"
#include "core/settings/setting_checks.h"
#include "platform/atomic_file.h"
#include "platform/file_bytes.h"
#include "platform/sjis.h"

#include <utility>

namespace {

using Key = DefinitionKey;

// The lines of `text`, each without its LF; no line after a final LF.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

std::vector<size_t> LineStarts(const std::string& text)
{
    std::vector<size_t> starts;
    size_t begin = 0;
    while (begin < text.size()) {
        starts.push_back(begin);
        const size_t end = text.find('\n', begin);
        if (end == std::string::npos)
            break;
        begin = end + 1;
    }
    return starts;
}

// One key of the file to be written with its value, if it takes one.
struct Entry {
    Key key;
    const std::string* value; // Shift_JIS; null for @with_helper
};

// A value line must come back whole and alone: no control character (a line
// break would end it, a NUL cut it, an end-of-file byte stop a text-mode
// reader) but TAB, which every reader keeps inside the line, and no more
// bytes than its limit.
// The refusal of `value` for its line (None when it may be written).
ComposedDefinitions ValueProblem(const std::string& value, size_t limit, const DefinitionsField& field)
{
    ComposedDefinitions refused;
    refused.Field = field;
    for (unsigned char c : value)
        if ((c < 0x20 && c != '\t') || c == 0x7F) {
            refused.Refusal = DefinitionsRefusal::ControlCharacter;
            return refused;
        }
    if (value.size() > limit) {
        refused.Refusal = DefinitionsRefusal::TooLong;
        refused.ValueBytes = value.size();
        refused.Limit = limit;
    }
    return refused;
}

ComposedDefinitions Refusal(DefinitionsRefusal why)
{
    ComposedDefinitions refused;
    refused.Refusal = why;
    return refused;
}

ComposedDefinitions NotInUtf8(const std::string& value)
{
    ComposedDefinitions refused = Refusal(DefinitionsRefusal::NotInUtf8);
    refused.Value = value;
    return refused;
}

DefinitionsField RowName(int page, int row)
{
    DefinitionsField field;
    field.Which = DefinitionsField::Kind::RowName;
    field.Page = page;
    field.Row = row;
    return field;
}

DefinitionsField PageName(int page)
{
    DefinitionsField field;
    field.Which = DefinitionsField::Kind::PageName;
    field.Page = page;
    return field;
}

DefinitionsField Note(DefinitionKey key, int index)
{
    DefinitionsField field;
    field.Which = DefinitionsField::Kind::Note;
    field.NoteKey = key;
    field.Index = index;
    return field;
}

DefinitionsField Field(DefinitionsField::Kind kind)
{
    DefinitionsField field;
    field.Which = kind;
    return field;
}

std::string WithoutReaderSpace(const std::string& caption)
{
    return !caption.empty() && caption.back() == ' ' ? caption.substr(0, caption.size() - 1) : caption;
}

// `def` as the reader gives it back: the title with its one space.
Definitions AsRead(const Definitions& def, const std::string* title)
{
    Definitions expected = def;
    if (title)
        expected.TitleCaption = *title + " ";
    return expected;
}

// `sjis` as a value line of the file: as it is in a Shift_JIS file; in a
// UTF-8 file only when it comes back as the same bytes (empty otherwise).
std::string InFileEncoding(const std::string& sjis, bool utf8)
{
    if (!utf8)
        return sjis;
    std::string value;
    std::string back;
    if (!SjisToUtf8(sjis, value) || !Utf8ToSjis(value, back) || back != sjis)
        return "";
    return value;
}

// A goal name that begins with another key would be read as that key, by
// this reader and by the Windows version's.
bool BeginsWithKey(const std::string& value)
{
    for (int k = 0; k < kDefinitionKeyCount; ++k)
        if (value.rfind(DefinitionKeyText(static_cast<Key>(k)), 0) == 0)
            return true;
    return false;
}

void AddLine(std::string& out, const std::string& line)
{
    out += line;
    out += "\r\n";
}

} // namespace

DefinitionsSource SourceOfDefinitions(const std::string& bytes)
{
    DefinitionsSource source;
    const bool bom = StartsWithUtf8Bom(bytes);
    if (LooksLikeUtf8Text(bytes))
        source.Encoding = bom ? TextEncoding::Utf8WithBom : TextEncoding::Utf8;

    std::vector<ReadPiece> pieces;
    Definitions read;
    ReadDefinitionBytes(read, bytes, &pieces);
    const std::string text = DefinitionsText(bytes);
    // The file's own lines, in its encoding; conversion keeps every LF in
    // place and makes none, so they pair with the text's lines.
    const std::vector<std::string> lines = LinesOf(bom ? bytes.substr(kUtf8Bom.size()) : bytes);
    const std::vector<size_t> starts = LineStarts(text);
    if (lines.size() != starts.size())
        return source;

    // What the reader made of each line: used (a key or value piece in it),
    // and the key of its first key piece.
    constexpr int kNoKey = -2;
    std::vector<bool> used(lines.size(), false);
    std::vector<int> keyOf(lines.size(), kNoKey);
    size_t line = 0;
    for (const ReadPiece& piece : pieces) {
        while (line + 1 < starts.size() && starts[line + 1] <= piece.Offset)
            ++line;
        if (piece.Use == PieceUse::Skipped)
            continue;
        used[line] = true;
        if (piece.Use == PieceUse::Key && keyOf[line] == kNoKey)
            keyOf[line] = static_cast<int>(piece.Key);
    }

    std::vector<int> nextKey(lines.size(), DefinitionsSource::kAfterAllKeys);
    int next = DefinitionsSource::kAfterAllKeys;
    for (size_t i = lines.size(); i-- > 0;) {
        if (keyOf[i] != kNoKey)
            next = keyOf[i];
        nextKey[i] = next;
    }
    bool keySeen = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        keySeen = keySeen || keyOf[i] != kNoKey;
        if (used[i])
            continue;
        std::string kept = lines[i];
        if (!kept.empty() && kept.back() == '\r')
            kept.pop_back();
        source.Kept.push_back({std::move(kept), keySeen ? nextKey[i] : DefinitionsSource::kBeforeAnyKey});
    }
    return source;
}

ComposedDefinitions ComposeDefinitions(const Definitions& def, const DefinitionsSource& source)
{
    for (int page = 0; page < 2; ++page)
        if (def.RowCount[page] < 1 || def.RowCount[page] > 10)
            return Refusal(DefinitionsRefusal::RowCount);
    if (def.ListNoteCount < 0 || def.ListNoteCount > kMaxNotes || def.SheetNoteCount < 0 ||
        def.SheetNoteCount > kMaxNotes)
        return Refusal(DefinitionsRefusal::NoteCount);

    std::string title;
    if (def.TitleCaption)
        title = WithoutReaderSpace(*def.TitleCaption);

    // Every value with its key and its limit, in the order of the file.
    std::vector<Entry> entries;
    auto add = [&](Key key, const std::string* value, size_t limit, const DefinitionsField& field) {
        entries.push_back({key, value});
        return value ? ValueProblem(*value, limit, field) : ComposedDefinitions();
    };
    ComposedDefinitions problem;
    auto check = [&](const ComposedDefinitions& found) {
        if (problem.Refusal == DefinitionsRefusal::None)
            problem = found;
    };
    if (def.HelperPageEnabled)
        add(Key::WithHelper, nullptr, 0, {});
    for (int row = 1; row < def.RowCount[AllowancePage]; ++row)
        check(add(Key::Item, &def.ItemNames[AllowancePage][row], kNameLimit, RowName(AllowancePage, row)));
    check(add(Key::Income, &def.ItemNames[AllowancePage][0], kNameLimit, RowName(AllowancePage, 0)));
    if (def.TitleCaption)
        check(add(Key::Title, &title, kTitleLimit, Field(DefinitionsField::Kind::Title)));
    if (def.Sub1Title)
        check(add(Key::Sub1Title, &*def.Sub1Title, kPageNameLimit, PageName(AllowancePage)));
    if (def.Sub2Title)
        check(add(Key::Sub2Title, &*def.Sub2Title, kPageNameLimit, PageName(ChoresPage)));
    check(add(Key::Special, &def.ItemNames[ChoresPage][0], kNameLimit, RowName(ChoresPage, 0)));
    for (int row = 1; row < def.RowCount[ChoresPage]; ++row)
        check(add(Key::Help, &def.ItemNames[ChoresPage][row], kNameLimit, RowName(ChoresPage, row)));
    for (int i = 0; i < def.ListNoteCount; ++i)
        check(add(Key::ListDoc, &def.ListNotes[i], kNoteLimit, Note(Key::ListDoc, i)));
    for (int i = 0; i < def.SheetNoteCount; ++i)
        check(add(Key::SheetDoc, &def.SheetNotes[i], kNoteLimit, Note(Key::SheetDoc, i)));
    const std::string tax = std::to_string(def.TaxRate);
    const std::string base = std::to_string(def.BaseAllowance);
    add(Key::Tax, &tax, kNameLimit, {});
    add(Key::Base, &base, kNameLimit, {});
    std::vector<std::pair<GoalKey, std::string>> goal;
    if (def.GoalName) {
        check(ValueProblem(*def.GoalName, kNameLimit, Field(DefinitionsField::Kind::GoalName)));
        if (BeginsWithKey(*def.GoalName))
            check(Refusal(DefinitionsRefusal::GoalNameLikeKey));
        goal.emplace_back(GoalKey::Name, *def.GoalName);
    }
    if (def.GoalAmount)
        goal.emplace_back(GoalKey::Amount, std::to_string(*def.GoalAmount));
    if (def.Payday)
        goal.emplace_back(GoalKey::Payday, std::to_string(*def.Payday));
    if (problem.Refusal != DefinitionsRefusal::None)
        return problem;

    const bool utf8 = source.Encoding != TextEncoding::ShiftJis;
    std::string out;
    auto addKept = [&](int place) {
        for (const auto& kept : source.Kept)
            if (kept.Place == place)
                AddLine(out, kept.Bytes);
    };
    addKept(DefinitionsSource::kBeforeAnyKey);
    // Kept lines whose key is not written wait for the next key that is.
    std::vector<int> waiting;
    for (int k = 0; k < kDefinitionKeyCount; ++k) {
        waiting.push_back(k);
        bool written = false;
        for (const Entry& entry : entries) {
            if (static_cast<int>(entry.key) != k)
                continue;
            if (!written) {
                for (int place : waiting)
                    addKept(place);
                waiting.clear();
                written = true;
            }
            AddLine(out, DefinitionKeyText(entry.key));
            if (!entry.value)
                continue;
            if (!utf8) {
                AddLine(out, *entry.value);
                continue;
            }
            const std::string value = InFileEncoding(*entry.value, true);
            if (value.empty() && !entry.value->empty())
                return NotInUtf8(*entry.value);
            AddLine(out, value);
        }
    }
    for (int place : waiting)
        addKept(place);
    addKept(DefinitionsSource::kAfterAllKeys);
    // The goal comes last, after every line the Windows version reads.
    for (const auto& [key, value] : goal) {
        AddLine(out, GoalKeyText(key));
        const std::string written = InFileEncoding(value, utf8);
        if (written.empty() && !value.empty())
            return NotInUtf8(value);
        AddLine(out, written);
    }

    if (source.Encoding == TextEncoding::Utf8WithBom)
        out.insert(0, kUtf8Bom);
    else if (utf8 && !IsAscii(out) && !LooksLikeUtf8Text(out))
        // Without a character of three bytes the reader would take the file
        // for Shift_JIS: the mark says what it is.
        out.insert(0, kUtf8Bom);
    else if (out.compare(0, kUtf8Bom.size(), kUtf8Bom) == 0)
        // A kept line beginning with the mark's bytes comes first: the reader
        // drops a leading mark, so one more keeps the line as it was.
        out.insert(0, kUtf8Bom);
    if (out.size() > kDefinitionsLimit)
        return Refusal(DefinitionsRefusal::TooLarge);

    // What is written is what the reader will take: anything else is not written.
    Definitions back;
    ReadDefinitionBytes(back, out);
    if (!SameDefinitions(back, AsRead(def, def.TitleCaption ? &title : nullptr)))
        return Refusal(DefinitionsRefusal::NotSameWhenRead);
    ComposedDefinitions composed;
    composed.Bytes = std::move(out);
    return composed;
}

DefinitionsSave SaveDefinitions(const std::string& path, const Definitions& def)
{
    std::string old;
    const FileReadOutcome read = ReadRegularFile(path, kDefinitionsLimit, old);
    if (read.Result != FileRead::Read && read.Result != FileRead::Missing)
        return {DefinitionsSaved::OldFileUnreadable, path, read, {}};
    const bool existed = read.Result == FileRead::Read;
    const ComposedDefinitions composed = ComposeDefinitions(def,
                                                            existed ? SourceOfDefinitions(old) : DefinitionsSource());
    if (composed.Refusal != DefinitionsRefusal::None)
        return {DefinitionsSaved::Refused, "", {}, composed};
    if (existed && !WriteFileAtomically(path + kDefinitionsBackupSuffix, old))
        return {DefinitionsSaved::BackupNotWritten, path + kDefinitionsBackupSuffix, {}, {}};
    if (!WriteFileAtomically(path, composed.Bytes))
        return {DefinitionsSaved::NotWritten, path, {}, {}};
    return {};
}

bool SameDefinitions(const Definitions& a, const Definitions& b)
{
    if (a.HelperPageEnabled != b.HelperPageEnabled || a.TaxRate != b.TaxRate || a.BaseAllowance != b.BaseAllowance ||
        a.TitleCaption != b.TitleCaption || a.Sub1Title != b.Sub1Title || a.Sub2Title != b.Sub2Title ||
        a.GoalName != b.GoalName || a.GoalAmount != b.GoalAmount || a.Payday != b.Payday)
        return false;
    for (int page = 0; page < 2; ++page) {
        if (a.RowCount[page] != b.RowCount[page])
            return false;
        for (int row = 0; row < a.RowCount[page] && row < 10; ++row)
            if (a.ItemNames[page][row] != b.ItemNames[page][row])
                return false;
    }
    if (a.ListNoteCount != b.ListNoteCount || a.SheetNoteCount != b.SheetNoteCount)
        return false;
    for (int i = 0; i < a.ListNoteCount && i < kMaxNotes; ++i)
        if (a.ListNotes[i] != b.ListNotes[i])
            return false;
    for (int i = 0; i < a.SheetNoteCount && i < kMaxNotes; ++i)
        if (a.SheetNotes[i] != b.SheetNotes[i])
            return false;
    return true;
}
