/*
 * Converts a sheet into the in-memory workbook of a sheet stream and back again. On save,
 * fromSheet resets the book, adds the default style as style 0 and runs a Builder. The Builder
 * walks the sheet row by row to fill the worksheet records and the shared fonts, styles and
 * strings, then stays as the source of the cell records and walks the sheet again, in the same
 * order, when the stream is written. On load, read parses the bytes into the book, and applyTo
 * puts one worksheet into a sheet: size, default style, columns, rows, cells, merged ranges, cell
 * and column texts, page setup and freeze. Style records become sheet styles through styleFor and
 * styleIdFor, whose caches are cleared for each applied worksheet.
 */
#include "engine/fileformat/sheetstream/sheetstream.h"

#include "engine/app/messages.h"
#include "engine/fileformat/filemessages.h"
#include "engine/fileformat/sheetstream/recordreader.h"
#include "engine/fileformat/sheetstream/recordwriter.h"
#include "engine/sheet/numberformat.h"
#include "engine/sheet/numberformatregistry.h"
#include "engine/sheet/sheet.h"

#include <QtEndian>

#include <algorithm>
#include <memory>
#include <vector>

namespace quantor {

namespace {

// Styles compared as the format sees them: without the font and its colour,
// which the font index and the colour field carry.
bool sameLook(const CellStyle& a, const CellStyle& b) {
    return a.numberFormat == b.numberFormat && a.borderColours == b.borderColours &&
           a.borderLines == b.borderLines && a.hAlign == b.hAlign && a.vAlign == b.vAlign &&
           a.options == b.options && a.extra == b.extra && a.background == b.background &&
           a.setMask == b.setMask && a.imageAlign == b.imageAlign;
}

// Clamps to the 16-bit range instead of wrapping: -1 gives 0 and 70000 gives 65535.
quint16 toU16(qint64 v) { return quint16(std::clamp<qint64>(v, 0, 0xFFFF)); }

constexpr qint64 U16Limit = 0xFFFF;

// Fills one worksheet and the globals from a sheet, in the order that fixes
// the order of fonts, styles and shared strings. It then stays as the source
// of the worksheet's cell records, which it writes from the sheet again
// when the stream is written: the sheet must not change in between.
class Builder final : public CellRecordSource {
public:
    // Without includeFixed the walk starts after the fixed rows and columns, but the dimensions
    // record still stores the sheet's fixed counts.
    Builder(const Sheet& sheet, TZcWorkbookGlobals& g, TZcWorkSheet& ws, int ppi,
            bool includeFixed)
        : m_sheet(sheet), m_g(g), m_ws(ws), m_ppi(ppi),
          m_firstRow(includeFixed ? 0 : sheet.fixedRows()),
          m_firstCol(includeFixed ? 0 : sheet.fixedColumns()) {}

    // The order of the calls sets the order of the globals. The sheet note is the first string the
    // build adds, the sheet font is the first font it adds, and the sheet's style comes right
    // after style 0 added by fromSheet.
    void build() {
        const int rows = m_sheet.rowCount();
        const int cols = m_sheet.columnCount();
        // An empty sheet has last row and column -1, stored as all ones.
        m_ws.dimensions.emplace(quint32(m_sheet.fixedRows()), quint32(rows - 1),
                                toU16(m_sheet.fixedColumns()),
                                cols == 0 ? quint16(0xFFFF) : toU16(cols - 1));
        m_ws.sheetNote.emplace(m_g.strings.findOrAdd(m_sheet.sheetNote()));
        const quint16 sheetFont = fontOf(m_sheet.font());
        m_ws.sheetXF.emplace(
            m_g.addStyle(m_sheet.style(m_sheet.defaultStyle()), sheetFont, m_sheet.fontColour()));

        // Sized to the sheet's style count so lookOf rarely grows it; recordOf treats any id past
        // its end as a cell with no record.
        m_looks.resize(size_t(m_sheet.styleCount()));
        // labelCells walks the sheet once more only to count text cells, so m_labels is not
        // reallocated during the main walk.
        m_labels.reserve(labelCells());
        // Only rows 0..65535 get a row record, so at most 65536 are reserved; for example 100 rows
        // with 2 fixed rows left out reserve 98.
        m_ws.rows.reserve(size_t(std::clamp<qint64>(qint64(rows) - m_firstRow, 0, U16Limit + 1)));
        for (int r = m_firstRow; r < rows; ++r) {
            // A row past 65535 gets no row record, but its cells are still visited below.
            if (r <= U16Limit)
                addRow(r);
            for (int c = m_firstCol; c < cols; ++c) {
                const Cell* cell = m_sheet.cell(c, r);
                if (!cell)
                    break; // no cell object in this row at all
                // A cell with no text, no extra, style 0 and kind 0 is skipped here, and
                // writeCells skips it by the same test; the two walks must agree so that the label
                // indices in m_labels line up.
                if (!cell->text.isEmpty() || cell->hasExtra || cell->style != 0 || cell->kind != 0) {
                    const CellKind kind = addCell(c, r, *cell);
                    // The count and the byte total are handed to the cell block in fromSheet, so
                    // its size is known before any cell is written.
                    m_cellCount += kind != CellKind::None;
                    m_cellBytes += kind == CellKind::Label   ? LabelSize
                                   : kind == CellKind::Blank ? BlankSize
                                                             : 0;
                }
            }
        }
        addMerged();
        addColumns();
        for (const NamedCell& n : m_sheet.namedCells())
            m_ws.cellNames.emplace_back(quint32(n.row), quint32(n.col), n.text);
        for (const NamedCell& n : m_sheet.fieldCells())
            m_ws.cellFieldNames.emplace_back(quint32(n.row), quint32(n.col), n.text);
        addPageSetup();
        if (m_sheet.isFrozen())
            m_ws.viewLock.emplace(m_sheet.frozenRow(), m_sheet.frozenColumn());
        addColInfos();
    }

private:
    enum class CellKind { None, Blank, Label };
    // Each record is a 4-byte header (id and body length) plus a 12-byte body for a blank cell or
    // a 16-byte body for a label, where the extra 4 bytes hold the shared-string index.
    static constexpr qsizetype BlankSize = 4 + 12, LabelSize = 4 + 16;

    // Per-style cache filled on first use by lookOf; styleIndex stays -1 until a cell that gets a
    // record needs the style.
    struct Look {
        bool known = false;
        quint16 font = 0;
        Colour colour = colours::WindowText;
        bool isDefault = true;
        int styleIndex = -1;
    };
    // Index 0 marks a slot not yet used: label texts are never empty, so findOrAdd never returns 0
    // for them.
    struct LastText {
        QString text;
        quint32 index = 0;
    };
    // The column attributes of one non-plain column, merged into runs by addColInfos.
    struct ColumnEntry {
        int col;
        quint16 width, style;
        bool hidden;
        quint16 kind;
    };

    // Uses the same break on a missing cell as build, so the count matches the cells the main walk
    // can reach.
    size_t labelCells() const {
        size_t n = 0;
        for (int r = m_firstRow; r < m_sheet.rowCount(); ++r)
            for (int c = m_firstCol; c < m_sheet.columnCount(); ++c) {
                const Cell* cell = m_sheet.cell(c, r);
                if (!cell)
                    break;
                n += !cell->text.isEmpty();
            }
        return n;
    }

    // A font that names no face is the sheet's own font.
    quint16 fontOf(const FontSpec& f) {
        return m_g.addFont(TZcFontRecord(f.isSet() ? f : m_sheet.font()));
    }

    // Id 0, or a style whose look (without the font and its colour) equals the sheet's default
    // style or a default-built CellStyle, counts as default.
    bool isDefaultStyle(StyleId id) const {
        if (id == 0)
            return true;
        const CellStyle& s = m_sheet.style(id);
        return sameLook(s, m_sheet.style(m_sheet.defaultStyle())) || sameLook(s, CellStyle{});
    }

    // The font colour a style carries; without an own style, the default
    // text colour, which gives the default style record.
    Colour colourOf(StyleId id) const { return m_sheet.style(id).fontColour; }

    // Fills the entry on first use and grows the vector for an id past the sheet's style count.
    Look& lookOf(StyleId id) {
        if (id >= m_looks.size())
            m_looks.resize(size_t(id) + 1);
        Look& l = m_looks[id];
        if (!l.known) {
            l.known = true;
            l.font = fontOf(m_sheet.style(id).font);
            l.colour = colourOf(id);
            l.isDefault = isDefaultStyle(id);
        }
        return l;
    }

    // A default look with font index 0 and the sheet's font colour reuses style 0, the record
    // fromSheet adds first; any other look adds a style record once and caches its index.
    quint16 cellStyleIndex(StyleId id, Look& l) {
        if (l.styleIndex < 0) {
            const bool plain = l.isDefault && l.font == 0 && l.colour == m_sheet.fontColour();
            l.styleIndex = plain ? 0 : m_g.addStyle(m_sheet.style(id), l.font, l.colour);
        }
        return quint16(l.styleIndex);
    }

    // Row styles are cached by id, and their records carry font index 0 and the default text
    // colour whatever the style's own font is.
    void addRow(int r) {
        const StyleId id = m_sheet.rowStyle(r);
        auto it = m_rowStyles.constFind(id);
        if (it == m_rowStyles.constEnd())
            it = m_rowStyles.insert(id, m_g.addStyle(m_sheet.style(id), 0, colours::WindowText));
        // The row height is converted at m_ppi and capped at 0x7FFF twips.
        const int twips = pixelsToTwipsAtMost(m_sheet.rowHeight(r), m_ppi, 0x7FFF);
        m_ws.rows.emplace_back(quint16(r), toU16(m_firstCol), toU16(m_sheet.columnCount()),
                               quint16(twips), it.value(),
                               m_sheet.rowOutline(r), m_sheet.rowFlags(r));
    }

    // The record a cell gets, its style index and its kind, as decided while
    // building; the same cell gives the same answer when written.
    CellKind recordOf(int c, const Cell& cell, quint16& style, quint16& kind) const {
        if (cell.style >= m_looks.size())
            return CellKind::None; // only when the sheet changed after the build
        const Look& look = m_looks[cell.style];
        const quint16 columnKind = m_sheet.column(c).defaultKind;
        // A cell's kind needs no record of its own when it is Normal or equals the column's
        // default kind.
        const bool kindFromColumn = cell.kind == cellkind::Normal || cell.kind == columnKind;
        // A blank cell of the plain look (style index 0) reads back as no
        // cell at all: writing it would only make the next save differ.
        const bool plain = look.isDefault && look.font == 0 &&
                           (look.colour == colours::WindowText || look.colour == m_sheet.fontColour());
        if (cell.text.isEmpty() && plain && kindFromColumn)
            return CellKind::None;
        style = quint16(look.styleIndex);
        // A Normal cell is written with its column's kind: a column of kind 3 gives its Normal
        // cells kind 3.
        kind = cell.kind != cellkind::Normal ? cell.kind : columnKind;
        return cell.text.isEmpty() ? CellKind::Blank : CellKind::Label;
    }

    CellKind addCell(int c, int r, const Cell& cell) {
        // A cell's note, hint and comment are entered even when the cell itself ends up with no
        // record.
        if (cell.hasExtra) {
            const CellExtra extra = m_sheet.extraOf(c, r);
            if (!extra.note.isEmpty())
                m_ws.tags.emplace_back(quint32(r), quint32(c), extra.note);
            if (!extra.hint.isEmpty())
                m_ws.hints.emplace_back(quint32(r), quint32(c), extra.hint);
            if (!extra.comment.isEmpty())
                m_ws.postils.emplace_back(quint32(r), quint32(c), extra.comment);
        }
        Look& look = lookOf(cell.style);
        quint16 style = 0, kind = 0;
        const CellKind record = recordOf(c, cell, style, kind);
        if (record != CellKind::None)
            cellStyleIndex(cell.style, look); // a cell left out adds no style
        if (record == CellKind::Label)
            m_labels.push_back(stringIndex(c, cell.text));
        return record;
    }

public:
    qsizetype cellCount() const { return m_cellCount; }
    qsizetype cellBytes() const { return m_cellBytes; }

    // The cell records, in the order and with the indices of the build.
    void writeCells(RecordWriter& w) const override {
        // Repeats the walk of build with the same skip tests, so the n-th label written gets the
        // n-th entry of m_labels.
        const int rows = m_sheet.rowCount();
        const int cols = m_sheet.columnCount();
        size_t label = 0;
        // One buffer serves every record; a blank record uses only its first 16 bytes.
        uchar b[LabelSize];
        for (int r = m_firstRow; r < rows; ++r) {
            for (int c = m_firstCol; c < cols; ++c) {
                const Cell* cell = m_sheet.cell(c, r);
                if (!cell)
                    break;
                if (cell->text.isEmpty() && !cell->hasExtra && cell->style == 0 && cell->kind == 0)
                    continue;
                quint16 style = 0, kind = 0;
                const CellKind record = recordOf(c, *cell, style, kind);
                if (record == CellKind::None)
                    continue;
                const bool isLabel = record == CellKind::Label;
                // Layout, little-endian: id, body length, row (4 bytes), column (4 bytes), style,
                // kind, then for a label the shared-string index; a label at row 2, column 5 has 2
                // at offset 4 and 5 at offset 8.
                qToLittleEndian<quint16>(isLabel ? TZcLabelSSTRecord::Id : TZcBlankRecord::Id, b);
                qToLittleEndian<quint16>(isLabel ? 16 : 12, b + 2);
                qToLittleEndian<quint32>(quint32(r), b + 4);
                qToLittleEndian<quint32>(quint32(c), b + 8);
                qToLittleEndian<quint16>(style, b + 12);
                qToLittleEndian<quint16>(kind, b + 14);
                if (isLabel)
                    qToLittleEndian<quint32>(label < m_labels.size() ? m_labels[label++] : 0,
                                             b + 16);
                w.writeFramed(QByteArrayView(b, isLabel ? LabelSize : BlankSize));
            }
        }
    }

private:
    // Columns repeat their texts from row to row (units, marks, codes); the
    // text met last in each column is looked up without the table.
    quint32 stringIndex(int c, const QString& text) {
        if (size_t(c) >= m_lastTexts.size())
            m_lastTexts.resize(size_t(c) + 1);
        LastText& last = m_lastTexts[size_t(c)];
        // Repeats in a column skip the table: the texts "kg", "kg", "g" down a column call
        // findOrAdd for the first and the third only.
        if (last.index == 0 || last.text != text)
            last = {text, m_g.strings.findOrAdd(text)};
        return last.index;
    }

    void addMerged() {
        QList<TZcMergedCellsRecord::Range> ranges;
        for (const CellRange& m : m_sheet.mergedRanges()) {
            // A range is kept only when all four coordinates lie in 0..65535.
            const bool fits = m.left >= 0 && m.top >= 0 && m.right >= 0 && m.bottom >= 0 &&
                              m.right <= U16Limit && m.bottom <= U16Limit &&
                              m.left <= U16Limit && m.top <= U16Limit;
            // The list stops growing at 65535 ranges; further ranges are left out.
            if (fits && ranges.size() < U16Limit)
                ranges.append({quint16(m.top), quint16(m.bottom), quint16(m.left),
                               quint16(m.right)});
        }
        m_ws.merged.emplace(ranges);
    }

    void addColumns() {
        // At most 65536 columns are visited, matching the 16-bit column numbers of the column
        // records.
        const int cols = int(std::min<qint64>(m_sheet.columnCount(), U16Limit + 1));
        for (int c = 0; c < cols; ++c) {
            const Column& col = m_sheet.column(c);
            const quint16 font = fontOf(m_sheet.style(col.style).font);
            // A hidden column is always entered, so that hiding survives a
            // save even at the default width.
            const bool plain = col.width == m_sheet.defaultColumnWidth() && font == 0 &&
                               isDefaultStyle(col.style) && col.defaultKind == 0 && !col.hidden;
            if (!plain) {
                const quint16 style =
                    m_g.addStyle(m_sheet.style(col.style), font, colourOf(col.style));
                // The width is converted at m_ppi and capped at 0xFFFF twips.
                m_entries.push_back({c, quint16(pixelsToTwipsAtMost(col.width, m_ppi, 0xFFFF)), style,
                                     col.hidden, col.defaultKind});
            }
            // Column names, notes, formulas and field names are entered whether or not the column
            // itself is plain.
            if (!col.name.isEmpty())
                m_ws.colNames.emplace_back(quint32(c), col.name);
            if (!col.note.isEmpty())
                m_ws.colTags.emplace_back(quint32(c), col.note);
            if (!col.formula.isEmpty())
                m_ws.colFormulas.emplace_back(quint32(c), col.formula);
            if (!col.fieldName.isEmpty())
                m_ws.colFieldNames.emplace_back(quint32(c), col.fieldName);
        }
    }

    void addPageSetup() {
        const PageSetup& ps = m_sheet.pageSetup();
        m_ws.pageMargin.emplace(ps.margins);
        // A title's style is built on a default CellStyle with only its alignment, when not
        // General, set; applyTo reads it back onto CellStyle{} likewise.
        for (const ReportTitle& t : ps.titles) {
            CellStyle s;
            if (t.align != HAlign::General) {
                s.hAlign = t.align;
                s.setMask |= setmask::Alignment;
            }
            // Each title is stored with its own style index, which addStyle gives for the title's
            // font and colour.
            m_ws.reportTitles.emplace_back(m_g.addStyle(s, fontOf(t.font), t.fontColour), t);
        }
        auto bandStyle = [&](const PageBandItem& item) {
            return m_g.addStyle(item.style, fontOf(item.style.font), item.style.fontColour);
        };
        for (const PageBandItem& item : ps.headers)
            m_ws.pageHeaders.emplace_back(bandStyle(item), item);
        for (const PageBandItem& item : ps.footers)
            m_ws.pageFooters.emplace_back(bandStyle(item), item);
        m_ws.printRange.emplace(ps.range);
        m_ws.pageSetup.emplace(ps);
    }

    // One record per run of adjacent columns with equal attributes.
    void addColInfos() {
        // Runs are found only between neighbours in ascending column order.
        std::sort(m_entries.begin(), m_entries.end(),
                  [](const ColumnEntry& a, const ColumnEntry& b) { return a.col < b.col; });
        for (size_t i = 0; i < m_entries.size();) {
            const ColumnEntry& first = m_entries[i];
            size_t j = i + 1;
            // A run grows while the next column is adjacent and equal in width, style, hidden flag
            // and kind: columns 3, 4, 5 alike and then 7 give the runs 3..5 and 7..7.
            while (j < m_entries.size() && m_entries[j].col == m_entries[j - 1].col + 1 &&
                   m_entries[j].width == first.width && m_entries[j].style == first.style &&
                   m_entries[j].hidden == first.hidden && m_entries[j].kind == first.kind)
                ++j;
            m_ws.colInfos.emplace_back(quint16(first.col), quint16(m_entries[j - 1].col),
                                       first.width, first.style, first.hidden, first.kind);
            i = j;
        }
    }

    // The sheet, globals and worksheet are held by reference, and writeCells reads the sheet
    // again, so all three must outlive the write of the stream.
    const Sheet& m_sheet;
    TZcWorkbookGlobals& m_g;
    TZcWorkSheet& m_ws;
    const int m_ppi;
    const int m_firstRow, m_firstCol;
    std::vector<Look> m_looks;
    QHash<StyleId, quint16> m_rowStyles;
    std::vector<ColumnEntry> m_entries;
    std::vector<LastText> m_lastTexts;
    std::vector<quint32> m_labels; // the shared-string index of each text cell
    qsizetype m_cellCount = 0;
    qsizetype m_cellBytes = 0;
};

// The texts a Boolean cell or Boolean formula result becomes on load.
QString booleanText(bool v) { return v ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }

// Numbers become text through the general number pattern.
QString numberText(long double v) { return formatNumber(v, NumberPattern(NumberPattern::General)); }

} // namespace

void SheetStream::fromSheet(const Sheet& sheet, const QString& sheetName, bool includeFixed) {
    // Everything from a previous save or load is dropped, the style caches included, since their
    // keys are indices into the old book.
    m_book = TZcWorkbook{};
    m_applied.clear();
    m_appliedIds.clear();
    m_idsByLook.clear();
    m_book.globals.sheetNames.emplace_back(sheetName);
    // Added before anything else so that index 0 is the default look, which cellStyleIndex and the
    // skipped plain cells rely on.
    m_book.globals.addStyle(CellStyle{}, 0, colours::WindowText); // style 0: the default look
    TZcWorkSheet& ws = m_book.sheets.emplace_back();
    // Shared so the worksheet's cell block can keep the Builder as its record source after this
    // call returns.
    auto builder = std::make_shared<Builder>(sheet, m_book.globals, ws, m_ppi, includeFixed);
    builder->build();
    // The count and byte total from the build let the stream size be known without writing the
    // cells.
    ws.cells.setSource(builder, size_t(builder->cellCount()), builder->cellBytes());
}

void SheetStream::write(QByteArray& out) const { m_book.write(out); }

void SheetStream::write(RecordWriter& writer) const { m_book.write(writer); }

// Sheet names are given to the worksheets even when reading fails, so a part-read book still
// carries them.
SheetReadResult SheetStream::read(QByteArrayView data) {
    m_book = TZcWorkbook{};
    RecordReader reader(data);
    const bool ok = m_book.read(reader);
    const auto& names = m_book.globals.sheetNames;
    for (size_t i = 0; i < names.size() && i < m_book.sheets.size(); ++i)
        m_book.sheets[i].name = names[i].name();
    if (!ok)
        return {false, reader.error()};
    return {};
}

// Index 0 leaves `current` unchanged. The cache is keyed by n alone, so a later call with another
// `current` gets the style built on the first one.
CellStyle SheetStream::styleFor(quint16 n, const CellStyle& current) {
    if (n == 0)
        return current;
    const auto it = m_applied.constFind(n);
    if (it != m_applied.constEnd())
        return it.value();
    const TZcWorkbookGlobals& g = m_book.globals;
    CellStyle s = current;
    const TZcXFRecord* rec = g.style(n);
    // With no record at index n, the result is `current`, and it is cached as such.
    if (rec) {
        for (int i = 0; i < BorderSlots; ++i) {
            s.borderColours[size_t(i)] = rec->borderColour(i);
            s.borderLines[size_t(i)] = rec->borderLine(i);
        }
        s.hAlign = HAlign(rec->hAlign());
        s.vAlign = VAlign(rec->vAlign());
        s.options = rec->options();
        s.extra = rec->extra();
        s.background = rec->background();
        const quint16 format = rec->numberFormat();
        // Built-in formats are taken by index whatever text the stream has.
        s.numberFormat =
            format <= 48 ? format : NumberFormatRegistry::indexOf(g.formatText(format));
        s.fontColour = rec->fontColour();
        bool fontApplied = false;
        // Font index 0 keeps the font of `current`; so does an index with no font record.
        if (rec->fontIndex() != 0) {
            if (const TZcFontRecord* f = g.font(rec->fontIndex())) {
                s.font = f->font();
                fontApplied = true;
            }
        }
        // Image alignment is read from version 0x0900 on, and the font bit is added up to 0x0900
        // when a font was applied, so a 0x0900 stream gets both.
        if (g.version() >= 0x0900)
            s.imageAlign = rec->imageAlign();
        s.setMask = rec->setMask();
        if (g.version() <= 0x0900 && fontApplied)
            s.setMask |= setmask::Font;
    }
    m_applied.insert(n, s);
    return s;
}

// Index 0 keeps `current`; otherwise the record's style goes through styleFor and then through the
// look cache below.
StyleId SheetStream::styleIdFor(Sheet& sheet, quint16 n, StyleId current) {
    if (n == 0)
        return current;
    const auto it = m_appliedIds.constFind(n);
    if (it != m_appliedIds.constEnd())
        return it.value();
    const CellStyle s = styleFor(n, sheet.style(current));
    // Styles the format cannot tell apart (a font left to the sheet and the
    // sheet's font named, bits the record does not keep) become one here, as
    // the first save would merge them: what was read then saves to bytes
    // that read back the same.
    const TZcXFRecord record(s, 0, s.fontColour);
    const TZcFontRecord font(s.font.isSet() ? s.font : sheet.font());
    // The key is the record's body as it would be written with font index 0 and the style's
    // colour, followed by the font record's body, with an unset font replaced by the sheet's font.
    const QByteArray look = record.body().toByteArray() + font.body().toByteArray();
    auto seen = m_idsByLook.constFind(look);
    if (seen == m_idsByLook.constEnd())
        seen = m_idsByLook.insert(look, sheet.internStyle(s));
    m_appliedIds.insert(n, seen.value());
    return seen.value();
}

bool SheetStream::applyTo(Sheet& sheet, int index) {
    if (index < 0 || size_t(index) >= m_book.sheets.size())
        return false;
    const TZcWorkSheet& ws = m_book.sheets[size_t(index)];
    const TZcWorkbookGlobals& g = m_book.globals;
    // The caches hold StyleIds of one sheet, so each applied worksheet starts them afresh.
    m_applied.clear();
    m_appliedIds.clear();
    m_idsByLook.clear();

    if (ws.dimensions) {
        const TZcDimensionsRecord& d = *ws.dimensions;
        // All ones means an empty sheet, as the writer stores it; a last row of 9 gives 10 rows.
        const qint64 rows = d.lastRow() == 0xFFFFFFFFu ? 0 : qint64(d.lastRow()) + 1;
        const qint64 cols = d.lastCol() == 0xFFFF ? 0 : qint64(d.lastCol()) + 1;
        // Both counts are capped at MaxColumns and MaxRows, whatever the record declares.
        sheet.setColumnCount(int(std::min<qint64>(cols, MaxColumns)));
        sheet.setRowCount(int(std::min<qint64>(rows, MaxRows)));
        sheet.setFixedRows(int(std::min<qint64>(d.fixedRows(), MaxRows)));
        sheet.setFixedColumns(int(std::min<qint64>(d.fixedCols(), MaxColumns)));
    }
    const int rowCount = sheet.rowCount();
    const int colCount = sheet.columnCount();
    // Records that point outside the sized sheet are dropped by this test throughout the rest of
    // the method.
    auto validCell = [&](quint32 row, quint32 col) {
        return row < quint32(rowCount) && col < quint32(colCount);
    };

    if (ws.sheetXF) {
        // The sheet's style record is applied onto the sheet's current default style and becomes
        // the new default; its font replaces the sheet's font only when set.
        const CellStyle s = styleFor(ws.sheetXF->styleIndex(), sheet.style(sheet.defaultStyle()));
        sheet.setDefaultStyle(sheet.internStyle(s));
        if (s.font.isSet())
            sheet.setFont(s.font);
        sheet.setFontColour(s.fontColour);
    }
    sheet.setSheetNote(ws.sheetNote ? g.strings.get(ws.sheetNote->stringIndex()) : QString());

    for (const TZcColInfoRecord& ci : ws.colInfos) {
        // The run's end is clipped to the sheet; a run starting past the last column sets nothing.
        const int last = std::min<int>(ci.last(), colCount - 1);
        for (int c = ci.first(); c <= last; ++c) {
            sheet.setColumnWidth(c, twipsToPixels(ci.widthTwips(), m_ppi));
            sheet.setColumnHidden(c, ci.hidden());
            if (ci.styleIndex() != 0)
                sheet.setColumnStyle(c, styleIdFor(sheet, ci.styleIndex(), sheet.columnStyle(c)));
            sheet.setColumnDefaultKind(c, ci.cellKind());
        }
    }

    for (const TZcRowRecord& rr : ws.rows) {
        const int r = rr.row();
        if (r >= rowCount)
            continue;
        sheet.setRowHeight(r, twipsToPixels(rr.heightTwips(), m_ppi));
        // A row takes a style only when its record marks the style valid and the index is not 0.
        if (rr.styleValid() && rr.styleIndex() != 0)
            sheet.setRowStyle(r, styleIdFor(sheet, rr.styleIndex(), sheet.rowStyle(r)));
        sheet.setRowFlags(r, rr.flags());
        sheet.setRowOutline(r, rr.outline());
    }

    ws.cells.forEach([&](const TZcCellRecord& cr) {
        if (!validCell(cr.row(), cr.col()))
            return;
        const int r = int(cr.row()), c = int(cr.col());
        // Cell kinds are taken only from records of version 0x0700 on, and only when not Normal.
        if (cr.version() >= 0x0700 && cr.cellKind() != cellkind::Normal)
            sheet.setCellKind(c, r, cr.cellKind());
        QString text;
        switch (cr.id()) {
        // A shared-string index past the table gives the empty text.
        case TZcLabelSSTRecord::Id: text = g.strings.get(TZcLabelSSTRecord(cr).stringIndex()); break;
        case TZcLabelRecord::Id: text = TZcLabelRecord(cr).text(); break;
        case TZcNumberRecord::Id: text = numberText(TZcNumberRecord(cr).value()); break;
        case TZcIntegerRecord::Id: text = QString::number(TZcIntegerRecord(cr).value()); break;
        case TZcBooleanRecord::Id: text = booleanText(TZcBooleanRecord(cr).value()); break;
        case TZcFormulaRecord::Id: {
            // The sheets hold texts only: the stored result is what stays.
            const TZcFormulaRecord f(cr);
            switch (f.resultKind()) {
            case TZcFormulaRecord::Number: text = numberText(f.numberResult()); break;
            case TZcFormulaRecord::Text: text = g.strings.get(f.textResult()); break;
            case TZcFormulaRecord::Boolean: text = booleanText(f.booleanResult()); break;
            default: break;
            }
            break;
        }
        default: break; // blank
        }
        // Every record sets the text, so a blank record clears the cell's text.
        sheet.setText(c, r, text);
        if (cr.styleIndex() != 0)
            sheet.setCellStyle(c, r, styleIdFor(sheet, cr.styleIndex(), sheet.cellStyleId(c, r)));
    });

    if (ws.merged) {
        QList<CellRange> merged;
        for (const auto& m : ws.merged->ranges())
            merged.append({m.firstCol, m.firstRow, m.lastCol, m.lastRow});
        sheet.setMergedRanges(merged);
    }

    // Notes, hints and comments outside the sheet are dropped.
    for (const auto& t : ws.tags)
        if (validCell(t.row(), t.col()))
            sheet.setNote(int(t.col()), int(t.row()), t.text());
    for (const auto& t : ws.hints)
        if (validCell(t.row(), t.col()))
            sheet.setHint(int(t.col()), int(t.row()), t.text());
    for (const auto& t : ws.postils)
        if (validCell(t.row(), t.col()))
            sheet.setComment(int(t.col()), int(t.row()), t.text());

    // Each column text goes through the given setter, for columns inside the sheet only.
    auto columnTexts = [&](const auto& list, void (Sheet::*set)(int, const QString&)) {
        for (const auto& t : list)
            if (t.col() < quint32(colCount))
                (sheet.*set)(int(t.col()), t.text());
    };
    columnTexts(ws.colNames, &Sheet::setColumnName);
    columnTexts(ws.colTags, &Sheet::setColumnNote);
    columnTexts(ws.colFormulas, &Sheet::setColumnFormula);
    columnTexts(ws.colFieldNames, &Sheet::setColumnFieldName);

    auto namedCells = [&](const auto& list) {
        QList<NamedCell> cells;
        for (const auto& t : list)
            if (validCell(t.row(), t.col()))
                cells.append({int(t.col()), int(t.row()), t.text()});
        return cells;
    };
    sheet.setNamedCells(namedCells(ws.cellNames));
    sheet.setFieldCells(namedCells(ws.cellFieldNames));

    PageSetup& ps = sheet.pageSetup();
    if (ws.pageMargin)
        ps.margins = ws.pageMargin->margins();
    // Titles, headers and footers are replaced by the stream's lists, so an empty list leaves
    // none.
    ps.titles.clear();
    for (const TZcReportTitleRecord& tr : ws.reportTitles) {
        ReportTitle t;
        t.caption = tr.caption();
        t.height = tr.height();
        t.printOnAllPages = tr.printOnAllPages();
        // The writer builds a title's style on the default style, so
        // index 0 means the default look, alignment included.
        const CellStyle s = styleFor(tr.styleIndex(), CellStyle{});
        t.font = s.font;
        t.fontColour = s.fontColour;
        t.align = s.hAlign;
        ps.titles.append(t);
    }
    auto bands = [&](const auto& list) {
        QList<PageBandItem> items;
        for (const TZcPageBandRecord& br : list) {
            PageBandItem item;
            item.caption = br.caption();
            item.height = br.height();
            item.row = br.row();
            item.col = br.col();
            item.printOnAllPages = br.printOnAllPages();
            // Only the font, colour and alignment of the record reach the band item.
            const CellStyle s = styleFor(br.styleIndex(), item.style);
            item.style.font = s.font;
            item.style.fontColour = s.fontColour;
            item.style.hAlign = s.hAlign;
            items.append(item);
        }
        return items;
    };
    ps.headers = bands(ws.pageHeaders);
    ps.footers = bands(ws.pageFooters);
    if (ws.printRange)
        ps.range = ws.printRange->range();
    // The page setup record is applied after the margins and range set above.
    if (ws.pageSetup)
        ws.pageSetup->applyTo(ps);

    if (ws.viewLock)
        sheet.setFrozen(ws.viewLock->frozenCol(), ws.viewLock->frozenRow());
    return true;
}

// Uses the default sheet name and reserves the whole stream size before writing, so the output
// grows once.
QByteArray SheetStream::saveSheet(const Sheet& sheet, bool includeFixed, int ppi) {
    SheetStream file(ppi);
    file.fromSheet(sheet, SheetName, includeFixed);
    QByteArray out;
    out.reserve(file.streamSize());
    file.write(out);
    return out;
}

SheetReadResult SheetStream::loadSheet(Sheet& sheet, QByteArrayView data, Messages* messages,
                                       int ppi) {
    // The bulk update keeps the sheet's changes from being reported while it is cleared and
    // refilled.
    BulkUpdate bulk(sheet);
    // The stream holds the colour of the sheet's font but not the font; the
    // view's zoom is not stored at all. Both stay.
    const FontSpec font = sheet.font();
    const int zoom = sheet.zoom();
    sheet.clear();
    sheet.setFont(font);
    sheet.setZoom(zoom);

    SheetStream file(ppi);
    SheetReadResult result = file.read(data);
    // A read failure is reported, but the sheet is still filled with what was read.
    if (!result.ok && messages)
        messages->information(result.message);
    // A missing worksheet fails the load only when the read itself succeeded; otherwise the read's
    // own error is kept.
    if (!file.applyTo(sheet, 0) && result.ok)
        result = {false, filemessages::noWorksheet()};
    return result;
}

} // namespace quantor
