#include "ui/widgets/ui_fonts.h"

#include <QFontMetrics>
#include <QStringList>

#include <algorithm>

namespace {
const char kDesignFace[] = "ＭＳ Ｐゴシック";
} // namespace

QFont DesignFont(int pixels, bool bold, bool italic)
{
    static const bool mapped = [] {
        QFont::insertSubstitutions(QString::fromUtf8(kDesignFace), {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
        return true;
    }();
    (void)mapped;
    QFont font(QString::fromUtf8(kDesignFace));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QFont FontFitting(const QFont& base, const QString& text, int width)
{
    QFont font = base;
    const int natural = QFontMetrics(base).horizontalAdvance(text);
    if (natural <= width || natural == 0)
        return font;
    int stretch = std::max(50, width * 100 / natural);
    font.setStretch(stretch);
    while (stretch > 50 && QFontMetrics(font).horizontalAdvance(text) > width)
        font.setStretch(--stretch);
    return font;
}
