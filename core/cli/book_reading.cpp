#include "core/cli/book_reading.h"

std::vector<UnreadFile> ReadBookAt(Book& book, DateNumber date)
{
    std::vector<UnreadFile> problems;
    const FileReadOutcome definitions = book.LoadDefinitions();
    if (definitions.Result != FileRead::Read && definitions.Result != FileRead::Missing)
        problems.push_back({book.FilePath(kDefinitionsFileName), definitions});

    SetWorkingDate(book.date, date);
    book.year = WorkingYear{};
    const int year = date / 10000;
    if (year < kFirstYear || year > kLastYear)
        return problems;
    // LoadYear alone: it only reads. The REC file missing is a year never
    // kept, which reads as empty here instead of being created.
    book.year.Paths = YearPathsOf(book.Folder(), year);
    LoadYear(book.year);
    problems.insert(problems.end(), book.year.Unread.begin(), book.year.Unread.end());
    return problems;
}
