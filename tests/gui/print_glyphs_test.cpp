// The printer canvas draws a report's line as the glyphs its font maps the
// characters to: the same picture QPainter::drawText makes of it, and
// drawText itself for text that needs Qt's text layout.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QString>

#include "platform/qt/qt_printer_canvas.h"

namespace {

// The baseline at y = 44 leaves 16 of the 60 pixel rows of Blank() for strokes that reach below
// it.
constexpr int kPixelSize = 40;
const QPointF kBaseline(4, 44);

QImage Blank()
{
    QImage image(1400, 60, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels. The tests compare whole pictures, so without this
    // fill two equal drawings could differ.
    image.fill(Qt::white);
    return image;
}

class PrintGlyphs : public ::testing::Test {
protected:
    // The font is resolved against a picture like the ones drawn on later, and the raw font is
    // taken from that same font, so both ways of drawing use one face and size. An invalid raw
    // font fails here, before the test body runs.
    void SetUp() override
    {
        QImage probe = Blank();
        m_font = FixedPitchReportFont(QString::fromUtf8("ＭＳ ゴシック"), kPixelSize, &probe);
        m_glyphs = QRawFont::fromFont(m_font);
        ASSERT_TRUE(m_glyphs.isValid());
    }

    QImage ByDrawText(const QString& text) const
    {
        QImage image = Blank();
        QPainter painter(&image);
        painter.setFont(m_font);
        painter.setPen(Qt::black);
        painter.drawText(kBaseline, text);
        return image;
    }

    QFont m_font;
    QRawFont m_glyphs;
};

TEST_F(PrintGlyphs, TheSamePictureAsDrawText)
{
    struct Row {
        const char* name;
        const char* text;
    };
    const Row rows[] = {
        {"ascii_amounts", "  1,000     -120 \\ 0"},  {"kana_and_kanji", "2001年 8月の計算書"},
        {"half_width_katakana", "ﾊﾝｶｸ ｶﾞｷﾞﾟ"},       {"latin_beside_kanji", "Total合計 123 円"},
        {"full_width_symbols", "①Ⅱ㈱～＼￥【】±×÷"}, {"ideographic_space", "おかし　本"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString text = QString::fromUtf8(row.text);
        QImage image = Blank();
        {
            // The inner block ends the painter before the picture is compared.
            QPainter painter(&image);
            painter.setFont(m_font);
            painter.setPen(Qt::black);
            ASSERT_TRUE(DrawMappedGlyphs(painter, kBaseline, text, m_glyphs));
        }
        EXPECT_TRUE(image == ByDrawText(text));
        // Two blank pictures are equal as well, so the comparison above proves nothing without
        // this check.
        EXPECT_FALSE(image == Blank()) << "something was drawn";
    }
}

TEST_F(PrintGlyphs, TextThatNeedsTheLayoutIsLeftToDrawText)
{
    struct Row {
        const char* name;
        QString text;
    };
    const Row rows[] = {
        {"empty", QString()},
        {"tab", QString::fromUtf8("タブ\tのあと")},
        {"combining_mark", QString::fromUtf8("か") + QChar(0x3099)},
        {"soft_hyphen", QString::fromUtf8("ab") + QChar(0x00AD) + QString::fromUtf8("cd")},
        {"right_to_left", QString(QChar(0x05D0))},
        {"private_use", QString(QChar(0xE000))},
        {"no_glyph_in_the_font", QString::fromUtf8("ก")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QImage image = Blank();
        {
            // The pen stays at QPainter's default black, so a stray glyph would show on the white
            // picture. The refusal has to come before the first glyph: in "soft_hyphen" the
            // letters "ab" can be mapped, and drawing them first would leave ink behind for
            // drawText to draw over.
            QPainter painter(&image);
            painter.setFont(m_font);
            EXPECT_FALSE(DrawMappedGlyphs(painter, kBaseline, row.text, m_glyphs));
        }
        EXPECT_TRUE(image == Blank()) << "nothing was drawn";
    }
}

} // namespace
