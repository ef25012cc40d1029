// The start's backup on its own thread: every write of the book waits until
// the copy is whole, so the copy holds the book as the start found it and
// the write lands after it. The copy is held until a write waits at the
// gate (no timing involved): a write that did not wait would land first
// and be found in the copy.
//
// Offsets in the year files: MQ_REC amount (d * 10 + r) * 4, little-endian;
// 27 August 2001 is day index 238.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>

#include "core/backup/background_backup.h"
#include "core/backup/backup.h"
#include "core/backup/backup_restore.h"
#include "core/book/book.h"
#include "platform/atomic_file.h"
#include "platform/write_gate.h"
#include "support/bytes.h"
#include "support/fake_clock.h"
#include "support/temp_folder.h"

namespace {

const std::size_t kAmount238Row3 = (238 * 10 + 3) * 4;

// The book: mqvdef.txt and 2001 with `amount` spent on 27 August.
void MakeBook(const std::string& at, int32_t amount, const std::string& definitions)
{
    std::ofstream(at + "mqvdef.txt", std::ios::binary) << definitions;
    Book book(at);
    ASSERT_EQ(book.OpenYear(20010827), YearOpen::Opened);
    book.year.Ledger[AllowancePage][238].Amounts[3] = amount;
    ASSERT_TRUE(book.SaveYear().empty());
}

TEST(BackgroundBackup, AWriteWaitsForTheCopyAndLandsAfterIt)
{
    struct Case {
        const char* name;
        bool started; // the copy was started before the write (false: the write starts it)
        std::function<void(const std::string& book)> write;
        int32_t amountAfter; // row 3 of 27 August in the book after the write
        const char* definitionsAfter;
    };
    const Case cases[] = {
        {"a save of the year waits", true,
         [](const std::string& at) {
             Book book(at);
             ASSERT_EQ(book.OpenYear(20010827), YearOpen::Opened);
             book.year.Ledger[AllowancePage][238].Amounts[3] = 240;
             ASSERT_TRUE(book.SaveYear().empty());
         },
         240, "@tax\r\n8\r\n"},
        {"a settings file written whole waits", true,
         [](const std::string& at) { ASSERT_TRUE(WriteFileAtomically(at + "mqvdef.txt", "@tax\r\n10\r\n")); }, 120,
         "@tax\r\n10\r\n"},
        {"a restore waits", true,
         [](const std::string& at) { ASSERT_EQ(RestoreBackup(at, "20010827-090000").Result, RestoreResult::Restored); },
         300, "@tax\r\n5\r\n"},
        {"a write before the copy started starts it first", false,
         [](const std::string& at) { ASSERT_TRUE(WriteFileAtomically(at + "mqvdef.txt", "@tax\r\n10\r\n")); }, 120,
         "@tax\r\n10\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        FakeClock clock{2001, 8, 27, 9, 0};
        // An older backup, for the restore: 300 yen and another tax.
        const std::string older = BackupFolder(folder.Path()) + "20010827-090000/";
        std::filesystem::create_directories(older);
        MakeBook(older, 300, "@tax\r\n5\r\n");
        MakeBook(folder.Path(), 120, "@tax\r\n8\r\n");
        clock.Set(2001, 8, 27, 10, 0);

        const std::vector<std::string> names = BookFileNames(folder.Path());
        std::promise<void> release;
        bool released = false;
        const auto letGo = [&] {
            if (!std::exchange(released, true))
                release.set_value();
        };
        std::shared_future<void> held = release.get_future().share();
        bool finished = false;
        BackgroundBackup backup(
            [&, held] {
                held.wait();
                return BackUpBook(folder.Path(), names);
            },
            [&] { finished = true; });
        backup.SetWaitObserver(letGo);
        ScopedWriteGate gate(&backup);
        if (c.started)
            backup.Start();

        c.write(folder.Path());
        letGo(); // a write that never waited: let the copy run now, to find the write in it
        backup.WaitUntilDone();
        EXPECT_TRUE(finished);

        const std::optional<BackupOutcome> outcome = backup.TakeOutcome();
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->Result, BackupResult::Made);
        EXPECT_EQ(outcome->Name, "20010827-100000");
        EXPECT_FALSE(backup.TakeOutcome()) << "told once";
        const std::string copy = BackupFolder(folder.Path()) + "20010827-100000/";
        EXPECT_EQ(ReadAll(copy + "MQ_REC01.DAT").substr(kAmount238Row3, 4), Le32(120)) << "the book as it was";
        EXPECT_EQ(ReadAll(copy + "mqvdef.txt"), "@tax\r\n8\r\n");
        EXPECT_EQ(ReadAll(folder.Path() + "MQ_REC01.DAT").substr(kAmount238Row3, 4), Le32(c.amountAfter))
            << "the write landed after the copy";
        EXPECT_EQ(ReadAll(folder.Path() + "mqvdef.txt"), c.definitionsAfter);
    }
}

// Once the copy is done a write goes straight on, and with no copy ever
// started nothing waits for one at the end.
TEST(BackgroundBackup, AfterTheCopyWritesGoStraightOn)
{
    TempFolder folder;
    FakeClock clock{2001, 8, 27, 10, 0};
    MakeBook(folder.Path(), 120, "@tax\r\n8\r\n");
    int waits = 0;
    BackgroundBackup backup([&] { return BackUpBook(folder.Path(), BookFileNames(folder.Path())); });
    backup.SetWaitObserver([&] { ++waits; });
    ScopedWriteGate gate(&backup);
    backup.Start();
    backup.WaitUntilDone();
    const int waitsForTheCopy = waits;
    ASSERT_TRUE(WriteFileAtomically(folder.Path() + "mqvdef.txt", "@tax\r\n10\r\n"));
    EXPECT_EQ(waits, waitsForTheCopy) << "no wait once the copy is whole";
    EXPECT_EQ(ReadAll(folder.Path() + "mqvdef.txt"), "@tax\r\n10\r\n");
    EXPECT_EQ(ReadAll(BackupFolder(folder.Path()) + "20010827-100000/mqvdef.txt"), "@tax\r\n8\r\n");
}

} // namespace
