/*
 * Keeps the working year in global arrays and moves it to and from four binary year files.
 * OpenYear sets the working date and the four paths, then either loads an existing year or clears
 * the arrays and creates the files; LoadYear and SaveYear rely on those paths. The files have no
 * header or field names, so the read and write loops must go through the arrays in the same order.
 * Integers are put together byte by byte, which keeps the format independent of the machine's byte
 * order.
 */
#include "ledger/ledger.h"

#include <cstdio>
#include <cstring>

#include "platform/app_folder.h"
#include "platform/atomic_file.h"
#include "platform/file_bytes.h"

LedgerPage Ledger[kPages];
int16_t DiaryFlags[kDaysInTable];
std::string RecPath;
std::string TimPath;
std::string HlpPath;
std::string HltPath;

namespace {

// Reads little-endian integers from a byte run; past its end, zero.
class LittleEndianReader {
public:
    // Holds a reference, so the byte string must outlive the reader and stay unchanged while it is
    // read.
    explicit LittleEndianReader(const std::string& bytes) : bytes_(bytes) {}
    int32_t Int32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(Byte()) << (8 * i);
        return static_cast<int32_t>(v);
    }
    int16_t Int16()
    {
        // The order in which the two Byte() calls run decides which byte is the low one.
        uint16_t v = static_cast<uint16_t>(Byte() | (Byte() << 8));
        return static_cast<int16_t>(v);
    }

private:
    // The cast to unsigned char keeps bytes of 0x80 and above from being sign-extended into the
    // higher bits. At the end pos_ stays put, so a short file fills the remaining fields with
    // zeros.
    unsigned Byte() { return pos_ < bytes_.size() ? static_cast<unsigned char>(bytes_[pos_++]) : 0u; }
    const std::string& bytes_;
    size_t pos_ = 0;
};

void PutInt32(std::string& out, int32_t value)
{
    // Shifting the unsigned copy gives the two's complement bytes of a negative value.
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

void ReadAmounts(LittleEndianReader& in, int page)
{
    for (auto& day : Ledger[page])
        for (auto& a : day.Amounts)
            a = in.Int32();
}

// Each day holds its ten dates first and then its ten times, matching StampBytes.
void ReadStamps(LittleEndianReader& in, int page)
{
    for (auto& day : Ledger[page]) {
        for (auto& d : day.EntryDates)
            d = in.Int32();
        for (auto& t : day.EntryTimes)
            t = in.Int32();
    }
}

std::string AmountBytes(int page)
{
    std::string out;
    // 366 days x 10 rows x 4 bytes = 14640; the page 0 file grows past this by 366 two-byte flags,
    // to 15372.
    out.reserve(kHlpFileSize);
    for (const auto& day : Ledger[page])
        for (int32_t a : day.Amounts)
            PutInt32(out, a);
    return out;
}

std::string StampBytes(int page)
{
    std::string out;
    out.reserve(kTimFileSize);
    for (const auto& day : Ledger[page]) {
        for (int32_t d : day.EntryDates)
            PutInt32(out, d);
        for (int32_t t : day.EntryTimes)
            PutInt32(out, t);
    }
    return out;
}

} // namespace

// 2024 with "MQ_REC" gives "MQ_REC24.DAT". Two digits stay unambiguous because OpenYear accepts
// just the hundred years 1951 to 2050.
std::string YearFilePath(const char* prefix, int year)
{
    // The year's decimal text from its third character on: the last two digits.
    std::string digits = std::to_string(year);
    digits = digits.size() > 2 ? digits.substr(2) : std::string();
    return ApplicationFolder() + prefix + digits + ".DAT";
}

// DiaryFlags belong to no page and are not touched here; a caller starting an empty year clears
// them itself.
void ClearPageGroups(int page, int keep)
{
    for (auto& day : Ledger[page]) {
        if (keep != 0)
            std::memset(day.Amounts, 0, sizeof day.Amounts);
        if (keep != 1)
            std::memset(day.EntryDates, 0, sizeof day.EntryDates);
        if (keep != 2)
            std::memset(day.EntryTimes, 0, sizeof day.EntryTimes);
    }
}

void LoadYear()
{
    std::string bytes;
    if (ReadFileBytes(RecPath, bytes)) {
        LittleEndianReader in(bytes);
        ReadAmounts(in, 0);
        for (auto& flag : DiaryFlags)
            flag = in.Int16();
    }
    // Without the stamp file, page 0 keeps the amounts just read and loses the previous year's
    // stamps.
    if (ReadFileBytes(TimPath, bytes)) {
        LittleEndianReader in(bytes);
        ReadStamps(in, 0);
    } else {
        ClearPageGroups(0, 0);
    }
    // The amounts of page 1 must come before its stamps: the fallback here clears all three
    // groups, and would wipe stamps already loaded.
    if (ReadFileBytes(HlpPath, bytes)) {
        LittleEndianReader in(bytes);
        ReadAmounts(in, 1);
    } else {
        ClearPageGroups(1, -1);
    }
    if (ReadFileBytes(HltPath, bytes)) {
        LittleEndianReader in(bytes);
        ReadStamps(in, 1);
    } else {
        ClearPageGroups(1, 0);
    }
}

std::vector<std::string> SaveYear()
{
    std::vector<std::string> failed;
    std::string rec = AmountBytes(0);
    for (int16_t flag : DiaryFlags)
        PutInt16(rec, flag);
    // The table points at the global paths but owns the bytes. All four contents are built before
    // the first write.
    const std::pair<const std::string*, std::string> files[] = {
        {&RecPath, std::move(rec)},
        {&TimPath, StampBytes(0)},
        {&HlpPath, AmountBytes(1)},
        {&HltPath, StampBytes(1)},
    };
    // A failed write does not stop the loop, so the remaining files still get their chance.
    for (const auto& [path, bytes] : files)
        if (!WriteFileAtomically(*path, bytes))
            failed.push_back(*path);
    return failed;
}

bool OpenYear(DateNumber date)
{
    if (date < 0)
        date = TodayNumber();
    SetWorkingDate(date);
    int year = date / 10000;
    if (year < kFirstYear || year > kLastYear)
        return false;

    // The paths must be set before LoadYear or SaveYear runs, as both take them from the globals.
    RecPath = YearFilePath("MQ_REC", year);
    TimPath = YearFilePath("MQ_TIM", year);
    HlpPath = YearFilePath("MQ_HLP", year);
    HltPath = YearFilePath("MQ_HLT", year);

    if (FILE* f = std::fopen(RecPath.c_str(), "rb")) {
        std::fclose(f);
        LoadYear();
    } else {
        ClearPageGroups(0, -1);
        ClearPageGroups(1, -1);
        std::memset(DiaryFlags, 0, sizeof DiaryFlags);
        // The RecFile alone says a year exists; creating it is the test that
        // the folder takes new files at all.
        FILE* created = std::fopen(RecPath.c_str(), "wb");
        if (!created)
            return false;
        std::fclose(created);
        // The test above left an empty RecFile; SaveYear writes the cleared year to all four
        // paths.
        SaveYear();
    }
    return CheckClock(RecPath);
}
