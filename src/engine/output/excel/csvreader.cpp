/*
 * Parses CSV text one character at a time with a quoted flag, placing each field into a
 * WorksheetTable at its line and position.
 */
#include "engine/output/excel/csvreader.h"

#include "engine/fileformat/utf8orgbk.h"

namespace quantor {

WorksheetTable readCsv(QByteArrayView bytes) {
    const QString text = decodeUtf8OrGbk(bytes);
    WorksheetTable table;
    int row = 0, col = 0;
    QString field;
    bool quoted = false, lineHasText = false;
    auto endField = [&] {
        if (!field.isEmpty())
            table.setText(row, col, field);
        field.clear();
        ++col;
    };
    auto endLine = [&] {
        endField();
        // A line counts as a row when it held text or a comma; blank lines still advance the row,
        // so later lines keep their positions, but trailing blank lines add no rows.
        if (lineHasText || col > 1)
            table.extend(row + 1, 0);
        ++row;
        col = 0;
        lineHasText = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    // After the closing quote further characters keep adding to the same field, so
                    // "ab"c reads as abc.
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == u'"') {
            quoted = true;
            lineHasText = true;
        } else if (c == u',') {
            endField();
        } else if (c == u'\n') {
            endLine();
        } else if (c == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                continue;
            endLine();
        } else {
            field += c;
            lineHasText = true;
        }
    }
    if (lineHasText || col > 0)
        endLine();
    return table;
}

} // namespace quantor
