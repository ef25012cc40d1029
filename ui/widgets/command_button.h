#pragma once
// The push buttons along the bottom of a window (印刷…, PNGで保存…, 閉じる).

class QPushButton;
class QWidget;

// A button named `objectName`, showing `caption` (UTF-8) with `hint` as its
// tooltip; a screen reader hears the caption without its "…". It is never
// the dialog's automatic default, so Return stays with the window's fields.
QPushButton* CommandButton(QWidget* parent, const char* objectName, const char* caption, const char* hint);
