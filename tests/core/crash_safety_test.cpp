// The year on disk survives a kill in the middle of a save and a full disk.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/book/book.h"
#include "core/page/book_start.h"
#include "core/page/navigation.h"
#include "support/book_fixture.h"
#include "support/leave_answers.h"

namespace {

// Every value of the ledger and every diary flag set to one generation number.
void FillGeneration(WorkingYear& year, int32_t k)
{
    for (auto& page : year.Ledger)
        for (auto& day : page)
            for (int r = 0; r < kRows; ++r)
                day.Amounts[r] = day.EntryDates[r] = day.EntryTimes[r] = k;
    for (auto& flag : year.DiaryFlags)
        flag = static_cast<int16_t>(k);
}

// A year file is whole when it has its size and holds one generation only.
bool IsWholeGeneration(const std::string& bytes, size_t size, size_t int32Bytes)
{
    if (bytes.size() != size)
        return false;
    int32_t first;
    std::memcpy(&first, bytes.data(), 4);
    for (size_t off = 0; off < int32Bytes; off += 4) {
        int32_t v;
        std::memcpy(&v, bytes.data() + off, 4);
        if (v != first)
            return false;
    }
    for (size_t off = int32Bytes; off < size; off += 2) {
        int16_t f;
        std::memcpy(&f, bytes.data() + off, 2);
        if (f != static_cast<int16_t>(first))
            return false;
    }
    return true;
}

using CrashSafetyTest = BookTest;

TEST_F(CrashSafetyTest, KilledWhileSavingLeavesOldOrNewFilesNeverCutShort)
{
    ASSERT_EQ(book.OpenYear(20010827), YearOpen::Opened);
    FillGeneration(book.year, 1);
    ASSERT_TRUE(book.SaveYear().empty());

    std::mt19937 random(12345);
    for (int round = 0; round < 40; ++round) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int32_t k = 2;; ++k) {
                FillGeneration(book.year, k);
                book.SaveYear();
            }
        }
        usleep(std::uniform_int_distribution<useconds_t>(0, 20000)(random));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);

        EXPECT_TRUE(IsWholeGeneration(folder.Read("MQ_REC01.DAT"), kRecFileSize, 14640)) << "round " << round;
        EXPECT_TRUE(IsWholeGeneration(folder.Read("MQ_TIM01.DAT"), kTimFileSize, kTimFileSize)) << "round " << round;
        EXPECT_TRUE(IsWholeGeneration(folder.Read("MQ_HLP01.DAT"), kHlpFileSize, kHlpFileSize)) << "round " << round;
        EXPECT_TRUE(IsWholeGeneration(folder.Read("MQ_HLT01.DAT"), kHltFileSize, kHltFileSize)) << "round " << round;
    }
}

// What a kill round found in a book folder. "Before" counts are what the
// kill left; the others are what the next start shows the user.
struct KillTally {
    int kills = 0;
    int leftBehindBefore = 0;  // rounds that left temporaries
    int halfRenamedBefore = 0; // rounds that left a year half renamed: files of two saves, or some missing
    int damaged = 0;           // a year file of a wrong size, or torn inside
    int mixed = 0;             // a year's files of two saves, or only some of the four
    int empty = 0;             // a year file of no bytes
    int leftovers = 0;         // temporaries still there after the start
};

struct YearFileKind {
    const char* prefix;
    size_t size;
    size_t int32Bytes; // the rest are int16 diary flags
};
const YearFileKind kYearFiles[] = {{"MQ_REC", kRecFileSize, 14640},
                                   {"MQ_TIM", kTimFileSize, kTimFileSize},
                                   {"MQ_HLP", kHlpFileSize, kHlpFileSize},
                                   {"MQ_HLT", kHltFileSize, kHltFileSize}};

int TemporariesIn(const std::string& folder)
{
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        n += e.path().filename().string().find(".tmp-") != std::string::npos;
    return n;
}

// Checks year `yy` (two digits) of `folder`: each file whole, all four or
// none, all of one save. Returns false when the set is of two saves or incomplete.
bool CheckYear(const TempFolder& folder, const std::string& sub, const std::string& yy, KillTally& t, bool count)
{
    int present = 0;
    bool oneSave = true;
    bool haveFirst = false;
    int32_t first = 0;
    for (const auto& kind : kYearFiles) {
        const std::string name = sub + kind.prefix + yy + ".DAT";
        if (!folder.Exists(name))
            continue;
        ++present;
        const std::string bytes = folder.Read(name);
        if (bytes.empty()) {
            t.empty += count;
            continue;
        }
        if (!IsWholeGeneration(bytes, kind.size, kind.int32Bytes)) {
            t.damaged += count;
            continue;
        }
        int32_t generation;
        std::memcpy(&generation, bytes.data(), 4);
        if (haveFirst && generation != first)
            oneSave = false;
        haveFirst = true;
        first = generation;
    }
    const bool whole = oneSave && (present == 0 || present == 4);
    if (!whole && count)
        ++t.mixed;
    return whole;
}

// Saves as the program makes them, each kind in a loop until the process is
// killed: a SIGKILL at a random moment, then the next start (StartBook) over
// the same folder, then the files are checked. Every save writes one
// generation number into every value of the year, so a set of two saves shows.
class KillLoopTest : public ::testing::Test {
protected:
    enum class Saving {
        Closing,      // the working year saved, as closing saves it
        CrossingYear, // back and forth over New Year: 2001 saved, 2002 opened, and back
        NewYears,     // one new year after another: the four files created
    };

    // One round: a child runs `work` from a fresh copy of this process until
    // it is killed after a random delay of up to `spread`.
    template <typename Work>
    void KillDuring(Work work, std::chrono::microseconds spread)
    {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            work();
            for (;;)
                pause();
        }
        usleep(
            static_cast<useconds_t>(std::uniform_int_distribution<long>(0, static_cast<long>(spread.count()))(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        ++tally.kills;
    }

    // The next start over `sub` (a folder in `folder`, ending in '/' or empty).
    void NextStart(const std::string& sub)
    {
        Book next(folder / sub);
        EXPECT_TRUE(StartBook(next)) << sub;
    }

    // How long one save of a year takes here: kills are spread over a few.
    std::chrono::microseconds SaveTime()
    {
        TempFolder scratch;
        Book timing(scratch.Path());
        EXPECT_EQ(timing.OpenYear(20010827), YearOpen::Opened);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 5; ++i)
            timing.SaveYear();
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / 5;
    }

    TempFolder folder;
    FakeClock clock{2001, 8, 27, 14, 7};
    LeaveAnswers leave;
    std::mt19937 random{20010827};
    KillTally tally;
};

TEST_F(KillLoopTest, KillsDuringSavesLeaveNoDamagedMixedOrEmptyFilesAndNoLeftovers)
{
    const int roundsPerKind = 180;
    const auto save = SaveTime();
    // From before the first save to the third or fourth one.
    const auto spread = std::max(save * 7 / 2, std::chrono::microseconds(2000));

    struct Kind {
        const char* name;
        Saving saving;
    };
    const Kind kinds[] = {
        {"saves while closing", Saving::Closing},
        {"year crossings", Saving::CrossingYear},
        {"new years' files", Saving::NewYears},
    };
    for (const auto& kind : kinds) {
        const KillTally before = tally;
        Book book(folder.Path());
        if (kind.saving != Saving::NewYears) {
            for (DateNumber date : {20020101, 20011231}) {
                ASSERT_EQ(book.OpenYear(date), YearOpen::Opened) << kind.name;
                FillGeneration(book.year, 1);
                ASSERT_TRUE(book.SaveYear().empty()) << kind.name;
            }
        }
        for (int round = 0; round < roundsPerKind; ++round) {
            // Generation numbers never repeat across rounds, so that a set of
            // two saves cannot pass for one.
            const int32_t base = (static_cast<int32_t>(kind.saving) * 1000 + round) * 1000;
            std::string sub;
            switch (kind.saving) {
            case Saving::Closing:
                KillDuring(
                    [&] {
                        for (int32_t k = base;; ++k) {
                            FillGeneration(book.year, k);
                            book.SaveYear();
                        }
                    },
                    spread);
                break;
            case Saving::CrossingYear:
                KillDuring(
                    [&] {
                        for (int32_t k = base;; k += 2) {
                            FillGeneration(book.year, k);
                            ApplyDateMove(book, DayAfter(book.date), leave.Decide()); // saves 2001, opens 2002
                            FillGeneration(book.year, k + 1);
                            ApplyDateMove(book, DayBefore(book.date), leave.Decide()); // saves 2002, opens 2001
                        }
                    },
                    spread);
                break;
            case Saving::NewYears:
                sub = "round" + std::to_string(round) + "/";
                std::filesystem::create_directory(folder / sub);
                KillDuring(
                    [&] {
                        Book fresh(folder / sub);
                        for (int y = kFirstYear; y <= kLastYear; ++y)
                            fresh.OpenYear(y * 10000 + 101);
                    },
                    spread * 2);
                break;
            }

            // What the kill left, before the next start settles it.
            const std::string where = sub.empty() ? folder.Path() : folder / sub;
            tally.leftBehindBefore += TemporariesIn(where) > 0;
            KillTally scratch;
            bool oneSave = true;
            for (int y = kFirstYear; y <= kLastYear; ++y) {
                char yy[3];
                std::snprintf(yy, sizeof yy, "%02d", y % 100);
                oneSave = CheckYear(folder, sub, yy, scratch, false) && oneSave;
            }
            tally.halfRenamedBefore += !oneSave;

            NextStart(sub);
            for (int y = kFirstYear; y <= kLastYear; ++y) {
                char yy[3];
                std::snprintf(yy, sizeof yy, "%02d", y % 100);
                CheckYear(folder, sub, yy, tally, true);
            }
            tally.leftovers += TemporariesIn(where);
        }
        std::cout << "[ figures  ] " << kind.name << ": " << tally.kills - before.kills << " kills, "
                  << tally.leftBehindBefore - before.leftBehindBefore << " left temporaries, "
                  << tally.halfRenamedBefore - before.halfRenamedBefore
                  << " left a year half renamed (settled by the next start)\n";
    }
    std::cout << "[ figures  ] one save takes " << save.count() << " us; kills spread over " << spread.count()
              << " us\n";

    EXPECT_GE(tally.kills, 500);
    EXPECT_EQ(tally.damaged, 0);
    EXPECT_EQ(tally.mixed, 0);
    EXPECT_EQ(tally.empty, 0);
    EXPECT_EQ(tally.leftovers, 0);
    EXPECT_GT(tally.leftBehindBefore, 0) << "kills that never hit a save prove nothing";
    EXPECT_TRUE(leave.asked.empty());
}

// A tiny file system of its own, where the machine lets us mount one.
class SmallDisk {
public:
    explicit SmallDisk(const std::string& where, const char* size) : where_(where)
    {
        mkdir(where.c_str(), 0700);
        std::string options = std::string("size=") + size;
        mounted_ = mount("tmpfs", where.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted_)
            umount(where_.c_str());
    }
    bool Mounted() const { return mounted_; }

private:
    std::string where_;
    bool mounted_ = false;
};

TEST_F(CrashSafetyTest, FullDiskReportsEveryFileAndKeepsTheOldYear)
{
    // Room for one year and one set of temporaries (2 x 88,572 bytes), not much more.
    SmallDisk disk(folder / "disk", "256k");
    if (!disk.Mounted())
        GTEST_SKIP() << "no permission to mount a small file system here";
    const std::string diskFolder = folder / "disk/";
    Book onDisk(diskFolder);
    ASSERT_EQ(onDisk.OpenYear(20010827), YearOpen::Opened);
    FillGeneration(onDisk.year, 7);
    ASSERT_TRUE(onDisk.SaveYear().empty());
    std::string oldRec = folder.Read("disk/MQ_REC01.DAT");

    // Fill what is left of the disk.
    {
        FILE* filler = std::fopen((diskFolder + "filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {}
        std::fclose(filler);
    }

    FillGeneration(onDisk.year, 8);
    auto failed = onDisk.SaveYear();
    EXPECT_EQ(failed.size(), 4u);
    EXPECT_EQ(folder.Read("disk/MQ_REC01.DAT"), oldRec);
    EXPECT_TRUE(IsWholeGeneration(folder.Read("disk/MQ_TIM01.DAT"), kTimFileSize, kTimFileSize));

    // Room again: the same ledger saves, nothing was lost in memory.
    std::remove((diskFolder + "filler").c_str());
    EXPECT_TRUE(onDisk.SaveYear().empty());
    std::string rec = folder.Read("disk/MQ_REC01.DAT");
    int32_t first;
    std::memcpy(&first, rec.data(), 4);
    EXPECT_EQ(first, 8);
}

} // namespace
