#pragma once
// Small widgets the window's layout needs: a label that reports a double
// click, the panel with a lowered outer and a raised inner bevel, and the
// picture box behind the rows.

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>

// A group box that draws its caption on its top frame line, as the design's
// option groups have it, rather than above the frame, so that the items
// below get the room the design gives them.
class CaptionedGroupBox : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class DoubleClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class BevelPanel : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Shows a loaded picture (a wallpaper) from its top left corner; until one
// is loaded, the table picture, painted straight onto the screen so that no
// image has to be made before the window first appears.
class PagePicture : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    void setPixmap(const QPixmap& picture);
    // Null while the table picture shows.
    const QPixmap& pixmap() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};
