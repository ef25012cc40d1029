// A year is saved whole or not at all: one read-only file of the year (as
// an ordinary user: root writes anything) stops the whole save before any
// rename, and the save names that file, so a stamp is never saved without
// its amount.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "core/book/book.h"
#include "support/child_process.h"
#include "support/fake_clock.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> FilesIn(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::ifstream in(e.path(), std::ios::binary);
        files[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in),
                                                          std::istreambuf_iterator<char>());
    }
    return files;
}

TEST(ReadOnlyYearFile, StopsTheWholeSaveAndIsNamed)
{
    for (const char* readOnly : {"MQ_REC01.DAT", "MQ_TIM01.DAT", "MQ_HLP01.DAT", "MQ_HLT01.DAT"}) {
        SCOPED_TRACE(readOnly);
        TempFolder folder;
        FakeClock clock{2001, 8, 27, 14, 7};
        {
            Book book(folder.Path());
            ASSERT_EQ(book.OpenYear(20010827), YearOpen::Opened);
            book.year.Ledger[AllowancePage][238].Amounts[3] = 120;
            ASSERT_TRUE(book.SaveYear().empty());
        }
        for (const auto& e : fs::directory_iterator(folder.Path()))
            ASSERT_EQ(chmod(e.path().c_str(), 0666), 0);
        ASSERT_EQ(chmod((folder / readOnly).c_str(), 0444), 0);
        ASSERT_EQ(chmod(folder.Path().c_str(), 0777), 0);
        const auto before = FilesIn(folder.Path());
        const int status = ExitStatusAsOrdinaryUser([&] {
            Book book(folder.Path());
            if (book.OpenYear(20010827) != YearOpen::Opened)
                return 1;
            // 555 typed: an amount and its entry stamp, two files of the set.
            book.year.Ledger[AllowancePage][238].Amounts[3] = 555;
            book.year.Ledger[AllowancePage][238].EntryDates[3] = 20010827;
            book.year.Ledger[AllowancePage][238].EntryTimes[3] = 140700;
            return book.SaveYear() == std::vector<std::string>{folder / readOnly} ? 0 : 2;
        });
        if (status == kNoOrdinaryUser)
            GTEST_SKIP() << "no ordinary user to run as";
        EXPECT_EQ(status, 0);
        EXPECT_EQ(FilesIn(folder.Path()), before) << "no file of the year changed, no temporary left";
    }
}

} // namespace
