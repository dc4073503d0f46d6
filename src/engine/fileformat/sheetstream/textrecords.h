#pragma once

#include "engine/fileformat/sheetstream/tzcdatarecord.h"

namespace quantor {

// The text records of a worksheet: texts kept with one cell (note, hint,
// comment, name, bound field name) and with one column (name, note, formula,
// bound field name). Their texts are stored inline, never as shared strings.

// u32 row, u32 column, wide string.
class TZcCellTextRecord : public TZcDataRecord {
public:
    TZcCellTextRecord(quint16 id, quint32 row, quint32 col, const QString& text);
    explicit TZcCellTextRecord(TZcDataRecord r) : TZcDataRecord(std::move(r)) {}
    quint32 row() const { return u32(0); }
    quint32 col() const { return u32(4); }
    QString text() const { return wideString(8); }
};

// The cell note: hidden data the program keeps with a cell.
class TZcTagRecord : public TZcCellTextRecord {
public:
    static constexpr quint16 Id = 0x2002;
    TZcTagRecord(quint32 row, quint32 col, const QString& text)
        : TZcCellTextRecord(Id, row, col, text) {}
    explicit TZcTagRecord(TZcDataRecord r) : TZcCellTextRecord(std::move(r)) {}
};

class TZcHintRecord : public TZcCellTextRecord {
public:
    static constexpr quint16 Id = 0x2003;
    TZcHintRecord(quint32 row, quint32 col, const QString& text)
        : TZcCellTextRecord(Id, row, col, text) {}
    explicit TZcHintRecord(TZcDataRecord r) : TZcCellTextRecord(std::move(r)) {}
};

// The cell comment (批注) the user sees.
class TZcPostilRecord : public TZcCellTextRecord {
public:
    static constexpr quint16 Id = 0x2004;
    TZcPostilRecord(quint32 row, quint32 col, const QString& text)
        : TZcCellTextRecord(Id, row, col, text) {}
    explicit TZcPostilRecord(TZcDataRecord r) : TZcCellTextRecord(std::move(r)) {}
};

class TZcCellNameRecord : public TZcCellTextRecord {
public:
    static constexpr quint16 Id = 0x2010;
    TZcCellNameRecord(quint32 row, quint32 col, const QString& text)
        : TZcCellTextRecord(Id, row, col, text) {}
    explicit TZcCellNameRecord(TZcDataRecord r) : TZcCellTextRecord(std::move(r)) {}
};

class TZcCellFieldNameRecord : public TZcCellTextRecord {
public:
    static constexpr quint16 Id = 0x2027;
    TZcCellFieldNameRecord(quint32 row, quint32 col, const QString& text)
        : TZcCellTextRecord(Id, row, col, text) {}
    explicit TZcCellFieldNameRecord(TZcDataRecord r) : TZcCellTextRecord(std::move(r)) {}
};

// u32 column, wide string.
class TZcColTextRecord : public TZcDataRecord {
public:
    TZcColTextRecord(quint16 id, quint32 col, const QString& text);
    explicit TZcColTextRecord(TZcDataRecord r) : TZcDataRecord(std::move(r)) {}
    quint32 col() const { return u32(0); }
    QString text() const { return wideString(4); }
};

class TZcColNameRecord : public TZcColTextRecord {
public:
    static constexpr quint16 Id = 0x2011;
    TZcColNameRecord(quint32 col, const QString& text) : TZcColTextRecord(Id, col, text) {}
    explicit TZcColNameRecord(TZcDataRecord r) : TZcColTextRecord(std::move(r)) {}
};

class TZcColTagRecord : public TZcColTextRecord {
public:
    static constexpr quint16 Id = 0x2022;
    TZcColTagRecord(quint32 col, const QString& text) : TZcColTextRecord(Id, col, text) {}
    explicit TZcColTagRecord(TZcDataRecord r) : TZcColTextRecord(std::move(r)) {}
};

class TZcColFormulaRecord : public TZcColTextRecord {
public:
    static constexpr quint16 Id = 0x2023;
    TZcColFormulaRecord(quint32 col, const QString& text) : TZcColTextRecord(Id, col, text) {}
    explicit TZcColFormulaRecord(TZcDataRecord r) : TZcColTextRecord(std::move(r)) {}
};

class TZcColFieldNameRecord : public TZcColTextRecord {
public:
    static constexpr quint16 Id = 0x2029;
    TZcColFieldNameRecord(quint32 col, const QString& text) : TZcColTextRecord(Id, col, text) {}
    explicit TZcColFieldNameRecord(TZcDataRecord r) : TZcColTextRecord(std::move(r)) {}
};

// Identifiers of the records that address a cell by row and column and are
// read without ever being written: cell pictures and the data of check-box,
// radio-box, combo-box and multi-check-box cells.
namespace zcunwritten {
inline constexpr quint16 CheckBoxCell = 0x2001, CheckBoxData = 0x200C, RadioBoxData = 0x200D,
                         ComboBoxData = 0x200B, MultiCheckBoxData = 0x2034,
                         CellImageIndex = 0x2030, ShapeImage = 0x2025, ImageShape = 0x2026,
                         Shape = 0x2033, Kept0225 = 0x0225;
}

} // namespace quantor
