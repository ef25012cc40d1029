#pragma once
// Opening a book as the program starts: before any window shows.

class Book;

// Sets row 1 and the allowance page, reads the definitions, opens today's
// year and takes today's day index. False when today's year cannot be opened
// (a year outside 1951-2050, a REC file that can be neither read nor
// created, a REC file written after today): the user has then been told that
// the computer's date is wrong, and the program ends with exit status 0
// without showing a window or saving anything.
bool StartBook(Book& book);
