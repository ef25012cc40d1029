// Work put off until a window's first picture: it runs once, only after the
// window has painted, and never for a window gone before it painted.
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

#include "ui/widgets/first_paint.h"

namespace {

class CountingWidget : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

TEST(AfterFirstPaint, RunsOnceAfterTheFirstPictureOnly)
{
    CountingWidget window;
    window.resize(200, 100);
    int runs = 0;
    int paintsBeforeRun = 0;
    AfterFirstPaint(&window, [&] {
        ++runs;
        paintsBeforeRun = window.paints;
    });
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0) << "ran before the window was shown";

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs > 0; }));
    EXPECT_GE(paintsBeforeRun, 1) << "ran before the window's paint event was handled";

    window.update();
    QTest::qWait(20);
    window.hide();
    window.show();
    QTest::qWait(20);
    EXPECT_EQ(runs, 1) << "ran again on a later paint";
}

TEST(AfterFirstPaint, NothingRunsForAWindowGoneBeforeItPainted)
{
    int runs = 0;
    {
        auto window = std::make_unique<QWidget>();
        AfterFirstPaint(window.get(), [&] { ++runs; });
    }
    QTest::qWait(20);
    EXPECT_EQ(runs, 0);
}

} // namespace
