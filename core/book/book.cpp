/*
 * Ties a book's folder to its definitions, working date and working year. OpenYear moves the date
 * and loads that year into `year`; SaveYear writes what `year` then holds, so a year has to be
 * opened first.
 */
#include "core/book/book.h"

namespace {
std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}
} // namespace

Book::Book(std::string folder) : m_folder(WithSlash(std::move(folder)))
{
}

FileReadOutcome Book::LoadDefinitions()
{
    // The :: is needed, as the member of the same name hides the free function.
    return ::LoadDefinitions(definitions, FilePath(kDefinitionsFileName));
}

YearOpen Book::OpenYear(DateNumber target)
{
    if (target < 0)
        target = TodayNumber();
    SetWorkingDate(date, target);
    const int y = target / 10000;
    if (y < kFirstYear || y > kLastYear)
        return YearOpen::OutsideYears;

    year.Paths = YearPathsOf(m_folder, y);
    ClearPageGroups(year.Ledger[AllowancePage], KeepGroup::None);
    ClearPageGroups(year.Ledger[ChoresPage], KeepGroup::None);
    for (auto& flag : year.DiaryFlags)
        flag = 0;
    // Must come after the clearing above, which would wipe what it loads.
    const YearFilesRead found = LoadYear(year);
    bool created = true;
    // The REC file alone says a year exists; creating it is the test that the
    // folder takes new files at all.
    if (found.Rec.Result == FileRead::Missing)
        created = CreateMissingYearFiles(year, found).empty();
    // Tested before `created`, so a year with both troubles reports Unreadable.
    if (!year.Unread.empty())
        return YearOpen::Unreadable;
    if (!created)
        return YearOpen::NotCreatable;
    return CheckClock(year.Paths.Rec) ? YearOpen::Opened : YearOpen::ClockSetBack;
}

std::vector<std::string> Book::SaveYear() const
{
    return ::SaveYear(year);
}
