#include "ui/widgets/ui_fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include <algorithm>

namespace {
const char kDesignFace[] = "ＭＳ Ｐゴシック";
} // namespace

QFont DesignFont(int pixels, bool bold, bool italic)
{
    // One face asked for by name, the first installed of the design's own
    // and its stand-ins. A face that is not installed, or a second family
    // in the request, makes Qt sort fontconfig's whole fallback list for
    // every style and script the window uses, which was most of its
    // start-up beyond an empty window's. A missing glyph still falls back.
    static const QString family = [] {
        const QString design = QString::fromUtf8(kDesignFace);
        // Other fonts that name the design face still find IPA P Gothic.
        QFont::insertSubstitutions(design, {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
        const QStringList installed = QFontDatabase::families();
        for (const QString& face : {design, QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")})
            if (installed.contains(face))
                return face;
        return design;
    }();
    QFont font(family);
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
