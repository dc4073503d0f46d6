#pragma once

#include "engine/fileformat/sheetstream/tzcdatarecord.h"
#include "engine/sheet/pagesetup.h"

namespace quantor {

// The worksheet records of layout and page setup: the sheet's default style,
// its dimensions and note, the page layout, column runs, rows, merged ranges
// and the frozen pane. Rows and columns in these records are u16 values
// (the dimensions record holds rows as u32).

// u16 style index of the sheet's default style.
class TZcSheetXFRecord : public TZcDataRecord {
public:
    static constexpr quint16 Id = 0x2031;
    explicit TZcSheetXFRecord(quint16 styleIndex);
    explicit TZcSheetXFRecord(TZcDataRecord r) : TZcDataRecord(std::move(r)) {}
    quint16 styleIndex() const { return u16(0); }
};

// Fixed rows, last row, fixed columns, last column.
class TZcDimensionsRecord : public TZcDataRecord {
public:
    static constexpr quint16 Id = 0x0200;
    TZcDimensionsRecord(quint32 fixedRows, quint32 lastRow, quint16 fixedCols, quint16 lastCol);
    explicit TZcDimensionsRecord(TZcDataRecord r) : TZcDataRecord(std::move(r)) {}
    quint32 fixedRows() const { return u32(0); }
    quint32 lastRow() const { return u32(4); }
    quint16 fixedCols() const { return u16(8); }
    quint16 lastCol() const { return u16(10); }
};

// u32 shared-string index of the sheet note.
class TZcSheetNoteRecord : public TZcDataRecord {
public:
    static constexpr quint16 Id = 0x2028;
    explicit TZcSheetNoteRecord(quint32 stringIndex);
    explicit TZcSheetNoteRecord(TZcDataRecord r) : TZcDataRecord(std::move(r)) {}
    quint32 stringIndex() const { return u32(0); }
};

// Six margins in millimetres and the centring bits.
class TZcPageMarginRecord : public TZcDataRecord {
public:
    static constexpr quint16 Id = 0x2005;
    explicit TZcPageMarginRecord(const PageMargins& m);
    explicit TZcPageMarginRecord(TZcDataRecord r) : TZcDataRecord(std::move(r)) {}
    PageMargins margins() const;
};

// One report title; its style index carries the alignment and the font.
class TZcReportTitleRecord : public TZcDataRecord {
public:
    static constexpr quint16 Id = 0x2006;
    TZcReportTitleRecord(quint16 styleIndex, const ReportTitle& title);
    explicit TZcReportTitleRecord(TZcDataRecord r) : TZcDataRecord(std::move(r)) {}
    quint16 styleIndex() const { return u16(0); }
    quint32 height() const { return u32(2); }
    bool printOnAllPages() const { return u8(6) == 1; }
    QString caption() const { return wideString(7); }
};

// One item of the page header or footer; the two share this layout.
class TZcPageBandRecord : public TZcDataRecord {
public:
    TZcPageBandRecord(quint16 id, quint16 styleIndex, const PageBandItem& item);
    explicit TZcPageBandRecord(TZcDataRecord r) : TZcDataRecord(std::move(r)) {}
    quint16 styleIndex() const { return u16(0); }
    quint32 row() const { return u32(2); }
    quint32 col() const { return u32(6); }
    quint32 height() const { return u32(10); }
    bool printOnAllPages() const { return u8(14) == 1; }
    QString caption() const { return wideString(15); }
};

class TZcPageHeaderRecord : public TZcPageBandRecord {
public:
    static constexpr quint16 Id = 0x2007;
    TZcPageHeaderRecord(quint16 styleIndex, const PageBandItem& item)
        : TZcPageBandRecord(Id, styleIndex, item) {}
    explicit TZcPageHeaderRecord(TZcDataRecord r) : TZcPageBandRecord(std::move(r)) {}
};

class TZcPageFooterRecord : public TZcPageBandRecord {
public:
    static constexpr quint16 Id = 0x2008;
    TZcPageFooterRecord(quint16 styleIndex, const PageBandItem& item)
        : TZcPageBandRecord(Id, styleIndex, item) {}
    explicit TZcPageFooterRecord(TZcDataRecord r) : TZcPageBandRecord(std::move(r)) {}
};

// The print range and the title rows and columns; i32 fields at odd offsets.
class TZcPrintRangeRecord : public TZcDataRecord {
public:
    static constexpr quint16 Id = 0x200A;
    explicit TZcPrintRangeRecord(const PrintRange& range);
    explicit TZcPrintRangeRecord(TZcDataRecord r) : TZcDataRecord(std::move(r)) {}
    PrintRange range() const;
};

// Paper, zoom, first page, orientation and the print switches.
class TZcPageSetupRecord : public TZcDataRecord {
public:
    static constexpr quint16 Id = 0x2009;
    explicit TZcPageSetupRecord(const PageSetup& setup);
    explicit TZcPageSetupRecord(TZcDataRecord r) : TZcDataRecord(std::move(r)) {}
    // Fills the paper and switch fields of `setup`; margins, titles, bands
    // and range are left alone.
    void applyTo(PageSetup& setup) const;
};

// A run of adjacent columns with equal width, style, hidden flag and kind.
class TZcColInfoRecord : public TZcDataRecord {
public:
    static constexpr quint16 Id = 0x007D;
    TZcColInfoRecord(quint16 first, quint16 last, quint16 widthTwips, quint16 styleIndex,
                     bool hidden, quint16 cellKind);
    explicit TZcColInfoRecord(TZcDataRecord r) : TZcDataRecord(std::move(r)) {}
    quint16 first() const { return u16(0); }
    quint16 last() const { return u16(2); }
    quint16 widthTwips() const { return u16(4); }
    quint16 styleIndex() const { return u16(6); }
    bool hidden() const { return u16(8) == 1; }
    quint16 cellKind() const { return u16(10); }
};

// One row: height, style, outline level and flags.
class TZcRowRecord : public TZcDataRecord {
public:
    static constexpr quint16 Id = 0x0208;
    static constexpr quint16 StyleValid = 0x0080;
    TZcRowRecord(quint16 row, quint16 firstCol, quint16 colCount, quint16 heightTwips,
                 quint16 styleIndex, quint16 outline, quint16 flags);
    explicit TZcRowRecord(TZcDataRecord r) : TZcDataRecord(std::move(r)) {}
    quint16 row() const { return u16(0); }
    quint16 heightTwips() const { return u16(6) & 0x7FFF; }
    bool styleValid() const { return u16(12) & StyleValid; }
    quint16 styleIndex() const { return u16(14) & 0x0FFF; }
    quint16 outline() const;
    quint16 flags() const { return u16(18); }
};

// The merged ranges: u16 count, then first row, last row, first column,
// last column of each.
class TZcMergedCellsRecord : public TZcDataRecord {
public:
    static constexpr quint16 Id = 0x00E5;
    struct Range {
        quint16 firstRow, lastRow, firstCol, lastCol;
    };
    explicit TZcMergedCellsRecord(const QList<Range>& ranges = {});
    explicit TZcMergedCellsRecord(TZcDataRecord r) : TZcDataRecord(std::move(r)) {}
    // The ranges that the declared body holds.
    QList<Range> ranges() const;
};

// The first row and column that scroll.
class TZcViewLockRecord : public TZcDataRecord {
public:
    static constexpr quint16 Id = 0x2024;
    TZcViewLockRecord(qint32 frozenRow, qint32 frozenCol);
    explicit TZcViewLockRecord(TZcDataRecord r) : TZcDataRecord(std::move(r)) {}
    qint32 frozenRow() const { return i32(0); }
    qint32 frozenCol() const { return i32(4); }
};

} // namespace quantor
