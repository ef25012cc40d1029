#pragma once
// Writing the working year before it leaves memory (the window closes, or
// navigation moves into another year) without losing entries silently.

#include <functional>
#include <string>
#include <vector>

class Book;

// The caller's answer when the year being left could not be written in full
// (`unwritten` names the files): true goes on and gives up what was not
// written; false stays, so that the save can be tried again.
using LeaveDespiteFailedSave = std::function<bool(const std::vector<std::string>& unwritten)>;

// Saves the book's working year. True when the caller may go on: everything
// was written, or `leave` chose to go on without it.
bool SaveYearBeforeLeaving(const Book& book, const LeaveDespiteFailedSave& leave);
