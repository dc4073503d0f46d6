/*
 * Builds cell and column text records: the fixed part holds row and column (8 bytes) or column (4
 * bytes), and the wide string follows it.
 */
#include "engine/fileformat/sheetstream/textrecords.h"

namespace quantor {

TZcCellTextRecord::TZcCellTextRecord(quint16 id, quint32 row, quint32 col, const QString& text)
    : TZcDataRecord(id, 8) {
    setU32(0, row);
    setU32(4, col);
    appendWideString(text);
}

TZcColTextRecord::TZcColTextRecord(quint16 id, quint32 col, const QString& text)
    : TZcDataRecord(id, 4) {
    setU32(0, col);
    appendWideString(text);
}

} // namespace quantor
