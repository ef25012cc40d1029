#include "ui/widgets/window_placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStyle>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

#include <algorithm>

void UseLightPalette()
{
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void PlaceOverWindow(QWidget* window, const QWidget* over)
{
    QScreen* screen = over && over->screen() ? over->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    // The frame's title bar and borders take some room of their own.
    const QSize frame(16, 40);
    const QSize room = (free.size() - frame).expandedTo(QSize(200, 150));
    // A window laid out by hand (no layout, so no size hint) keeps the size
    // it gave itself.
    QSize size = window->size();
    if (!window->isVisible() && window->sizeHint().isValid())
        size = window->sizeHint().expandedTo(window->minimumSizeHint());
    size = size.boundedTo(room).expandedTo(window->minimumSize().boundedTo(room));
    if (window->minimumWidth() > room.width() || window->minimumHeight() > room.height())
        window->setMinimumSize(window->minimumSize().boundedTo(room));
    if (window->maximumWidth() < QWIDGETSIZE_MAX || window->maximumHeight() < QWIDGETSIZE_MAX)
        window->setMaximumSize(window->maximumSize().boundedTo(room).expandedTo(window->minimumSize()));
    window->resize(size);
    const QPoint centre = over && over->isVisible() ? over->frameGeometry().center() : free.center();
    QRect placed(QPoint(0, 0), size + frame);
    placed.moveCenter(centre);
    // Inside the free area, the title bar first.
    placed.moveLeft(std::clamp(placed.left(), free.left(), std::max(free.left(), free.right() - placed.width())));
    placed.moveTop(std::clamp(placed.top(), free.top(), std::max(free.top(), free.bottom() - placed.height())));
    window->move(placed.topLeft());
}

namespace {

// Asks for all of its contents' room (a widget of a fixed size has no size
// hint of its own, so its minimum size counts too); the window placement
// then bounds that by the screen.
class FittingScrollArea : public QScrollArea {
public:
    QSize sizeHint() const override
    {
        const QWidget* contents = widget();
        if (!contents)
            return QScrollArea::sizeHint();
        const QSize wanted =
            contents->sizeHint().expandedTo(contents->minimumSizeHint()).expandedTo(contents->minimumSize());
        const int frame = 2 * frameWidth();
        return wanted + QSize(frame, frame);
    }
};

} // namespace

QScrollArea* FitScrolling(QWidget* contents)
{
    auto* area = new FittingScrollArea;
    area->setObjectName(contents->objectName() + QStringLiteral("Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    // The controls inside take the focus, not the area around them.
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setWidget(contents);
    return area;
}
