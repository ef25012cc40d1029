// The real desktop open action: xdg-open in its generic mode, with a test
// editor registered as the text/plain handler in a private XDG setup.

#include "platform/desktop_shell.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    ~ScopedEnvironment()
    {
        for (const auto& [name, value] : saved_) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }
    void Set(const std::string& name, const std::string& value)
    {
        Save(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    void Unset(const std::string& name)
    {
        Save(name);
        ::unsetenv(name.c_str());
    }

private:
    void Save(const std::string& name)
    {
        if (saved_.count(name))
            return;
        const char* value = std::getenv(name.c_str());
        saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    std::map<std::string, std::optional<std::string>> saved_;
};

bool WaitFor(const std::function<bool()>& done)
{
    // A bound so a broken open fails the test instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Children of this process that ended and were never reaped.
std::vector<int> ZombieChildren()
{
    std::vector<int> zombies;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream in(entry.path() / "stat");
        std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // pid (comm) state ppid ...; comm may hold spaces and parentheses.
        auto close = stat.rfind(')');
        if (close == std::string::npos || close + 4 > stat.size())
            continue;
        char state = stat[close + 2];
        int ppid = std::atoi(stat.c_str() + close + 4);
        if (state == 'Z' && ppid == ::getpid())
            zombies.push_back(std::atoi(stat.c_str()));
    }
    return zombies;
}

std::vector<std::string> ReadArguments(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> args;
    std::string arg;
    while (std::getline(in, arg, '\0'))
        args.push_back(arg);
    return args;
}

// Writes its arguments NUL-separated, then, while the file "hold" exists,
// stays running like an editor in the foreground; "done" marks its end.
const char kEditorScript[] = R"sh(#!/bin/sh
here="$(dirname "$0")"
for a in "$@"; do printf '%s\0' "$a"; done > "$here/args.tmp"
mv "$here/args.tmp" "$here/args"
n=0
while [ -e "$here/hold" ] && [ $n -lt 300 ]; do sleep 0.1; n=$((n+1)); done
: > "$here/done"
)sh";

class DesktopShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::system("command -v xdg-open >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xdg-open is not installed (package xdg-utils)";

        for (const char* dir : {"bin", "home", "data/applications", "system", "config", "runtime", "DIARY"})
            fs::create_directories(root_ / dir);
        // The system MIME database without the system's applications, so
        // `mimetype` can tell a .TXT file by its name (an empty one too).
        fs::create_directory_symlink("/usr/share/mime", root_ / "system/mime");
        root_.Write("bin/pb-test-editor", kEditorScript);
        fs::permissions(root_ / "bin/pb-test-editor", fs::perms::owner_all);
        root_.Write("mailcap", "");

        env_.Set("HOME", root_ / "home");
        env_.Set("XDG_DATA_HOME", root_ / "data");
        env_.Set("XDG_DATA_DIRS", root_ / "system");
        env_.Set("XDG_CONFIG_HOME", root_ / "config");
        env_.Set("XDG_CONFIG_DIRS", root_ / "config");
        env_.Set("XDG_RUNTIME_DIR", root_ / "runtime");
        // No desktop session: xdg-open's generic mode, which needs a display
        // name only to look at the MIME handlers; none is contacted.
        for (const char* name : {"XDG_CURRENT_DESKTOP", "DE", "DESKTOP_SESSION", "DESKTOP", "KDE_FULL_SESSION",
                                 "KDE_SESSION_VERSION", "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID",
                                 "LXQT_SESSION_CONFIG", "XDG_MENU_PREFIX", "WAYLAND_DISPLAY"})
            env_.Unset(name);
        env_.Set("DISPLAY", ":9999");
        env_.Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (root_ / "no-bus"));
        // Nothing but the registered handler may open the file: no browser
        // and no mailcap viewer as a fallback.
        env_.Set("BROWSER", "false");
        env_.Set("MAILCAPS", root_ / "mailcap");

        // A command substitution in a file name would run here.
        oldCwd_ = fs::current_path();
        fs::current_path(root_.Path());
    }

    void TearDown() override
    {
        if (!oldCwd_.empty())
            fs::current_path(oldCwd_);
    }

    void RegisterEditor(const std::string& exec)
    {
        root_.Write("data/applications/pb-test-editor.desktop",
                    "[Desktop Entry]\nType=Application\nName=Test editor\nExec=" + exec +
                        " %f\nMimeType=text/plain;\n");
        root_.Write("config/mimeapps.list", "[Default Applications]\ntext/plain=pb-test-editor.desktop\n");
    }

    // Starts the opener and waits for its answer.
    OpenOutcome Answer(const std::string& path)
    {
        const DesktopShell::Start start = DesktopShell::StartOpener(path);
        const OpenOutcome outcome = start.ReportFd < 0 ? start.Early : DesktopShell::ReadReport(start.ReportFd);
        EXPECT_EQ(ZombieChildren(), std::vector<int>{}) << "after opening " << path;
        return outcome;
    }
    bool Open(const std::string& path) { return Answer(path).Result == OpenResult::Started; }

    bool EditorStarted() const { return root_.Exists("bin/args"); }
    bool EditorEnded() const { return root_.Exists("bin/done"); }
    std::vector<std::string> EditorArguments() const { return ReadArguments(root_ / "bin/args"); }
    void ForgetEditorRun() const
    {
        fs::remove(root_ / "bin/args");
        fs::remove(root_ / "bin/done");
    }

    TempFolder root_;
    ScopedEnvironment env_;
    fs::path oldCwd_;
};

struct OpenCase {
    const char* name;
    std::string folder; // created under the test folder
    std::string file;
    std::string content;
    bool relative; // handed over relative to the working folder
};

TEST_F(DesktopShellTest, StartsTheTextHandlerWithThePathUnchanged)
{
    RegisterEditor(root_ / "bin/pb-test-editor");
    const OpenCase cases[] = {
        // Without a desktop session only `mimetype` (libfile-mimeinfo-perl)
        // takes an empty file by its name as text; `file` says inode/x-empty.
        {"fresh empty diary", "DIARY", "010827.TXT", "", false},
        {"spaces, quotes and command substitution", "it's a \"diary\" $(touch PWNED) `touch PWNED`",
         "my diary $(touch PWNED).TXT", "\x93\xfa\x8b\x4c\r\n", false},
        {"relative name starting with a dash", "", "-010827.TXT", "memo\r\n", true},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        ForgetEditorRun();
        if (!c.folder.empty())
            fs::create_directories(root_ / c.folder);
        const std::string relativeName = c.folder.empty() ? c.file : c.folder + "/" + c.file;
        root_.Write(relativeName, c.content);

        ASSERT_TRUE(Open(c.relative ? relativeName : root_ / relativeName));
        ASSERT_TRUE(WaitFor([&] { return EditorStarted(); }));
        EXPECT_EQ(EditorArguments(), std::vector<std::string>{root_ / relativeName});
        EXPECT_EQ(root_.Read(relativeName), c.content);
    }
    EXPECT_FALSE(root_.Exists("PWNED"));
}

TEST_F(DesktopShellTest, TheAnswerComesWhenTheOpenerEnds)
{
    // Without a desktop session xdg-open runs the editor in the foreground
    // and ends only with it: until then there is no answer, and nothing
    // waits for it (the start has returned).
    RegisterEditor(root_ / "bin/pb-test-editor");
    root_.Write("DIARY/010827.TXT", "");
    root_.Write("bin/hold", "");

    const DesktopShell::Start start = DesktopShell::StartOpener(root_ / "DIARY/010827.TXT");
    ASSERT_GE(start.ReportFd, 0);
    EXPECT_TRUE(WaitFor([&] { return EditorStarted(); }));
    pollfd report{start.ReportFd, POLLIN, 0};
    EXPECT_EQ(::poll(&report, 1, 200), 0) << "an answer while the editor is open";
    EXPECT_FALSE(EditorEnded());

    fs::remove(root_ / "bin/hold");
    EXPECT_EQ(DesktopShell::ReadReport(start.ReportFd).Result, OpenResult::Started);
    EXPECT_TRUE(WaitFor([&] { return EditorEnded(); }));
}

struct RefusalCase {
    const char* name;
    std::function<void()> arrange;
    bool fileExists;
    OpenResult result;
};

TEST_F(DesktopShellTest, RefusesWhenNoHandlerStarts)
{
    const std::string path = root_ / "DIARY/010827.TXT";
    const std::string editor = root_ / "bin/pb-test-editor";
    const RefusalCase cases[] = {
        {"no handler for text files", [] {}, true, OpenResult::Refused},
        {"registered handler is not installed", [&] { RegisterEditor(root_ / "bin/no-such-editor"); }, true,
         OpenResult::Refused},
        {"file missing", [&] { RegisterEditor(editor); }, false, OpenResult::FileMissing},
        {"xdg-open not found",
         [&] {
             RegisterEditor(editor);
             env_.Set("PATH", root_ / "runtime");
         },
         true, OpenResult::NoOpener},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(root_ / "config/mimeapps.list");
        fs::remove(root_ / "data/applications/pb-test-editor.desktop");
        fs::remove(path);
        ForgetEditorRun();
        c.arrange();
        if (c.fileExists)
            root_.Write("DIARY/010827.TXT", "");

        const OpenOutcome outcome = Answer(path);
        EXPECT_EQ(outcome.Result, c.result);
        if (c.result == OpenResult::Refused) {
            EXPECT_NE(outcome.ExitCode, 0);
        }
        EXPECT_FALSE(EditorStarted());
    }
}

} // namespace
