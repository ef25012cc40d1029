#pragma once
// What the window tells a child about the book's start (StartBook).

#include <string>
#include <vector>

struct BookChoice;
struct StartOutcome;

// One line for the user saying why no book was chosen (PrepareBookFolder);
// "" for a choice without error.
std::string BookChoiceMessage(const BookChoice& choice);

// The messages of a start, in order: a definition file that could not be read
// (the defaults apply), then why the book could not be opened (a year file
// that cannot be read, a folder that takes no new year files, a wrong clock).
// Empty for a start with nothing to tell. A settled restore is worded apart
// (RestoreSettleText), as it is told before backups are offered.
std::vector<std::string> StartTexts(const StartOutcome& outcome);
