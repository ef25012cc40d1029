#pragma once
// The window's typeface. The design uses "ＭＳ Ｐゴシック", which Linux does
// not have; it is mapped to IPA P Gothic, which like it draws the byte 0x5C
// (U+005C) as a half-width yen sign.

#include <QFont>

// The design face at a size in pixels.
QFont DesignFont(int pixels, bool bold = false, bool italic = false);

// `base`, narrowed (never below half its width) when `text` would not fit
// into `width` pixels: long amounts stay whole in their fixed-size fields.
QFont FontFitting(const QFont& base, const QString& text, int width);
