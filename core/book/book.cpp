#include "core/book/book.h"

#include <cstdio>

namespace {
std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}
} // namespace

Book::Book(std::string folder) : folder_(WithSlash(std::move(folder))) {}

void Book::LoadDefinitions()
{
    ::LoadDefinitions(definitions, FilePath("mqvdef.txt"));
}

bool Book::OpenYear(DateNumber target)
{
    if (target < 0)
        target = TodayNumber();
    SetWorkingDate(date, target);
    const int y = target / 10000;
    if (y < kFirstYear || y > kLastYear)
        return false;

    year.Paths = YearPathsOf(folder_, y);
    if (FILE* f = std::fopen(year.Paths.Rec.c_str(), "rb")) {
        std::fclose(f);
        LoadYear(year);
    } else {
        ClearPageGroups(year.Ledger[AllowancePage], KeepGroup::None);
        ClearPageGroups(year.Ledger[ChoresPage], KeepGroup::None);
        for (auto& flag : year.DiaryFlags)
            flag = 0;
        // The REC file alone says a year exists; creating it is the test that
        // the folder takes new files at all.
        FILE* created = std::fopen(year.Paths.Rec.c_str(), "wb");
        if (!created)
            return false;
        std::fclose(created);
        ::SaveYear(year);
    }
    return CheckClock(year.Paths.Rec);
}

std::vector<std::string> Book::SaveYear() const
{
    return ::SaveYear(year);
}
