#pragma once
// The day on view of a book as plain text for a terminal: what the page view
// of the window shows for that day, for the allowance page and, with the
// chores page on, the chores page.

#include <string>

class Book;

// UTF-8 text, every line ending in "\n":
//   the day ("2001年8月27日(月)"), then for each page a blank line, its name
//   in brackets ("[小遣い帳]", or the file's @sub1_title / @sub2_title), the
//   heading "分類項目 本日分 今月分 年間計", one line per row and the lines
//   "支出合計" and "総合計" (the spending of rows 1-9 and the balance, as the
//   window's totals). A row is listed when it is named (below the page's row
//   count) or holds a non-zero total anyway; an unnamed one is called "(行N)".
// Names are padded to 20 columns (a Shift_JIS byte is one terminal column),
// amounts right-aligned in 12 columns as the window writes them, with the yen
// sign U+00A5 ("¥1,234", "¥-500"). Reads the book's working date, year and
// definitions only.
std::string DaySummaryText(const Book& book);

// What `show` adds after the pages (UTF-8, lines ending in "\n"): a blank
// line, "ちょきん ¥12,340" (the savings as of the working date, over every
// year of the book), and the day's latest wallet check from wallet.csv when
// there is one ("財布チェック 9:05 かぞえたお金 ¥950 ちょきん ¥1,000 ¥50 たりない").
// With a goal, the line "ちょきん目標 ¥3,000 あと¥1,800" and when it can be bought at
// the pace up to that day ("このペースなら あと3か月（2027年3月ごろ）", see
// goal_projection.h).
// Reads the other years' REC files and wallet.csv, never writes.
std::string SavingsSummaryText(const Book& book);
