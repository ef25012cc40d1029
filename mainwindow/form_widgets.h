#pragma once
// Two small widgets the window's layout needs: a label that reports a double
// click, and the panel with a lowered outer and a raised inner bevel.

#include <QFrame>
#include <QLabel>

class TDblClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void DoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class TBevelPanel : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent* event) override;
};
