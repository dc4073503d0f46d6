#pragma once

#include "engine/fileformat/sheetstream/tzcdatarecord.h"

namespace quantor {

// The cell records of a worksheet. Each starts with the cell header, whose
// form depends on the worksheet's format version:
//   0x0800 and up: u32 row, u32 column, u16 style index, u16 cell kind (12 bytes)
//   0x0700-0x07FF: u32 row, u32 column, u16 style index (10 bytes)
//   below 0x0700:  u16 row, u16 column, u16 style index (6 bytes)
// The value follows the header. The writer always writes the 12-byte header.
class TZcCellRecord : public TZcDataRecord {
public:
    static constexpr quint16 WrittenVersion = 0x0A00;

    // A record read from a worksheet of format `version`.
    TZcCellRecord(TZcDataRecord r, quint16 version) : TZcDataRecord(std::move(r)) {
        setAux(version);
    }

    quint16 version() const { return aux(); }
    qsizetype headerSize() const;
    quint32 row() const { return version() >= 0x0700 ? u32(0) : u16(0); }
    quint32 col() const { return version() >= 0x0700 ? u32(4) : u16(2); }
    quint16 styleIndex() const { return version() >= 0x0700 ? u16(8) : u16(4); }
    quint16 cellKind() const { return version() >= 0x0800 ? u16(10) : 0; }

    // True for the identifiers of the cell records.
    static bool isCellRecord(quint16 id);

protected:
    TZcCellRecord(quint16 id, quint32 row, quint32 col, quint16 styleIndex, quint16 kind,
                  qsizetype valueSize);
    qsizetype valueAt() const { return headerSize(); }
};

// A cell without a value.
class TZcBlankRecord : public TZcCellRecord {
public:
    static constexpr quint16 Id = 0x0201;
    TZcBlankRecord(quint32 row, quint32 col, quint16 styleIndex, quint16 kind)
        : TZcCellRecord(Id, row, col, styleIndex, kind, 0) {}
};

// A cell with a text, by its shared-string index.
class TZcLabelSSTRecord : public TZcCellRecord {
public:
    static constexpr quint16 Id = 0x00FD;
    TZcLabelSSTRecord(quint32 row, quint32 col, quint16 styleIndex, quint16 kind,
                      quint32 stringIndex);
    explicit TZcLabelSSTRecord(const TZcCellRecord& r) : TZcCellRecord(r) {}
    quint32 stringIndex() const { return u32(valueAt()); }
};

// A cell with an ext80 number.
class TZcNumberRecord : public TZcCellRecord {
public:
    static constexpr quint16 Id = 0x0203;
    TZcNumberRecord(quint32 row, quint32 col, quint16 styleIndex, quint16 kind, long double value);
    explicit TZcNumberRecord(const TZcCellRecord& r) : TZcCellRecord(r) {}
    long double value() const { return ext80(valueAt()); }
};

// A cell with an i32.
class TZcIntegerRecord : public TZcCellRecord {
public:
    static constexpr quint16 Id = 0x0002;
    TZcIntegerRecord(quint32 row, quint32 col, quint16 styleIndex, quint16 kind, qint32 value);
    explicit TZcIntegerRecord(const TZcCellRecord& r) : TZcCellRecord(r) {}
    qint32 value() const { return i32(valueAt()); }
};

// A cell with a true/false value (u8, non-zero is true).
class TZcBooleanRecord : public TZcCellRecord {
public:
    static constexpr quint16 Id = 0x2032;
    TZcBooleanRecord(quint32 row, quint32 col, quint16 styleIndex, quint16 kind, bool value);
    explicit TZcBooleanRecord(const TZcCellRecord& r) : TZcCellRecord(r) {}
    bool value() const { return u8(valueAt()) != 0; }
};

// A cell with a sheet formula and its last result: u16 result kind, 10 bytes
// of result, wide string with the formula.
class TZcFormulaRecord : public TZcCellRecord {
public:
    static constexpr quint16 Id = 0x0006;
    enum ResultKind : quint16 { Number = 1, Text = 2, Boolean = 3 };
    explicit TZcFormulaRecord(const TZcCellRecord& r) : TZcCellRecord(r) {}
    quint16 resultKind() const { return u16(valueAt()); }
    long double numberResult() const { return ext80(valueAt() + 2); }
    quint32 textResult() const { return u32(valueAt() + 2); }
    bool booleanResult() const { return u8(valueAt() + 2) != 0; }
    QString formula() const { return wideString(valueAt() + 12); }
};

// Read only: a cell with its text inline.
class TZcLabelRecord : public TZcCellRecord {
public:
    static constexpr quint16 Id = 0x0204;
    explicit TZcLabelRecord(const TZcCellRecord& r) : TZcCellRecord(r) {}
    QString text() const { return wideString(valueAt()); }
};

} // namespace quantor
