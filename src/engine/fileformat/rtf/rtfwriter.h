#pragma once

#include "engine/fileformat/rtf/styledtext.h"

#include <QByteArray>

namespace quantor {

// Writes styled text as Rich Text Format in code page 936: a font table, a
// colour table, then one \par-ended paragraph after another with the full
// format at the start of every run. Characters outside ASCII are written as
// \uN followed by their GBK bytes for readers without Unicode (a '?' where
// GBK has none). Runs without a family use `defaultFamily`. Cannot fail.
class RtfWriter {
public:
    static QByteArray write(const StyledText& text,
                            const QString& defaultFamily = QStringLiteral("宋体"));
};

} // namespace quantor
