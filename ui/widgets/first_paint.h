#pragma once
// Work that may wait until a window shows its first picture, so that it does
// not hold the picture back.

#include <QWidget>

#include <functional>

// Runs `action` once, from the event loop, right after `widget` has painted
// for the first time (its first picture is on the screen). Nothing runs when
// the widget is destroyed before it paints.
void AfterFirstPaint(QWidget* widget, std::function<void()> action);
