#pragma once
// The bytes of a diary file and the text of the quick view, both ways.
//
// The quick view shows at most the first 5,119 bytes of a diary, cut between
// whole characters and never between the CR and the LF of a line break, with
// one final CR LF dropped (the view's own line add puts one back). Saving writes
// the view's text with CR LF line breaks. So that a save never damages the
// file, the bytes the view did not show are kept and written back after it,
// a UTF-8 file (saved by the desktop's editor) stays UTF-8 with its own line
// breaks (LF unless it holds CR LF), a byte-order mark stays in front, and a
// text that Shift_JIS cannot hold is refused instead of written with holes.

#include <optional>
#include <string>

constexpr size_t kQuickViewLimit = 5119;

enum class DiaryEncoding { ShiftJis, Utf8 };

// How a diary file is written.
struct DiaryFormat {
    DiaryEncoding Encoding = DiaryEncoding::ShiftJis;
    // The file starts with a UTF-8 byte-order mark, in either encoding. It is
    // no part of the text shown and a save writes it back first.
    bool Bom = false;
    bool CrLf = true; // line breaks CR LF, else LF
};

struct DiaryView {
    // For the memo: lines separated by LF, without the line break of the add.
    std::string ShownUtf8;
    // 5,119 bytes were read: the caption says only the beginning is shown.
    bool HeadOnly = false;

    // What a save back to SourcePath needs.
    std::string SourcePath;
    DiaryFormat Format;
    std::string Tail;        // the file's bytes after the part shown
    bool BreakAdded = false; // the view's last line break is not in the file
};

// What the quick view holds of a diary file.
struct QuickViewState {
    // True while the quick view holds a diary read from its file (LoadQuickView).
    bool Loaded = false;
    // Where that diary came from; reset whenever Loaded is cleared.
    DiaryView Source;
};

// A file LooksLikeUtf8Text (platform/sjis.h) takes for UTF-8 is UTF-8:
// one with a byte-order mark and valid UTF-8 behind it, or valid UTF-8
// holding a character of three bytes or more. Anything else is Shift_JIS,
// which always breaks lines by CR LF, also behind a byte-order mark (Bom is
// then set too, so the mark is neither shown nor lost).
DiaryFormat DetectDiaryFormat(const std::string& bytes);

// What the quick view shows of the diary `bytes` read from `path`. The view
// ends at a whole character within the first 5,119 bytes (a CR LF counts as
// one character, a byte-order mark counts among the bytes but is not shown),
// or at a NUL byte.
DiaryView ViewOfDiary(const std::string& bytes, const std::string& path);

// The bytes SaveDiary writes to `path` for the memo's text `memoUtf8` (lines
// separated by LF). `existing` is the file's present content, if any, and
// decides the encoding; `source` is the diary the view holds (its unshown
// tail goes back only into its own file). False when the file is Shift_JIS
// and the text holds characters Shift_JIS cannot hold: `unencodable` then
// lists them (UTF-8, each once) and nothing may be written.
//
// An unedited save (the memo as loaded, ShownUtf8 + "\n", back to the view's
// own file) writes the Tail back byte for byte after the part shown, which it
// writes in the file's encoding and line breaks. So a file such a save wrote
// comes back from the next one byte for byte, all but a file of one CR LF
// (shown as two lines, saved as two CR LF); and any other file comes back
// unchanged when its part shown is already in that form and, if the view
// shows all of it, ends in a line break.
bool DiaryFileBytes(const std::string& memoUtf8, const std::string& path, const std::optional<std::string>& existing,
                    const DiaryView& source, std::string& bytes, std::string& unencodable);
