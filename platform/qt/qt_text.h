#pragma once
// Shift_JIS bytes to and from QString for the widgets; the only conversion
// point between the core's byte strings and the screen.

#include <QString>
#include <string>

QString FromSjis(const std::string& sjis);
// False when some character cannot be held in Shift_JIS (it became '?').
bool ToSjis(const QString& text, std::string& sjis);
std::string ToSjis(const QString& text);

// UTF-8 (paths, messages written in the source) to QString and back.
QString FromUtf8(const std::string& utf8);
std::string ToUtf8(const QString& text);
