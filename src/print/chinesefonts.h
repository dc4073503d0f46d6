#pragma once

#include <QStringList>

namespace quantor {

// Documents name the Chinese Windows fonts ("宋体", "黑体", "仿宋" …). Where
// those are not installed, installed Chinese fonts stand in for them, the
// same for the window, its reports and the command line, so that text never
// shows as boxes and screen and paper set it alike.
namespace chinesefonts {

// Registers the stand-ins with QFont; idempotent, needs a QGuiApplication.
void installSubstitutes();

// Whether a PDF would give back `family`'s Chinese text as typed. Some fonts
// draw a Kangxi radical and its ideograph (⼯ and 工) with one glyph; the
// PDF writer names each glyph by its lowest code point, so their text copies
// and searches as radicals. Such fonts stand in only after the others.
bool readsBackInPdf(const QString& family);

// The installed Chinese families in the order they stand in, `preferred`
// first (those installed), fonts that read back wrongly last.
QStringList standInOrder(const QStringList& preferred);

} // namespace chinesefonts
} // namespace quantor
