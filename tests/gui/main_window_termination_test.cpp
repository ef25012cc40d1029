// The program told to end from outside: SIGTERM (logout, shutdown, kill) and
// SIGHUP save the year as closing does but ask nothing and end the event
// loop with status 0; the end of the desktop session saves without
// questions too. Real signals are raised in this process and travel through
// the handler, its pipe and the event loop.
//
// Offsets in the files of 2001, day index 238 (27 August): amount of row 3
// in MQ_REC01.DAT at (238 * 10 + 3) * 4 = 9532; its date stamp in
// MQ_TIM01.DAT at (238 * 20 + 3) * 4 = 19052, its time at
// (238 * 20 + 10 + 3) * 4 = 19092.
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>

#include <csignal>
#include <filesystem>

#include "platform/termination_signals.h"
#include "support/main_window_fixture.h"
#include "ui/main_window/termination_watch.h"

namespace {

using Kind = RecordingDialogs::Kind;

const std::string k500("\xF4\x01\x00\x00", 4);
const std::string kStampDate("\x4B\x57\x31\x01", 4); // 20010827
const std::string kStampTime("\x7F\x05\x00\x00", 4); // 1407

using Handler = void (*)(int);
Handler HandlerOf(int signal)
{
    struct sigaction now {};
    ::sigaction(signal, nullptr, &now);
    return now.sa_handler;
}

class TerminationTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Start();
        ASSERT_TRUE(started);
        dialogs.Clear();
    }
    // The program's message loop with the watch in place, `signal` raised
    // as soon as it runs; what the loop ended with. A loop that is never
    // ended stops after a minute with 99.
    int RunLoopAndRaise(int signal)
    {
        TerminationWatch watch;
        QObject::connect(&watch, &TerminationWatch::endRequested, window.get(), &MainWindow::EndWithoutQuestions);
        EXPECT_TRUE(watch.Start());
        QTimer::singleShot(0, [signal] { ::raise(signal); });
        QTimer stuck;
        stuck.setSingleShot(true);
        QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        stuck.start(60000);
        return QApplication::exec();
    }
};

TEST_F(TerminationTest, ASignalSavesTheYearWithoutQuestionsAndEndsWithZero)
{
    struct Case {
        const char* name;
        int signal;
    };
    for (const Case& c : {Case{"SIGTERM", SIGTERM}, Case{"SIGHUP", SIGHUP}}) {
        SCOPED_TRACE(c.name);
        TempFolder other;
        UseFolder(other.Path());
        std::filesystem::create_directory(other / "DIARY");
        Start();
        ASSERT_TRUE(started);
        dialogs.Clear();
        const Handler before = HandlerOf(c.signal);
        // A changed memo: a close would ask about it first.
        TypeInMemo("not saved");
        Type(3, "500");
        Enter(3);
        ASSERT_TRUE(SaveTimer()->isActive()) << "the scheduled save has not come yet";

        EXPECT_EQ(RunLoopAndRaise(c.signal), 0);
        EXPECT_TRUE(dialogs.Boxes().empty());
        EXPECT_FALSE(SaveTimer()->isActive());
        EXPECT_EQ(other.Read("MQ_REC01.DAT").substr(9532, 4), k500);
        EXPECT_EQ(other.Read("MQ_TIM01.DAT").substr(19052, 4), kStampDate);
        EXPECT_EQ(other.Read("MQ_TIM01.DAT").substr(19092, 4), kStampTime);
        EXPECT_FALSE(other.Exists("DIARY/010827.TXT")) << "the memo's text is not written";
        // Whatever closes the window now asks nothing either.
        EXPECT_TRUE(window->close());
        EXPECT_TRUE(dialogs.Boxes().empty());
        EXPECT_EQ(HandlerOf(c.signal), before) << "the watch gave the signal back";
        window.reset();
    }
}

TEST_F(TerminationTest, ASignalWhenTheYearCannotBeWrittenStillEndsWithoutQuestions)
{
    Type(3, "500");
    Enter(3);
    std::filesystem::remove(folder / "MQ_REC01.DAT");
    std::filesystem::create_directory(folder / "MQ_REC01.DAT");

    EXPECT_EQ(RunLoopAndRaise(SIGTERM), 0);
    EXPECT_TRUE(dialogs.Boxes().empty());
}

TEST_F(TerminationTest, TheSessionsEndSavesWithoutQuestions)
{
    MakeDiaryFolder();
    TypeInMemo("not saved");
    Type(3, "500");
    Enter(3);

    window->SaveForSessionEnd();
    EXPECT_EQ(folder.Read("MQ_REC01.DAT").substr(9532, 4), k500);
    EXPECT_EQ(folder.Read("MQ_TIM01.DAT").substr(19052, 4), kStampDate);
    EXPECT_FALSE(SaveTimer()->isActive());

    // The session then closes the window: no diary question.
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(dialogs.Boxes().empty());
    EXPECT_FALSE(folder.Exists("DIARY/010827.TXT"));
}

TEST_F(TerminationTest, AfterACancelledLogoutTheCloseAsksAgain)
{
    struct Case {
        const char* name;
        bool memoEdited;
    };
    for (const Case& c : {Case{"the memo edited", true}, Case{"an amount committed", false}}) {
        SCOPED_TRACE(c.name);
        TempFolder other;
        UseFolder(other.Path());
        std::filesystem::create_directory(other / "DIARY");
        Start();
        ASSERT_TRUE(started);
        TypeInMemo("memo");
        window->SaveForSessionEnd();

        // The logout did not happen; the child goes on.
        if (c.memoEdited) {
            TypeInMemo(" more");
        } else {
            Type(4, "5");
            Enter(4);
        }
        dialogs.Clear();
        dialogs.Answer({true}); // yes, save the memo
        EXPECT_TRUE(window->close());
        ASSERT_EQ(dialogs.Count(Kind::Question), 1);
        EXPECT_EQ(dialogs.shown[0].title, "日記ファイルの保存確認");
        EXPECT_TRUE(other.Exists("DIARY/010827.TXT"));
        window.reset();
    }
}

// The relay under the watch, on its own.
TEST(TerminationSignalsTest, ASignalBecomesAByteOnThePipe)
{
    TerminationSignals relay;
    EXPECT_EQ(relay.ReadFd(), -1);
    EXPECT_EQ(relay.Take(), 0);
    ASSERT_TRUE(relay.Install());
    EXPECT_GE(relay.ReadFd(), 0);
    EXPECT_EQ(relay.Take(), 0) << "nothing arrived yet";
    ::raise(SIGHUP);
    ::raise(SIGTERM);
    EXPECT_EQ(relay.Take(), SIGTERM) << "the last one";
    EXPECT_EQ(relay.Take(), 0) << "taken";
}

TEST(TerminationSignalsTest, OnlyOneRelayAtATimeAndTheOldActionsComeBack)
{
    const Handler term = HandlerOf(SIGTERM);
    const Handler hup = HandlerOf(SIGHUP);
    {
        TerminationSignals first;
        ASSERT_TRUE(first.Install());
        TerminationSignals second;
        EXPECT_FALSE(second.Install());
        EXPECT_FALSE(second.Installed());
        EXPECT_NE(HandlerOf(SIGTERM), term);
        EXPECT_NE(HandlerOf(SIGHUP), hup);
    }
    EXPECT_EQ(HandlerOf(SIGTERM), term);
    EXPECT_EQ(HandlerOf(SIGHUP), hup);
    TerminationSignals again;
    EXPECT_TRUE(again.Install());
}

TEST(TerminationSignalsTest, AForkedChildIsNotRelayedAndEndsAsWithoutTheHandler)
{
    TerminationSignals relay;
    ASSERT_TRUE(relay.Install());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::raise(SIGTERM);
        ::_exit(0); // reached only if the signal did not end the child
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_EQ(relay.Take(), 0) << "the program itself was not asked to end";
}

} // namespace
