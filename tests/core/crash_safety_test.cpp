// The year on disk survives a kill in the middle of a save and a full disk.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <random>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/book/book.h"
#include "support/book_fixture.h"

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
    ASSERT_TRUE(book.OpenYear(20010827));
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
    SmallDisk disk(folder / "disk", "128k");
    if (!disk.Mounted())
        GTEST_SKIP() << "no permission to mount a small file system here";
    const std::string diskFolder = folder / "disk/";
    Book onDisk(diskFolder);
    ASSERT_TRUE(onDisk.OpenYear(20010827));
    FillGeneration(onDisk.year, 7);
    ASSERT_TRUE(onDisk.SaveYear().empty());
    std::string oldRec = folder.Read("disk/MQ_REC01.DAT");

    // Fill what is left of the disk.
    {
        FILE* filler = std::fopen((diskFolder + "filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
        }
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
