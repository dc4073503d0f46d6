/*
 * Works out the cell header size for each format version and tells cell record identifiers apart
 * from other records. It also builds new cell records in the written layout. The base constructor
 * lays down the 12-byte header, and each subclass then places its value at offset 12.
 */
#include "engine/fileformat/sheetstream/cellrecords.h"

namespace quantor {

qsizetype TZcCellRecord::headerSize() const {
    // For example, version 0x0A00 gives 12 bytes, 0x0750 gives 10 and 0x0600 gives 6.
    if (version() >= 0x0800)
        return 12;
    return version() >= 0x0700 ? 10 : 6;
}

bool TZcCellRecord::isCellRecord(quint16 id) {
    switch (id) {
    case TZcBlankRecord::Id:
    case TZcLabelSSTRecord::Id:
    case TZcNumberRecord::Id:
    case TZcIntegerRecord::Id:
    case TZcBooleanRecord::Id:
    case TZcFormulaRecord::Id:
    // Label and formula records count as cells even though nothing here builds them, so a walk
    // over a worksheet hands them out too.
    case TZcLabelRecord::Id: return true;
    default: return false;
    }
}

TZcCellRecord::TZcCellRecord(quint16 id, quint32 row, quint32 col, quint16 styleIndex,
                             quint16 kind, qsizetype valueSize)
    : TZcDataRecord(id, 12 + valueSize) {
    setAux(WrittenVersion);
    setU32(0, row);
    setU32(4, col);
    setU16(8, styleIndex);
    setU16(10, kind);
}

TZcLabelSSTRecord::TZcLabelSSTRecord(quint32 row, quint32 col, quint16 styleIndex, quint16 kind,
                                     quint32 stringIndex)
    : TZcCellRecord(Id, row, col, styleIndex, kind, 4) {
    setU32(12, stringIndex);
}

TZcNumberRecord::TZcNumberRecord(quint32 row, quint32 col, quint16 styleIndex, quint16 kind,
                                 long double value)
    : TZcCellRecord(Id, row, col, styleIndex, kind, 10) {
    // The value takes 10 bytes, the size of the ext80 form.
    setExt80(12, value);
}

TZcIntegerRecord::TZcIntegerRecord(quint32 row, quint32 col, quint16 styleIndex, quint16 kind,
                                   qint32 value)
    : TZcCellRecord(Id, row, col, styleIndex, kind, 4) {
    setI32(12, value);
}

TZcBooleanRecord::TZcBooleanRecord(quint32 row, quint32 col, quint16 styleIndex, quint16 kind,
                                   bool value)
    : TZcCellRecord(Id, row, col, styleIndex, kind, 1) {
    // The value is stored as 1 or 0, and reading treats any non-zero byte as true.
    setU8(12, value ? 1 : 0);
}

} // namespace quantor
