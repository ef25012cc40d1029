/*
 * Converts a year between its ledger in memory and the bytes of its four files, and builds and
 * recognises those files' names. LoadYear reads each file on its own and records in year.Unread
 * those that exist but fail; SaveYear relies on that list to leave them out, so loading must come
 * before saving. BytesOf lays out the bytes for both SaveYear and CreateMissingYearFiles, in the
 * field order that the reading helpers follow. The set is then handed to WriteFilesAtomically in
 * one call.
 */
#include "core/book/year_files.h"

#include <cstring>
#include <tuple>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/file_bytes.h"

namespace {

// Reads little-endian integers from a byte run; past its end, zero.
class LittleEndianReader {
public:
    // Keeps a reference, not a copy: the string must outlive the reader and stay unchanged while
    // it is in use.
    explicit LittleEndianReader(const std::string& bytes) : m_bytes(bytes) {}
    int32_t Int32()
    {
        // Built up unsigned so that a high top byte shifts without signed overflow. The bytes E8
        // 03 00 00 give 1000.
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(Byte()) << (8 * i);
        return static_cast<int32_t>(v);
    }
    int16_t Int16()
    {
        uint16_t v = static_cast<uint16_t>(Byte() | (Byte() << 8));
        return static_cast<int16_t>(v);
    }

private:
    // At the end the position stays put and zeros follow, which is how a short file comes to read
    // as zero for its missing part.
    unsigned Byte() { return m_pos < m_bytes.size() ? static_cast<unsigned char>(m_bytes[m_pos++]) : 0u; }
    const std::string& m_bytes;
    size_t m_pos = 0;
};

void PutInt32(std::string& out, int32_t value)
{
    // Unsigned, so that negative amounts split into bytes in a defined way: -1 becomes four FF
    // bytes.
    auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutInt16(std::string& out, int16_t value)
{
    auto v = static_cast<uint16_t>(value);
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void ReadAmounts(LittleEndianReader& in, LedgerPage& page)
{
    for (auto& day : page)
        for (auto& a : day.Amounts)
            a = in.Int32();
}

void ReadStamps(LittleEndianReader& in, LedgerPage& page)
{
    // Each day holds its ten dates and then its ten times. StampBytes writes the same order, and
    // the two must change together.
    for (auto& day : page) {
        for (auto& d : day.EntryDates)
            d = in.Int32();
        for (auto& t : day.EntryTimes)
            t = in.Int32();
    }
}

std::string AmountBytes(const LedgerPage& page)
{
    std::string out;
    // 366 days of ten 4-byte amounts make 14640 bytes, the whole of an HLP file. For a REC file
    // BytesOf appends 366 flags of 2 bytes, which brings it to 15372.
    out.reserve(kHlpFileSize);
    for (const auto& day : page)
        for (int32_t a : day.Amounts)
            PutInt32(out, a);
    return out;
}

std::string StampBytes(const LedgerPage& page)
{
    std::string out;
    out.reserve(kTimFileSize);
    for (const auto& day : page) {
        for (int32_t d : day.EntryDates)
            PutInt32(out, d);
        for (int32_t t : day.EntryTimes)
            PutInt32(out, t);
    }
    return out;
}

} // namespace

namespace {

struct YearFileKind {
    const char* prefix;
    size_t size;
};
constexpr YearFileKind kYearFileKinds[] = {
    {"MQ_REC", kRecFileSize}, {"MQ_TIM", kTimFileSize}, {"MQ_HLP", kHlpFileSize}, {"MQ_HLT", kHltFileSize}};

const YearFileKind* KindOfFileName(const std::string& name)
{
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // Six prefix characters, two digits and ".DAT" make 12. The length is tested first because the
    // tests after it index into the name. The comparison is case-sensitive.
    if (name.size() != 12 || !digit(name[6]) || !digit(name[7]) || name.compare(8, 4, ".DAT") != 0)
        return nullptr;
    for (const YearFileKind& kind : kYearFileKinds)
        if (name.compare(0, 6, kind.prefix) == 0)
            return &kind;
    return nullptr;
}

} // namespace

int YearDigitsOfFileName(const std::string& name)
{
    // MQ_REC07.DAT gives 7.
    return KindOfFileName(name) ? (name[6] - '0') * 10 + (name[7] - '0') : -1;
}

size_t YearFileSizeOfName(const std::string& name)
{
    const YearFileKind* kind = KindOfFileName(name);
    return kind ? kind->size : 0;
}

std::string YearFilePath(const std::string& folder, const char* prefix, int year)
{
    // The year's decimal text from its third character on: the last two digits.
    std::string digits = std::to_string(year);
    // 2024 gives "24". Years a century apart therefore share a path, and a year of one or two
    // digits leaves the digits out.
    digits = digits.size() > 2 ? digits.substr(2) : std::string();
    // Nothing is put between folder and prefix, so `folder` has to end with its separator.
    return folder + prefix + digits + ".DAT";
}

YearPaths YearPathsOf(const std::string& folder, int year)
{
    return {YearFilePath(folder, "MQ_REC", year), YearFilePath(folder, "MQ_TIM", year),
            YearFilePath(folder, "MQ_HLP", year), YearFilePath(folder, "MQ_HLT", year)};
}

void ClearPageGroups(LedgerPage& page, KeepGroup keep)
{
    for (auto& day : page) {
        if (keep != KeepGroup::Amounts)
            std::memset(day.Amounts, 0, sizeof day.Amounts);
        if (keep != KeepGroup::EntryDates)
            std::memset(day.EntryDates, 0, sizeof day.EntryDates);
        if (keep != KeepGroup::EntryTimes)
            std::memset(day.EntryTimes, 0, sizeof day.EntryTimes);
    }
}

YearFilesRead LoadYear(WorkingYear& year)
{
    YearFilesRead found;
    year.Unread.clear();
    std::string bytes;
    // A missing file is not added to Unread: it holds nothing to protect, so SaveYear may create
    // it.
    auto read = [&](const std::string& path, size_t size, FileReadOutcome& outcome) {
        outcome = ReadRegularFile(path, size, bytes);
        if (outcome.Result != FileRead::Read && outcome.Result != FileRead::Missing)
            year.Unread.push_back({path, outcome});
        return outcome.Result == FileRead::Read;
    };
    // All four reads share `bytes`. Each reader lives only inside its own block, so none is left
    // referring to the buffer when the next read refills it.
    if (read(year.Paths.Rec, kRecFileSize, found.Rec)) {
        LittleEndianReader in(bytes);
        ReadAmounts(in, year.Ledger[AllowancePage]);
        for (auto& flag : year.DiaryFlags)
            flag = in.Int16();
    }
    if (read(year.Paths.Tim, kTimFileSize, found.Tim)) {
        LittleEndianReader in(bytes);
        ReadStamps(in, year.Ledger[AllowancePage]);
    } else {
        // Keeps the amounts, which the REC step above may just have filled.
        ClearPageGroups(year.Ledger[AllowancePage], KeepGroup::Amounts);
    }
    if (read(year.Paths.Hlp, kHlpFileSize, found.Hlp)) {
        LittleEndianReader in(bytes);
        ReadAmounts(in, year.Ledger[ChoresPage]);
    } else {
        // This clears the chores stamps as well as the amounts, so it must run before the HLT
        // step; the other way round it would wipe stamps just read.
        ClearPageGroups(year.Ledger[ChoresPage], KeepGroup::None);
    }
    if (read(year.Paths.Hlt, kHltFileSize, found.Hlt)) {
        LittleEndianReader in(bytes);
        ReadStamps(in, year.Ledger[ChoresPage]);
    } else {
        ClearPageGroups(year.Ledger[ChoresPage], KeepGroup::Amounts);
    }
    return found;
}

void ReadPageAmounts(const std::string& bytes, LedgerPage& page)
{
    LittleEndianReader in(bytes);
    ReadAmounts(in, page);
}

namespace {

// The four files' bytes, in the order REC, TIM, HLP, HLT.
struct YearBytes {
    std::string Rec, Tim, Hlp, Hlt;
};

YearBytes BytesOf(const WorkingYear& year)
{
    YearBytes out;
    out.Rec = AmountBytes(year.Ledger[AllowancePage]);
    for (int16_t flag : year.DiaryFlags)
        PutInt16(out.Rec, flag);
    out.Tim = StampBytes(year.Ledger[AllowancePage]);
    out.Hlp = AmountBytes(year.Ledger[ChoresPage]);
    out.Hlt = StampBytes(year.Ledger[ChoresPage]);
    return out;
}

bool IsUnread(const WorkingYear& year, const std::string& path)
{
    for (const UnreadFile& file : year.Unread)
        if (file.Path == path)
            return true;
    return false;
}

} // namespace

std::vector<std::string> SaveYear(const WorkingYear& year)
{
    const YearBytes bytes = BytesOf(year);
    // Pairs of pointers into `year` and `bytes`, which both last until the function returns.
    const std::pair<const std::string*, const std::string*> all[] = {
        {&year.Paths.Rec, &bytes.Rec},
        {&year.Paths.Tim, &bytes.Tim},
        {&year.Paths.Hlp, &bytes.Hlp},
        {&year.Paths.Hlt, &bytes.Hlt},
    };
    std::vector<FileContents> files;
    for (const auto& [path, content] : all)
        if (!IsUnread(year, *path))
            files.push_back({*path, *content});
    return WriteFilesAtomically(files);
}

std::vector<std::string> CreateMissingYearFiles(const WorkingYear& year, const YearFilesRead& found)
{
    const YearBytes bytes = BytesOf(year);
    const std::tuple<const std::string*, const std::string*, FileRead> all[] = {
        {&year.Paths.Rec, &bytes.Rec, found.Rec.Result},
        {&year.Paths.Tim, &bytes.Tim, found.Tim.Result},
        {&year.Paths.Hlp, &bytes.Hlp, found.Hlp.Result},
        {&year.Paths.Hlt, &bytes.Hlt, found.Hlt.Result},
    };
    std::vector<FileContents> files;
    for (const auto& [path, content, result] : all)
        if (result == FileRead::Missing)
            files.push_back({*path, *content});
    if (files.empty())
        return {};
    return WriteFilesAtomically(files);
}
