#pragma once
// The month's reflection (ふりかえり, core/reflection) as a report: one page
// printed after the month's other reports, the prompts and their texts on
// ruled lines in the report font.

#include <optional>

#include "core/reports/report_text.h"

class Book;

// Bytes of a line of the page's ruled box (the texts wrap within it).
constexpr int kReflectionLineBytes = 72;
// Each prompt gets at least this many ruled lines for its text (blank ones
// to write on by hand), and at most kReflectionMostLines: a longer text is
// cut there, so the page always fits one sheet.
constexpr int kReflectionFewestLines = 3;
constexpr int kReflectionMostLines = 10;

// The reflection page of the book's working month; none when the month has
// no reflection file or its texts are all empty. Text: the heading
// "2001年7月のふりかえり" and a blank line above the grid, then per prompt a
// line "■prompt" and its text wrapped at whole characters, indented by two.
// Grid: HeaderLines 2, FooterLines 0, Columns 1 (rules between the lines only).
std::optional<Report> BuildReflectionPage(const Book& book);
