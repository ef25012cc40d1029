#pragma once
// ふりかえり: a month's reflection, four short texts answering four prompts,
// kept as a text file of its own in the diary folder: DIARY/yymm00.TXT for
// the month yy/mm (a day 00, which no diary of a day has, so the Windows
// version never reads it). It follows the diary's encoding rules: a new file
// is Shift_JIS with CR LF line breaks; a file a Linux editor saved as UTF-8
// stays UTF-8 with its own line breaks and byte-order mark.
//
// The file holds each prompt on a line of its own behind "■", its text on
// the lines below it:
//
//     ■よかった買いもの
//     (text)
//     ■かわなくてよかったもの
//     ...
//
// A text line beginning with "■" is written with one more "■" in front, so
// no text line is ever taken for a prompt.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

constexpr int kReflectionPrompts = 4;
// What is read of a reflection file: it is a few lines; anything far larger
// is no reflection file (a backup holding one is broken).
constexpr size_t kReflectionReadLimit = 1024 * 1024;

// The prompts (UTF-8), in the order of the file and the window.
extern const char* const kReflectionPromptTexts[kReflectionPrompts];

struct MonthReflection {
    // UTF-8, lines separated by LF; one per prompt.
    std::array<std::string, kReflectionPrompts> Texts;

    // True when some text holds more than spaces and line breaks.
    bool HasText() const;
};

// DiaryFolder(bookFolder) + "yymm00.TXT".
std::string ReflectionFilePath(const std::string& bookFolder, int year, int month);
// True for a name yymm00.TXT (no folder).
bool IsReflectionFileName(const std::string& name);

// The reflection the file's `bytes` hold: either encoding, any line breaks,
// a NUL ends the text. Lines before the first prompt go to the first text;
// a line "■■…" is a text line "■…".
MonthReflection ReflectionOfBytes(const std::string& bytes);

// The file's bytes for `reflection` (text lines ending in a line break, an
// empty text no line at all). `existing` is the file's present content, if
// any, and decides the encoding as for a diary. False when the file is to be
// Shift_JIS and a text holds characters Shift_JIS cannot hold: `unencodable`
// lists them (UTF-8, each once) and nothing may be written.
bool ReflectionFileBytes(const MonthReflection& reflection, const std::optional<std::string>& existing,
                         std::string& bytes, std::string& unencodable);

// The month's reflection read from the book; none when there is no such
// file or it cannot be read.
std::optional<MonthReflection> ReadMonthReflection(const std::string& bookFolder, int year, int month);
// A reflection with some text exists for the month.
bool HasMonthReflection(const std::string& bookFolder, int year, int month);

enum class ReflectionSaved {
    Saved,
    Unencodable, // a character Shift_JIS cannot hold: nothing written (Unencodable lists them)
    NotWritten,  // the file could not be written (no diary folder, a full disk): left as it was
};

struct ReflectionSave {
    ReflectionSaved Result = ReflectionSaved::Saved;
    std::string Path;
    std::string Unencodable;
};

// Writes the month's reflection file atomically (a kill leaves the old file
// or the new one whole). Never creates the diary folder.
ReflectionSave SaveMonthReflection(const std::string& bookFolder, int year, int month,
                                   const MonthReflection& reflection);
