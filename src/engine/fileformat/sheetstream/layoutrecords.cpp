/*
 * Lays out the worksheet layout and page-setup records at fixed offsets. For the compound records
 * it maps flag bytes to and from the bool fields of the page structures. The bit constants below
 * are shared by each writer and its reader, so both sides agree on every bit. Page setup and print
 * range read back only the bits they name and mask off any others.
 */
#include "engine/fileformat/sheetstream/layoutrecords.h"

namespace quantor {

namespace {
namespace pageswitch {
constexpr quint16 Portrait = 0x0002, Monochrome = 0x0008, FirstPageSet = 0x0080;
// Switch bits with no bool field of their own pass through furtherSwitches unchanged on both write
// and read. Any bit outside these and the three named ones is dropped.
constexpr quint16 Further = 0x0010 | 0x1000 | 0x2000 | 0x4000;
} // namespace pageswitch
namespace fit {
constexpr quint16 AutoPageHeight = 1, FitToPageWidth = 2, ExtendToPageHeight = 4,
                  GridLines = 8, GridBorders = 16;
}
namespace rangebit {
constexpr quint8 PrintAll = 1, TopTitleInFirstPage = 8, LeftTitleInFirstPage = 16;
}
} // namespace

TZcSheetXFRecord::TZcSheetXFRecord(quint16 styleIndex) : TZcDataRecord(Id, 2) {
    setU16(0, styleIndex);
}

TZcDimensionsRecord::TZcDimensionsRecord(quint32 fixedRows, quint32 lastRow, quint16 fixedCols,
                                         quint16 lastCol)
    : TZcDataRecord(Id, 14) {
    setU32(0, fixedRows);
    setU32(4, lastRow);
    setU16(8, fixedCols);
    setU16(10, lastCol);
}

TZcSheetNoteRecord::TZcSheetNoteRecord(quint32 stringIndex) : TZcDataRecord(Id, 4) {
    setU32(0, stringIndex);
}

TZcPageMarginRecord::TZcPageMarginRecord(const PageMargins& m) : TZcDataRecord(Id, 49) {
    setF64(0, m.top);
    setF64(8, m.bottom);
    setF64(16, m.left);
    setF64(24, m.right);
    setF64(32, m.header);
    setF64(40, m.footer);
    // Bit 0 holds horizontal centring and bit 1 vertical; margins() tests the same two bits.
    setU8(48, quint8((m.centerHorizontally ? 1 : 0) | (m.centerVertically ? 2 : 0)));
}

PageMargins TZcPageMarginRecord::margins() const {
    PageMargins m;
    m.top = f64(0);
    m.bottom = f64(8);
    m.left = f64(16);
    m.right = f64(24);
    m.header = f64(32);
    m.footer = f64(40);
    m.centerHorizontally = u8(48) & 1;
    m.centerVertically = u8(48) & 2;
    return m;
}

TZcReportTitleRecord::TZcReportTitleRecord(quint16 styleIndex, const ReportTitle& title)
    : TZcDataRecord(Id, 7) {
    setU16(0, styleIndex);
    setU32(2, title.height);
    setU8(6, title.printOnAllPages ? 1 : 0);
    // The caption follows the 7 fixed bytes, which is where caption() reads it with wideString(7).
    appendWideString(title.caption);
}

// The record identifier comes from the caller, so headers and footers share this one body layout.
TZcPageBandRecord::TZcPageBandRecord(quint16 id, quint16 styleIndex, const PageBandItem& item)
    : TZcDataRecord(id, 15) {
    setU16(0, styleIndex);
    setU32(2, item.row);
    setU32(6, item.col);
    setU32(10, item.height);
    setU8(14, item.printOnAllPages ? 1 : 0);
    appendWideString(item.caption);
}

TZcPrintRangeRecord::TZcPrintRangeRecord(const PrintRange& r) : TZcDataRecord(Id, 49) {
    setU8(0, quint8((r.printAll ? rangebit::PrintAll : 0) |
                    (r.topTitleRowInFirstPage ? rangebit::TopTitleInFirstPage : 0) |
                    (r.leftTitleColInFirstPage ? rangebit::LeftTitleInFirstPage : 0)));
    // The twelve i32 fields follow the flag byte at offsets 1, 5, …, 45, giving 1 + 12 × 4 = 49
    // bytes. range() walks the same list in the same order, so the two lists must change together.
    const qint32 fields[] = {r.topRow,           r.rowCount,           r.leftCol,
                             r.colCount,         r.topTitleRow,        r.topTitleRowCount,
                             r.leftTitleCol,     r.leftTitleColCount,  r.bottomTitleRow,
                             r.bottomTitleRowCount, r.rightTitleCol,   r.rightTitleColCount};
    for (int i = 0; i < 12; ++i)
        setI32(1 + 4 * i, fields[i]);
}

PrintRange TZcPrintRangeRecord::range() const {
    PrintRange r;
    const quint8 bits = u8(0);
    r.printAll = bits & rangebit::PrintAll;
    r.topTitleRowInFirstPage = bits & rangebit::TopTitleInFirstPage;
    r.leftTitleColInFirstPage = bits & rangebit::LeftTitleInFirstPage;
    qint32* fields[] = {&r.topRow,           &r.rowCount,           &r.leftCol,
                        &r.colCount,         &r.topTitleRow,        &r.topTitleRowCount,
                        &r.leftTitleCol,     &r.leftTitleColCount,  &r.bottomTitleRow,
                        &r.bottomTitleRowCount, &r.rightTitleCol,   &r.rightTitleColCount};
    for (int i = 0; i < 12; ++i)
        *fields[i] = i32(1 + 4 * i);
    return r;
}

TZcPageSetupRecord::TZcPageSetupRecord(const PageSetup& s) : TZcDataRecord(Id, 42) {
    setU16(0, s.paperSize);
    setU16(2, s.zoom);
    setI32(4, s.firstPageNumber);
    // Incoming bits for orientation, monochrome or first page are masked off here and set again
    // only from their own fields.
    quint16 switches = s.furtherSwitches & pageswitch::Further;
    if (s.portrait)
        switches |= pageswitch::Portrait;
    if (s.monochrome)
        switches |= pageswitch::Monochrome;
    // FirstPageSet is raised only when the first page number is not 1. applyTo reads offset 4 only
    // when this bit is set and otherwise takes 1, so a first page of 1 round-trips without the
    // flag.
    if (s.firstPageNumber != 1)
        switches |= pageswitch::FirstPageSet;
    setU16(12, switches);
    setU16(14, quint16((s.autoPageHeight ? fit::AutoPageHeight : 0) |
                       (s.fitGridToPageWidth ? fit::FitToPageWidth : 0) |
                       (s.extendGridToPageHeight ? fit::ExtendToPageHeight : 0) |
                       (s.printGridLines ? fit::GridLines : 0) |
                       (s.printGridBorders ? fit::GridBorders : 0)));
    setF64(16, s.paperWidthMM);
    setF64(24, s.paperHeightMM);
    setI32(32, s.pageRowCount);
    setI32(36, s.pageColCount);
    setU16(40, s.gridLineTwips);
}

void TZcPageSetupRecord::applyTo(PageSetup& s) const {
    const quint16 switches = u16(12);
    s.portrait = switches & pageswitch::Portrait;
    s.monochrome = switches & pageswitch::Monochrome;
    s.zoom = u16(2);
    s.firstPageNumber = (switches & pageswitch::FirstPageSet) ? i32(4) : 1;
    s.furtherSwitches = switches & pageswitch::Further;
    s.paperSize = u16(0);
    s.paperWidthMM = f64(16);
    s.paperHeightMM = f64(24);
    s.pageRowCount = i32(32);
    s.pageColCount = i32(36);
    s.gridLineTwips = u16(40);
    const quint16 f = u16(14);
    s.autoPageHeight = f & fit::AutoPageHeight;
    s.fitGridToPageWidth = f & fit::FitToPageWidth;
    s.extendGridToPageHeight = f & fit::ExtendToPageHeight;
    s.printGridLines = f & fit::GridLines;
    s.printGridBorders = f & fit::GridBorders;
}

TZcColInfoRecord::TZcColInfoRecord(quint16 first, quint16 last, quint16 widthTwips,
                                   quint16 styleIndex, bool hidden, quint16 cellKind)
    : TZcDataRecord(Id, 12) {
    setU16(0, first);
    setU16(2, last);
    setU16(4, widthTwips);
    setU16(6, styleIndex);
    setU16(8, hidden ? 1 : 0);
    setU16(10, cellKind);
}

TZcRowRecord::TZcRowRecord(quint16 row, quint16 firstCol, quint16 colCount, quint16 heightTwips,
                           quint16 styleIndex, quint16 outline, quint16 flags)
    : TZcDataRecord(Id, 20) {
    setU16(0, row);
    setU16(2, firstCol);
    setU16(4, colCount);
    // The top bit of the height is cleared; heightTwips() masks it the same way on reading.
    setU16(6, heightTwips & 0x7FFF);
    // Every written row carries 0x0100 together with StyleValid at offset 12, so styleValid() is
    // true for each row this constructor builds.
    setU16(12, 0x0100 | StyleValid);
    setU16(14, styleIndex);
    setU16(16, outline);
    setU16(18, flags);
}

quint16 TZcRowRecord::outline() const {
    const quint16 level = u16(16);
    // A stored level of 0xFFFF reads as outline 0.
    return level == 0xFFFF ? 0 : level;
}

TZcMergedCellsRecord::TZcMergedCellsRecord(const QList<Range>& ranges)
    : TZcDataRecord(Id, 2 + 8 * ranges.size()) {
    setU16(0, quint16(ranges.size()));
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        const Range& r = ranges[i];
        setU16(2 + 8 * i, r.firstRow);
        setU16(4 + 8 * i, r.lastRow);
        setU16(6 + 8 * i, r.firstCol);
        setU16(8 + 8 * i, r.lastCol);
    }
}

QList<TZcMergedCellsRecord::Range> TZcMergedCellsRecord::ranges() const {
    QList<Range> out;
    // The stored count is capped by the whole 8-byte entries the declared length holds. A length
    // of 26 with a stored count of 5 yields (26 − 2) / 8 = 3 ranges. A length below 10 yields
    // none, since the division truncates toward zero.
    const qsizetype n = std::min<qsizetype>(u16(0), (qsizetype(length()) - 2) / 8);
    for (qsizetype i = 0; i < n; ++i)
        out.append({u16(2 + 8 * i), u16(4 + 8 * i), u16(6 + 8 * i), u16(8 + 8 * i)});
    return out;
}

TZcViewLockRecord::TZcViewLockRecord(qint32 frozenRow, qint32 frozenCol) : TZcDataRecord(Id, 8) {
    setI32(0, frozenRow);
    setI32(4, frozenCol);
}

} // namespace quantor
