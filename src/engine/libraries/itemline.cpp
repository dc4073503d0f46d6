/*
 * Splits an item line at backslashes, filling code, name and unit in order and discarding pieces
 * after the third.
 */
#include "engine/libraries/itemline.h"

namespace quantor {

ItemLine ItemLine::split(QStringView text) {
    ItemLine line;
    QString* parts[] = {&line.code, &line.name, &line.unit};
    int part = 0;
    for (QStringView piece : text.tokenize(u'\\')) {
        if (part == 3)
            break;
        *parts[part++] = piece.toString();
    }
    return line;
}

} // namespace quantor
