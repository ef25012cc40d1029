#include "ui/widgets/first_paint.h"

#include <QEvent>
#include <QTimer>

#include <utility>

namespace {

class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget* widget, std::function<void()> action)
        : QObject(widget), m_widget(widget), m_action(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint) {
            m_widget->removeEventFilter(this);
            // The paint event is on its way to the widget: the action runs at
            // the next turn of the loop, once the picture is flushed.
            QTimer::singleShot(0, m_widget, std::move(m_action));
            deleteLater();
        }
        return false;
    }

private:
    QWidget* m_widget;
    std::function<void()> m_action;
};

} // namespace

void AfterFirstPaint(QWidget* widget, std::function<void()> action)
{
    new FirstPaintWatch(widget, std::move(action));
}
