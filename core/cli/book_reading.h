#pragma once
// Reading a book for a command that must leave the book folder exactly as it
// found it: no year files created, no leftovers settled, no lock, no backup,
// no diary folder (compare Book::OpenYear and StartBook, which do all that
// for the window).

#include <vector>

#include "core/book/book.h"
#include "core/book/calendar.h"
#include "core/book/year_files.h"

// Reads the book's mqvdef.txt and the year of `date` into `book`, and sets
// the working date to `date` (page and row stay). A missing definition file
// leaves the defaults; missing year files read as empty (a year never kept
// is an empty year). Nothing in the book folder is written or created.
// `date` must lie in 1951-2050; outside, nothing but the working date is set
// and the year stays empty.
// Returns the files that exist but could not be read (mqvdef.txt first, then
// the year's files as year.Unread lists them); empty when everything there
// was read. What could not be read is left as its defaults or empty.
std::vector<UnreadFile> ReadBookAt(Book& book, DateNumber date);
