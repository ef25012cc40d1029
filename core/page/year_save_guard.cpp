/*
 * Saves the working year and asks `leave` only when some files were not written.
 */
#include "core/page/year_save_guard.h"

#include "core/book/book.h"

bool SaveYearBeforeLeaving(const Book& book, const LeaveDespiteFailedSave& leave)
{
    const std::vector<std::string> failed = book.SaveYear();
    return failed.empty() || leave(failed);
}
