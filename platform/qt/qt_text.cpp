/*
 * Moves text between byte strings and QString; the Shift_JIS functions go through UTF-8, the form
 * both sides can convert.
 */
#include "platform/qt/qt_text.h"

#include "platform/sjis.h"

QString FromSjis(const std::string& sjis)
{
    return QString::fromStdString(SjisToUtf8(sjis));
}

bool ToSjis(const QString& text, std::string& sjis)
{
    return Utf8ToSjis(text.toStdString(), sjis);
}

std::string ToSjis(const QString& text)
{
    std::string sjis;
    // Drops the result; what cannot be held stays '?'.
    ToSjis(text, sjis);
    return sjis;
}

QString FromUtf8(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

std::string ToUtf8(const QString& text)
{
    return text.toStdString();
}
