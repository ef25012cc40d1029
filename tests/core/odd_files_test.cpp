// Odd things at a book's file names (a missing REC file beside the others,
// files that cannot be read, FIFOs, links to devices, loops of links,
// dangling links, a read-only folder): the start and the move into a year
// never hang, never write outside the book, never wipe a file, and say what
// is really wrong.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "core/book/book.h"
#include "core/page/book_start.h"
#include "core/page/navigation.h"
#include "core/page/year_save_guard.h"
#include "support/fake_clock.h"
#include "support/leave_answers.h"
#include "support/child_process.h"
#include "support/temp_folder.h"
#include "ui/texts/file_problem_texts.h"
#include "ui/texts/start_texts.h"

namespace {

namespace fs = std::filesystem;

// The index is the file number used throughout: 0 holds the allowance page's amounts, 1 its entry
// stamps, 2 the chores page's amounts and 3 its stamps. kYearSizes must keep the same order. The
// two digits are the year, 01 for 2001.
const char* const kYearNames[] = {"MQ_REC01.DAT", "MQ_TIM01.DAT", "MQ_HLP01.DAT", "MQ_HLT01.DAT"};
const size_t kYearSizes[] = {kRecFileSize, kTimFileSize, kHlpFileSize, kHltFileSize};
const char kClockText[] = "パソコンの日付設定が不正です\n日付を正しく設定してから起動して下さい";

// Year file bytes with every value of a file set to `k`, as written by hand:
// int32 little-endian values, the REC file's last 732 bytes int16 flags.
std::string YearFileOf(int file, int32_t k)
{
    std::string out;
    // The REC file starts with 14640 / 4 = 3660 int32 values, followed by 732 / 2 = 366 flags. The
    // other files are int32 from end to end.
    const size_t int32Bytes = file == 0 ? 14640 : kYearSizes[file];
    // Lowest byte first: k = 5 gives 05 00 00 00. The cast to unsigned keeps the shift well
    // defined for a negative k.
    for (size_t off = 0; off < int32Bytes; off += 4)
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((static_cast<uint32_t>(k) >> (8 * i)) & 0xFF));
    // Adds the int16 flags of file 0, two bytes each, so k = 5 gives 05 00 there.
    while (out.size() < kYearSizes[file]) {
        out.push_back(static_cast<char>(k & 0xFF));
        out.push_back(static_cast<char>((k >> 8) & 0xFF));
    }
    return out;
}

// What is at each name of a folder (and its DIARY): the kind, a regular
// file's bytes, a link's target.
struct Entry {
    fs::file_type type;
    std::string content;
    bool operator==(const Entry& o) const { return type == o.type && content == o.content; }
};
using Snapshot = std::map<std::string, Entry>;

// Reads a folder without disturbing what is planted in it. The keys are paths with the folder's
// own text cut off the front, so the folder must end in a slash for them to equal plain names such
// as MQ_REC01.DAT.
Snapshot Take(const std::string& folder)
{
    Snapshot shot;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const std::string path = e.path().string();
        // symlink_status looks at the link itself. Following it would fail on a loop and would
        // report /dev/zero as the entry's kind.
        const fs::file_type type = fs::symlink_status(e.path()).type();
        Entry entry{type, ""};
        // Only regular files are opened: opening a FIFO to read waits for a writer, and a link to
        // /dev/zero would be read without end.
        if (type == fs::file_type::regular) {
            std::string bytes;
            FILE* f = std::fopen(path.c_str(), "rb");
            // A file that cannot be opened is recorded with empty content, so for such a file only
            // its kind is compared.
            if (f) {
                char buffer[8192];
                size_t n;
                while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
                    bytes.append(buffer, n);
                std::fclose(f);
            }
            entry.content = bytes;
        } else if (type == fs::file_type::symlink) {
            entry.content = fs::read_symlink(e.path()).string();
        }
        shot[path.substr(folder.size())] = entry;
    }
    return shot;
}

// Every name of `before` is still there as it was, but those in `replaced`;
// the new names are all in `created`.
void ExpectKept(const Snapshot& before, const Snapshot& after, const std::vector<std::string>& replaced,
                const std::vector<std::string>& created, const std::string& name)
{
    auto listed = [](const std::vector<std::string>& names, const std::string& n) {
        return std::find(names.begin(), names.end(), n) != names.end();
    };
    for (const auto& [file, entry] : before) {
        // A name in `replaced` is not looked at here at all; what it has become is left to the
        // case's own check.
        if (listed(replaced, file))
            continue;
        auto it = after.find(file);
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_NE(it, after.end()) << name << ": " << file << " is gone";
        EXPECT_TRUE(it->second == entry) << name << ": " << file << " was changed";
    }
    for (const auto& [file, entry] : after) {
        if (!before.count(file)) {
            // `created` is a permission and not a demand: a listed name that was never made
            // passes. Cases that need the file to exist read it in their check.
            EXPECT_TRUE(listed(created, file)) << name << ": " << file << " was made";
        }
    }
}

// Hands `folder` and everything in it to `uid`.
void GiveTo(const std::string& folder, uid_t uid)
{
    // lchown changes a link itself and not what it points to, so a planted link cannot pass
    // ownership of something outside the folder. Giving files to another user takes root, hence
    // the geteuid tests at the callers.
    ASSERT_EQ(lchown(folder.c_str(), uid, uid), 0);
    for (const auto& e : fs::recursive_directory_iterator(folder))
        ASSERT_EQ(lchown(e.path().c_str(), uid, uid), 0) << e.path();
}

// Runs `work` in a child process as a user the permission bits hold back
// (uid 65534 when this runs as root) and hands back what it returned;
// nothing when no such user can be had.
std::optional<std::string> OutputAsOrdinaryUser(const std::function<std::string()>& work)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return std::nullopt;
    // The child works on a copy of this process's memory. Whatever it changes there, gtest
    // failures included, is lost when it ends, so `work` must put everything worth checking into
    // the returned text.
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // The group is changed before the user: once root is given up, the process no longer has
        // the right to change its group.
        if (geteuid() == 0 && (setgid(kOrdinaryUser) != 0 || setuid(kOrdinaryUser) != 0))
            _exit(kNoOrdinaryUser);
        const std::string out = work();
        size_t done = 0;
        // write may take only part of the text, so it is repeated from where it stopped. Exit code
        // 2 reports a broken hand-over, which the parent turns into a test failure.
        while (done < out.size()) {
            const ssize_t n = write(pipeEnds[1], out.data() + done, out.size() - done);
            if (n <= 0)
                _exit(2);
            done += static_cast<size_t>(n);
        }
        // _exit skips exit handlers and the flushing of stdio buffers copied from the parent, and
        // the test body never continues in the child.
        _exit(0);
    }
    // The parent must close its own write end, or the read below would never see the end of the
    // data.
    close(pipeEnds[1]);
    std::string out;
    char buffer[4096];
    ssize_t n;
    // Everything is read before waitpid. A child with more text than the pipe holds would
    // otherwise block in write while the parent waited for it to end.
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    // A failed fork is tested first, because waitpid with -1 would wait for any child at all.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == kNoOrdinaryUser)
        return std::nullopt;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    return out;
}

// StartBook's answer and messages, as one text for a child to hand back.
std::string StartReport(const std::string& folder)
{
    Book book(folder);
    const StartOutcome start = StartBook(book);
    // The outcome converts to true when the book may be used. Messages can accompany either
    // answer: unreadable definitions are reported although the start goes ahead.
    std::string out = start ? "started" : "refused";
    for (const auto& text : StartTexts(start))
        out += "\n--\n" + text;
    return out;
}

std::string Report(bool started, const std::vector<std::string>& messages)
{
    std::string out = started ? "started" : "refused";
    for (const auto& text : messages)
        out += "\n--\n" + text;
    return out;
}

// Each entry in `lines` brings its own line end, so the newline added after them leaves a blank
// line before the closing sentence.
std::string UnreadText(const std::string& lines)
{
    return "次の記録ファイルを読み込めません。\n" + lines + "\nファイルを読めるように直してから起動して下さい。";
}

// `folder` ends in a slash, so the file name follows it directly.
std::string DefinitionsText(const std::string& folder, const char* why)
{
    return "設定ファイル " + folder + "mqvdef.txt を読み込めません（" + why + "）。\n初期の設定で起動します。";
}

// Writes a complete, readable year 2001; the cases then spoil single files in it.
void WriteYear(const TempFolder& f, int32_t k)
{
    for (int i = 0; i < 4; ++i)
        f.Write(kYearNames[i], YearFileOf(i, k));
}

class OddFilesTest : public ::testing::Test {
protected:
    // The year 2001 makes the start look for the files ending in 01, the names in kYearNames.
    FakeClock clock{2001, 8, 27, 14, 7};
};

// The start over each planted book, as root may run it.
TEST_F(OddFilesTest, StartSaysWhatIsWrongAndWipesNothing)
{
    struct Case {
        const char* name;
        // `outside` is a second folder that must stay as it was; a planted link can point into it.
        std::function<void(const TempFolder& book, const TempFolder& outside)> plant;
        bool started;
        // The messages, given the book's folder.
        std::function<std::vector<std::string>(const std::string&)> messages;
        std::vector<std::string> replaced; // names the start may replace
        std::vector<std::string> created;  // names the start may make
        // Runs after every case, also when the start was refused, so a refused case passes
        // noCheck.
        std::function<void(const Book&, const TempFolder&)> check;
    };
    const auto none = [](const std::string&) { return std::vector<std::string>(); };
    const auto noCheck = [](const Book&, const TempFolder&) {};
    const Case cases[] = {
        {"missing REC beside the other three: only REC is made, the others are loaded",
         [](const TempFolder& b, const TempFolder&) {
             // Starts at 1 to leave out the REC file.
             for (int i = 1; i < 4; ++i)
                 b.Write(kYearNames[i], YearFileOf(i, 5));
         },
         true,
         none,
         {},
         {"MQ_REC01.DAT"},
         [](const Book& book, const TempFolder& b) {
             EXPECT_EQ(b.Read("MQ_REC01.DAT"), std::string(kRecFileSize, '\0'));
             // The four values tell the files apart: the amount is 0 from the newly made REC,
             // while the three 5s come from TIM, HLP and HLT in turn.
             EXPECT_EQ(book.year.Ledger[AllowancePage][200].Amounts[3], 0);
             EXPECT_EQ(book.year.Ledger[AllowancePage][200].EntryDates[3], 5);
             EXPECT_EQ(book.year.Ledger[ChoresPage][200].Amounts[3], 5);
             EXPECT_EQ(book.year.Ledger[ChoresPage][200].EntryTimes[3], 5);
         }},
        {"missing REC and HLP: both are made, TIM and HLT are kept",
         [](const TempFolder& b, const TempFolder&) {
             b.Write("MQ_TIM01.DAT", YearFileOf(1, 6));
             b.Write("MQ_HLT01.DAT", YearFileOf(3, 7));
         },
         true,
         none,
         {},
         {"MQ_REC01.DAT", "MQ_HLP01.DAT"},
         [](const Book& book, const TempFolder& b) {
             EXPECT_EQ(b.Read("MQ_HLP01.DAT"), std::string(kHlpFileSize, '\0'));
             // The 7 is from HLT, which was kept and loaded although both amount files had to be
             // made.
             EXPECT_EQ(book.year.Ledger[ChoresPage][0].EntryDates[0], 7);
         }},
        {"a loop of links at MQ_TIM01.DAT",
         [](const TempFolder& b, const TempFolder&) {
             WriteYear(b, 3);
             // WriteYear has put a regular file here, and symlink fails on a name already in use.
             std::remove((b / "MQ_TIM01.DAT").c_str());
             // The first link may point to a name that does not exist yet; the second one closes
             // the circle, so neither can be resolved.
             ASSERT_EQ(symlink((b / "MQ_TIM01.DAT").c_str(), (b / "loop").c_str()), 0);
             ASSERT_EQ(symlink((b / "loop").c_str(), (b / "MQ_TIM01.DAT").c_str()), 0);
         },
         false,
         [](const std::string& f) {
             return std::vector<std::string>{UnreadText(f + "MQ_TIM01.DAT（リンクが循環しています）\n")};
         },
         {},
         {},
         noCheck},
        {"a FIFO at MQ_HLP01.DAT",
         [](const TempFolder& b, const TempFolder&) {
             WriteYear(b, 3);
             std::remove((b / "MQ_HLP01.DAT").c_str());
             // A plain open for reading would wait here until something opened the other end, so
             // the kind has to be noticed without such an open.
             ASSERT_EQ(mkfifo((b / "MQ_HLP01.DAT").c_str(), 0600), 0);
         },
         false,
         [](const std::string& f) {
             return std::vector<std::string>{UnreadText(f + "MQ_HLP01.DAT（通常のファイルではありません）\n")};
         },
         {},
         {},
         noCheck},
        {"a link to /dev/zero at MQ_REC01.DAT",
         [](const TempFolder& b, const TempFolder&) {
             // The other three files are missing as well, yet `created` is empty: when one file
             // cannot be read, the start is refused and no missing file is made.
             ASSERT_EQ(symlink("/dev/zero", (b / "MQ_REC01.DAT").c_str()), 0);
         },
         false,
         [](const std::string& f) {
             return std::vector<std::string>{UnreadText(f + "MQ_REC01.DAT（通常のファイルではありません）\n")};
         },
         {},
         {},
         noCheck},
        {"a folder at MQ_HLT01.DAT and a FIFO at MQ_REC01.DAT: both named, in file order",
         [](const TempFolder& b, const TempFolder&) {
             // Planted in the reverse of the expected order, so the message cannot simply follow
             // the order in which the entries were made.
             ASSERT_EQ(mkdir((b / "MQ_HLT01.DAT").c_str(), 0700), 0);
             ASSERT_EQ(mkfifo((b / "MQ_REC01.DAT").c_str(), 0600), 0);
         },
         false,
         [](const std::string& f) {
             return std::vector<std::string>{UnreadText(f + "MQ_REC01.DAT（通常のファイルではありません）\n" + f +
                                                        "MQ_HLT01.DAT（通常のファイルではありません）\n")};
         },
         {},
         {},
         noCheck},
        {"MQ_TIM01.DAT one byte longer than its size",
         [](const TempFolder& b, const TempFolder&) {
             WriteYear(b, 3);
             // Overwrites the good file from WriteYear. The extra byte is enough for a refusal;
             // the file is neither cut to size nor loaded.
             b.Write("MQ_TIM01.DAT", YearFileOf(1, 3) + "x");
         },
         false,
         [](const std::string& f) {
             return std::vector<std::string>{UnreadText(f + "MQ_TIM01.DAT（ファイルが大きすぎます）\n")};
         },
         {},
         {},
         noCheck},
        {"a dangling link at a new year's MQ_REC01.DAT: the file is made in the book, nothing outside",
         [](const TempFolder& b, const TempFolder& outside) {
             // The target does not exist. Creating the file through the link would make "planted"
             // in the other folder, which the comparison of the outside snapshots would show.
             ASSERT_EQ(symlink((outside / "planted").c_str(), (b / "MQ_REC01.DAT").c_str()), 0);
         },
         true,
         none,
         {"MQ_REC01.DAT"},
         {"MQ_TIM01.DAT", "MQ_HLP01.DAT", "MQ_HLT01.DAT"},
         [](const Book&, const TempFolder& b) {
             // symlink_status again, since a link that leads to a regular file would otherwise
             // pass for one.
             EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(b / "MQ_REC01.DAT")));
             EXPECT_EQ(b.Read("MQ_REC01.DAT"), std::string(kRecFileSize, '\0'));
         }},
        {"a FIFO at mqvdef.txt: the defaults apply",
         [](const TempFolder& b, const TempFolder&) {
             WriteYear(b, 0);
             ASSERT_EQ(mkfifo((b / "mqvdef.txt").c_str(), 0600), 0);
         },
         true,
         [](const std::string& f) {
             return std::vector<std::string>{DefinitionsText(f, "通常のファイルではありません")};
         },
         {},
         {},
         [](const Book& book, const TempFolder&) {
             // The defaults: one row on page 0 and the chores page switched off.
             EXPECT_EQ(book.definitions.RowCount[0], 1);
             EXPECT_FALSE(book.definitions.HelperPageEnabled);
         }},
        {"a link to /dev/zero at mqvdef.txt",
         [](const TempFolder& b, const TempFolder&) {
             WriteYear(b, 0);
             ASSERT_EQ(symlink("/dev/zero", (b / "mqvdef.txt").c_str()), 0);
         },
         true,
         [](const std::string& f) {
             return std::vector<std::string>{DefinitionsText(f, "通常のファイルではありません")};
         },
         {},
         {},
         noCheck},
        {"mqvdef.txt one byte over 4 MiB",
         [](const TempFolder& b, const TempFolder&) {
             WriteYear(b, 0);
             // "@with_helper\r\n" is 14 bytes, so the spaces bring the file to 4194304 + 1 bytes.
             // The setting stands right at the start, and the check expects it off: an oversized
             // file is not applied in part.
             b.Write("mqvdef.txt", "@with_helper\r\n" + std::string(4 * 1024 * 1024 + 1 - 14, ' '));
         },
         true,
         [](const std::string& f) { return std::vector<std::string>{DefinitionsText(f, "ファイルが大きすぎます")}; },
         {},
         {},
         [](const Book& book, const TempFolder&) { EXPECT_FALSE(book.definitions.HelperPageEnabled); }},
        {"mqvdef.txt of 4 MiB exactly is read",
         [](const TempFolder& b, const TempFolder&) {
             WriteYear(b, 0);
             // The same file one byte shorter, 4194304 bytes, is accepted and its setting takes
             // effect.
             b.Write("mqvdef.txt", "@with_helper\r\n" + std::string(4 * 1024 * 1024 - 14, ' '));
         },
         true,
         none,
         {},
         {},
         [](const Book& book, const TempFolder&) { EXPECT_TRUE(book.definitions.HelperPageEnabled); }},
        {"a loop of links at mqvdef.txt and at MQ_HLP01.DAT: both named",
         [](const TempFolder& b, const TempFolder&) {
             WriteYear(b, 2);
             std::remove((b / "MQ_HLP01.DAT").c_str());
             // A link to itself is the shortest loop. The definitions alone would not stop the
             // start; the refusal comes from the HLP file, and its message is expected second.
             ASSERT_EQ(symlink((b / "MQ_HLP01.DAT").c_str(), (b / "MQ_HLP01.DAT").c_str()), 0);
             ASSERT_EQ(symlink((b / "mqvdef.txt").c_str(), (b / "mqvdef.txt").c_str()), 0);
         },
         false,
         [](const std::string& f) {
             return std::vector<std::string>{DefinitionsText(f, "リンクが循環しています"),
                                             UnreadText(f + "MQ_HLP01.DAT（リンクが循環しています）\n")};
         },
         {},
         {},
         noCheck},
        {"the clock set back is still the clock",
         [](const TempFolder& b, const TempFolder&) { WriteYear(b, 1); },
         false,
         [](const std::string&) { return std::vector<std::string>{kClockText}; },
         {},
         {},
         noCheck},
    };
    for (const auto& c : cases) {
        TempFolder bookFolder;
        TempFolder outside;
        c.plant(bookFolder, outside);
        // Chosen by the word "clock" in the case's name, so renaming that case would drop this
        // step. The file is dated 28 August, one day after the fake clock's 27 August.
        if (std::string(c.name).find("clock") != std::string::npos)
            clock.SetFileDate(bookFolder / "MQ_REC01.DAT", 2001, 8, 28);
        // Taken after planting and just before the start, so that only the start's own changes
        // count. File times are not part of a snapshot.
        const Snapshot before = Take(bookFolder.Path());
        const Snapshot outsideBefore = Take(outside.Path());

        Book book(bookFolder.Path());
        const StartOutcome start = StartBook(book);
        const bool started = static_cast<bool>(start);
        // Both sides become one text, so the answer, the messages and their order are compared
        // together.
        EXPECT_EQ(Report(started, StartTexts(start)), Report(c.started, c.messages(bookFolder.Path()))) << c.name;
        ExpectKept(before, Take(bookFolder.Path()), c.replaced, c.created, c.name);
        EXPECT_TRUE(Take(outside.Path()) == outsideBefore) << c.name << ": something was written outside the book";
        c.check(book, bookFolder);
    }
}

// What only a user without root's rights meets: files and folders the
// permission bits keep closed.
TEST_F(OddFilesTest, StartNamesFilesAndFoldersThatPermissionsKeepClosed)
{
    // There is no `replaced` list here: with these permissions not one existing entry may change.
    struct Case {
        const char* name;
        std::function<void(const TempFolder& book)> plant;
        std::function<std::string(const std::string&)> report;
        std::vector<std::string> created;
    };
    const Case cases[] = {
        {"MQ_TIM01.DAT without read permission",
         [](const TempFolder& b) {
             WriteYear(b, 4);
             // Permission bits do not hold root back, so these starts run in a child as an
             // ordinary user.
             ASSERT_EQ(chmod((b / "MQ_TIM01.DAT").c_str(), 0), 0);
         },
         [](const std::string& f) {
             return Report(false, {UnreadText(f + "MQ_TIM01.DAT（読み取りが許可されていません）\n")});
         },
         {}},
        {"MQ_REC01.DAT without read permission, the others missing: nothing is made",
         [](const TempFolder& b) {
             b.Write("MQ_REC01.DAT", YearFileOf(0, 4));
             // 0200 still allows writing. A start that took the failed read for a missing file
             // could open this one and wipe it.
             ASSERT_EQ(chmod((b / "MQ_REC01.DAT").c_str(), 0200), 0);
         },
         [](const std::string& f) {
             return Report(false, {UnreadText(f + "MQ_REC01.DAT（読み取りが許可されていません）\n")});
         },
         {}},
        {"a read-only folder with no year file",
         [](const TempFolder& b) { ASSERT_EQ(chmod(b.Path().c_str(), 0555), 0); },
         [](const std::string& f) {
             // Here the message names the folder instead of a file: there is no file to blame, and
             // none can be made.
             return Report(false,
                           {"フォルダ " + f +
                            " に書き込めないため、記録ファイルを作れません。\n"
                            "フォルダに書き込めるようにしてから起動して下さい。"});
         },
         {}},
        {"a read-only folder with the year's files starts",
         [](const TempFolder& b) {
             WriteYear(b, 4);
             // Closed only after the files are written, as an ordinary user could not plant them
             // afterwards. Starting with a complete year needs no write access.
             ASSERT_EQ(chmod(b.Path().c_str(), 0555), 0);
         },
         [](const std::string&) { return Report(true, {}); },
         {}},
        {"mqvdef.txt without read permission: the defaults apply",
         [](const TempFolder& b) {
             WriteYear(b, 4);
             b.Write("mqvdef.txt", "@with_helper\r\n");
             ASSERT_EQ(chmod((b / "mqvdef.txt").c_str(), 0), 0);
         },
         [](const std::string& f) { return Report(true, {DefinitionsText(f, "読み取りが許可されていません")}); },
         {}},
    };
    for (const auto& c : cases) {
        TempFolder bookFolder;
        // A known starting point that the ordinary user can enter once the folder is handed over;
        // `plant` may narrow it afterwards.
        ASSERT_EQ(chmod(bookFolder.Path().c_str(), 0700), 0);
        c.plant(bookFolder);
        // After planting, so the new files change owner too. Their permission bits then apply to
        // the child as owner.
        if (geteuid() == 0)
            GiveTo(bookFolder.Path(), kOrdinaryUser);
        const Snapshot before = Take(bookFolder.Path());
        const auto report = OutputAsOrdinaryUser([&] { return StartReport(bookFolder.Path()); });
        // GTEST_SKIP returns from the whole test, so the remaining cases are not tried either.
        if (!report)
            GTEST_SKIP() << "no ordinary user to run as";
        EXPECT_EQ(*report, c.report(bookFolder.Path())) << c.name;
        ExpectKept(before, Take(bookFolder.Path()), {}, c.created, c.name);
    }
}

// Moving into a year with a file that cannot be read: the user is told which
// and why; the other files are saved as ever, that one never.
class YearWithOddFileTest : public ::testing::Test {
protected:
    // Writes the year being moved into, with every value 9; 2001 has no files here.
    void SetUp() override
    {
        for (int i = 0; i < 4; ++i) {
            // Characters 6 and 7 are the year digits: MQ_REC01.DAT becomes MQ_REC02.DAT.
            const std::string name = std::string(kYearNames[i]).replace(6, 2, "02");
            folder.Write(name, YearFileOf(i, 9));
        }
    }

    TempFolder folder;
    FakeClock clock{2002, 3, 1, 9, 30};
    // Supplies the decision asked for when a save fails and records each question in `asked`, so
    // an empty list proves that nobody was asked.
    LeaveAnswers leave;
    Book book{folder.Path()};
};

TEST_F(YearWithOddFileTest, FifoAtTheChoresStampsIsNamedAndNeverWritten)
{
    std::remove((folder / "MQ_HLT02.DAT").c_str());
    ASSERT_EQ(mkfifo((folder / "MQ_HLT02.DAT").c_str(), 0600), 0);
    // Opened on the last day of 2001, so a single step forward crosses into 2002.
    ASSERT_EQ(book.OpenYear(20011231), YearOpen::Opened);
    // MovedUnreadable and not Stayed: an unreadable file is reported but does not block the move.
    ASSERT_EQ(ApplyDateMove(book, DayAfter(book.date), leave.Decide()), DateMoveResult::MovedUnreadable);
    EXPECT_EQ(book.date.WorkDate, 20020101);
    EXPECT_EQ(UnreadFileLines(book.year.Unread), folder / "MQ_HLT02.DAT（通常のファイルではありません）\n");
    EXPECT_EQ(book.year.Ledger[ChoresPage][10].Amounts[0], 9) << "the files that could be read are loaded";
    // The file's stamps would have been 9; with the FIFO in its place they are 0.
    EXPECT_EQ(book.year.Ledger[ChoresPage][10].EntryDates[0], 0);

    book.year.Ledger[AllowancePage][0].Amounts[0] = 500;
    // A changed stamp belongs in the HLT file, so the save below has a reason to write to the very
    // name the FIFO holds.
    book.year.Ledger[ChoresPage][0].EntryDates[0] = 20020101;
    EXPECT_TRUE(SaveYearBeforeLeaving(book, leave.Decide()));
    EXPECT_TRUE(leave.asked.empty()) << "the FIFO is not a failed save";
    // 500 is 0x1F4, stored as F4 01 00 00, at the start of the file because day 0, amount 0 comes
    // first. The length 4 is given because the literal contains zero bytes.
    EXPECT_EQ(folder.Read("MQ_REC02.DAT").substr(0, 4), std::string("\xF4\x01\x00\x00", 4)) << "500";
    EXPECT_TRUE(fs::is_fifo(folder / "MQ_HLT02.DAT"));

    // Back into 2001 and into 2002 again: the FIFO is named again, never replaced.
    ASSERT_EQ(ApplyDateMove(book, DayBefore(book.date), leave.Decide()), DateMoveResult::Moved);
    // The step back to 31 December gave plain Moved, as nothing in 2001 is unreadable; the report
    // has to come back with the year it belongs to.
    ASSERT_EQ(ApplyDateMove(book, DayAfter(book.date), leave.Decide()), DateMoveResult::MovedUnreadable);
    EXPECT_EQ(UnreadFileLines(book.year.Unread), folder / "MQ_HLT02.DAT（通常のファイルではありません）\n");
    EXPECT_TRUE(fs::is_fifo(folder / "MQ_HLT02.DAT"));
    // The ledger held 2001 in between, so this 500 was read back from the saved file.
    EXPECT_EQ(book.year.Ledger[AllowancePage][0].Amounts[0], 500);
}

TEST_F(YearWithOddFileTest, UnreadableStampsAreNeverClearedOnDisk)
{
    ASSERT_EQ(chmod(folder.Path().c_str(), 0700), 0);
    ASSERT_EQ(chmod((folder / "MQ_TIM02.DAT").c_str(), 0), 0);
    // Done after both chmod calls, and it leaves the mode of 0 in place, so the new owner cannot
    // read the file either.
    if (geteuid() == 0)
        GiveTo(folder.Path(), kOrdinaryUser);
    // Root reads past the closed mode and gets the real bytes for the comparison after the child
    // has ended.
    const std::string oldTim = folder.Read("MQ_TIM02.DAT");
    const auto report = OutputAsOrdinaryUser([&] {
        LeaveAnswers inChild;
        // The child uses a book and answers of its own and leaves the fixture's alone; the parent
        // sees just the text and the files on disk.
        Book moving(folder.Path());
        std::string out;
        // This early return and the next hand back texts that cannot equal the expected one, so
        // the failure message shows which step went wrong.
        if (moving.OpenYear(20011231) != YearOpen::Opened)
            return std::string("2001 not opened");
        const DateMoveResult moved = ApplyDateMove(moving, DayAfter(moving.date), inChild.Decide());
        if (moved == DateMoveResult::Stayed)
            return std::string("the move was refused");
        const std::string unread = UnreadFileLines(moving.year.Unread);
        moving.year.Ledger[AllowancePage][0].Amounts[0] = 500;
        // This stamp belongs in the unreadable TIM file. The stamps in memory were not loaded from
        // it, so writing them out would replace every 9 on disk.
        moving.year.Ledger[AllowancePage][0].EntryDates[0] = 20020101;
        out += SaveYearBeforeLeaving(moving, inChild.Decide()) ? "closed" : "stayed";
        // Added for this result only: a plain Moved would leave the text at "closed" and fail the
        // comparison.
        if (moved == DateMoveResult::MovedUnreadable)
            out += "\n--\n" + unread;
        for (const auto& files : inChild.asked)
            out += "\n--\nasked about " + std::to_string(files.size()) + " files";
        return out;
    });
    if (!report)
        GTEST_SKIP() << "no ordinary user to run as";
    // `/` binds tighter than `+`, so the path is built first. No "asked about" part follows, which
    // means the save raised no question over the file it left alone.
    EXPECT_EQ(*report, "closed\n--\n" + folder / "MQ_TIM02.DAT（読み取りが許可されていません）\n");
    EXPECT_EQ(folder.Read("MQ_TIM02.DAT"), oldTim) << "every stamp is still there";
    // The amounts are in a different file and are saved although the stamps are not.
    EXPECT_EQ(folder.Read("MQ_REC02.DAT").substr(0, 4), std::string("\xF4\x01\x00\x00", 4)) << "500";
}

} // namespace
