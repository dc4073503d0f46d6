#pragma once

#include "engine/sheet/cellstyle.h"
#include "engine/sheet/pagesetup.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace quantor {

// An inclusive rectangle of cells.
struct CellRange {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool contains(int col, int row) const {
        return col >= left && col <= right && row >= top && row <= bottom;
    }
    bool operator==(const CellRange&) const = default;
};

// Cell kinds as the document format numbers them.
namespace cellkind {
inline constexpr quint16 Normal = 0, TextBox = 1;
}

// The hidden texts of a cell.
struct CellExtra {
    QString note;    // hidden data carrier, saved with the sheet
    QString comment; // the visible "批注"
    QString hint;
};

// One cell: 32 bytes, for a sheet holds a million of them. Its hidden texts
// live in its row (Row::extras), which hasExtra says to look into.
struct Cell {
    QString text;
    StyleId style = 0;
    quint16 kind = cellkind::Normal; // 0: the class its column gives
    bool hasExtra = false;
};

namespace rowflag {
inline constexpr quint16 HandHeight = 1, PageBreak = 2;
}

// One hidden text of one cell of a row, kept apart because most cells have
// none and a cell that has one seldom has another (a multiplier's value).
struct HiddenText {
    enum Kind : quint8 { Note, Comment, Hint };
    int col = 0;
    Kind kind = Note;
    QString text;
};

struct Row {
    std::vector<Cell> cells; // empty until a cell of the row is written
    std::vector<HiddenText> extras; // the hidden texts of its cells
    quint64 stamp = 0;       // see Sheet::rowStamp
    int height = 19;
    StyleId style = 0;
    bool hidden = false;
    quint16 flags = 0;
    quint16 outline = 0;
    quint32 journalMark = 0; // the journal generation that last recorded the row
};

struct Column {
    int width = 64;
    bool hidden = false;
    StyleId style = 0;
    quint16 defaultKind = cellkind::Normal;
    bool rich = false; // formula cells: bracketed remarks painted in the comment colour
    QString name, note, formula, fieldName;
};

struct NamedCell {
    int col = 0, row = 0;
    QString text;
    bool operator==(const NamedCell&) const = default;
};

// What views hear from a sheet: which rows to repaint, and structural changes.
struct SheetChange {
    enum Kind { Cells, RowsInserted, RowsRemoved, Layout, CurrentCell, Reset };
    Kind kind = Reset;
    int first = 0; // first row
    int count = 0; // number of rows
};

class Sheet;
class SheetJournal;
struct SheetSettings;
struct WholeSheet;

class SheetObserver {
public:
    virtual ~SheetObserver() = default;
    virtual void sheetChanged(const Sheet& sheet, const SheetChange& change) = 0;
    // The sheet is being destroyed; a view that outlives it lets go of it here.
    virtual void sheetDestroyed(const Sheet& sheet) { Q_UNUSED(sheet); }
};

// Measures the height a row needs for its wrapped text. The desktop program
// installs one that knows fonts; without one, a wrapped row gets one line per
// line break of its text.
class RowHeightMeasurer {
public:
    virtual ~RowHeightMeasurer() = default;
    virtual int rowHeight(const Sheet& sheet, int row) const = 0;
};

// A sheet of text cells: the detail, summary, reverse-lookup and print staging
// sheets are all of this type. Cells are addressed (column, row) from 0; row 0
// is the caption row and column 0 the row-number column.
//
// Change notification: every text write to a data cell (not a fixed row or
// column) calls the change handler with its column and row, except during a
// bulk update and while the handler is already running (no re-entry). Views
// learn of every change, including those, through SheetObserver.
class Sheet {
    friend class SilentWrites;

public:
    using ChangeHandler = std::function<void(int col, int row)>;
    // Rows inserted (count > 0) or deleted (count < 0) at `at`; at = -1 when
    // rows were inserted or deleted during a bulk update, told once at its
    // end. Empty rows appended at the end are not told: they change nothing
    // anyone reads.
    using StructureHandler = std::function<void(int at, int count)>;

    explicit Sheet(int columns = 11, int rows = 1);
    ~Sheet();
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    // Empties everything: cells, rows, columns, styles, page setup, panes.
    void clear();

    // ----- size
    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return int(m_columns.size()); }
    void setRowCount(int rows);
    void setColumnCount(int columns);
    void insertRows(int at, int count);
    void deleteRows(int at, int count);
    void appendRows(int count) { insertRows(rowCount(), count); }
    // Whole rows with everything they hold (texts, notes, comments, styles,
    // heights, flags), so that deleted rows can be put back as they were.
    std::vector<Row> copyRows(int at, int count) const;
    // Inserts `rows` at `at` as insertRows inserts empty ones; their cells
    // count as freshly written (new row stamps, column revisions move). No
    // change notification: this puts rows back, it does not type into them.
    void insertCopiedRows(int at, std::vector<Row> rows);
    int fixedRows() const { return m_fixedRows; }
    int fixedColumns() const { return m_fixedCols; }
    void setFixedRows(int n);
    void setFixedColumns(int n);
    bool isDataCell(int col, int row) const {
        return row >= m_fixedRows && col >= m_fixedCols && row < rowCount() && col < columnCount();
    }
    bool isValid(int col, int row) const {
        return row >= 0 && col >= 0 && row < rowCount() && col < columnCount();
    }

    // ----- cell content
    const QString& text(int col, int row) const;
    void setText(int col, int row, const QString& text);
    const QString& note(int col, int row) const;
    void setNote(int col, int row, const QString& note);
    const QString& comment(int col, int row) const;
    void setComment(int col, int row, const QString& comment);
    const QString& hint(int col, int row) const;
    void setHint(int col, int row, const QString& hint);
    quint16 cellKind(int col, int row) const;
    void setCellKind(int col, int row, quint16 kind);
    // The kind a cell is written with: its own, else its column's default.
    quint16 effectiveCellKind(int col, int row) const;
    // True when a cell object exists at (col, row): something was written there.
    bool hasCell(int col, int row) const;
    const Cell* cell(int col, int row) const;
    // The hidden texts of a cell (note, comment, hint).
    CellExtra extraOf(int col, int row) const;

    // ----- styles
    const CellStyle& style(StyleId id) const { return m_styles[id < m_styles.size() ? id : 0]; }
    StyleId internStyle(const CellStyle& style);
    int styleCount() const { return int(m_styles.size()); }
    StyleId cellStyleId(int col, int row) const;
    const CellStyle& cellStyle(int col, int row) const { return style(cellStyleId(col, row)); }
    void setCellStyle(int col, int row, StyleId id);
    void setCellStyle(int col, int row, const CellStyle& s) { setCellStyle(col, row, internStyle(s)); }
    // The stored background colour (colours::None when the cell has none).
    Colour background(int col, int row) const { return cellStyle(col, row).background; }
    void setBackground(int col, int row, Colour colour);
    // The style a cell shows: its own, else its row's, else its column's.
    const CellStyle& effectiveStyle(int col, int row) const;

    // The sheet's own font and its colour, its default style and its note.
    const FontSpec& font() const { return m_font; }
    Colour fontColour() const { return m_fontColour; }
    void setFont(const FontSpec& font) {
        journalSettings();
        m_font = font;
    }
    void setFontColour(Colour c) {
        journalSettings();
        m_fontColour = c;
    }
    StyleId defaultStyle() const { return m_defaultStyle; }
    void setDefaultStyle(StyleId id) {
        journalSettings();
        m_defaultStyle = id;
    }
    const QString& sheetNote() const { return m_sheetNote; }
    void setSheetNote(const QString& note) {
        journalSettings();
        m_sheetNote = note;
    }

    // ----- rows
    int rowHeight(int row) const;
    void setRowHeight(int row, int height, bool byHand = false);
    bool isRowHidden(int row) const;
    void setRowHidden(int row, bool hidden);
    StyleId rowStyle(int row) const;
    void setRowStyle(int row, StyleId id);
    quint16 rowFlags(int row) const;
    void setRowFlags(int row, quint16 flags);
    quint16 rowOutline(int row) const;
    void setRowOutline(int row, quint16 level);
    int defaultRowHeight() const { return m_defaultRowHeight; }
    // Also sets the height of every row that was not sized by hand.
    void setDefaultRowHeight(int height);
    // Recomputes a row's height from its wrapped text (rows sized by hand keep theirs).
    void recomputeRowHeight(int row);
    void recomputeRowHeights(int first = 0, int last = -1);
    void setRowHeightMeasurer(const RowHeightMeasurer* m) { m_measurer = m; }

    // ----- columns
    const Column& column(int col) const { return m_columns[size_t(col)]; }
    int columnWidth(int col) const { return m_columns[size_t(col)].width; }
    void setColumnWidth(int col, int width);
    bool isColumnHidden(int col) const { return m_columns[size_t(col)].hidden; }
    void setColumnHidden(int col, bool hidden);
    StyleId columnStyle(int col) const { return m_columns[size_t(col)].style; }
    void setColumnStyle(int col, StyleId id);
    void setColumnDefaultKind(int col, quint16 kind);
    void setColumnRich(int col, bool rich);
    void setColumnName(int col, const QString& s) {
        journalColumns();
        m_columns[size_t(col)].name = s;
    }
    void setColumnNote(int col, const QString& s) {
        journalColumns();
        m_columns[size_t(col)].note = s;
    }
    void setColumnFormula(int col, const QString& s) {
        journalColumns();
        m_columns[size_t(col)].formula = s;
    }
    void setColumnFieldName(int col, const QString& s) {
        journalColumns();
        m_columns[size_t(col)].fieldName = s;
    }
    int defaultColumnWidth() const { return m_defaultColWidth; }
    void setDefaultColumnWidth(int w) {
        journalSettings();
        m_defaultColWidth = w;
    }
    // The caption of a column is the text of its cell in row 0.
    const QString& caption(int col) const { return text(col, 0); }

    // ----- view state
    int frozenRow() const { return m_frozenRow; }
    int frozenColumn() const { return m_frozenCol; }
    // The first row and column that scroll; the fixed counts mean "not frozen".
    void setFrozen(int col, int row);
    bool isFrozen() const { return m_frozenRow != m_fixedRows || m_frozenCol != m_fixedCols; }
    int zoom() const { return m_zoom; }
    void setZoom(int percent);
    int currentColumn() const { return m_curCol; }
    int currentRow() const { return m_curRow; }
    void setCurrentCell(int col, int row);
    void setCurrentColumn(int col) { setCurrentCell(col, m_curRow); }
    void setCurrentRow(int row) { setCurrentCell(m_curCol, row); }
    const QList<CellRange>& selection() const { return m_selection; }
    void setSelection(const QList<CellRange>& ranges);
    // The first selected rectangle, or the current cell.
    CellRange selectionRect() const;

    // ----- other stored content
    PageSetup& pageSetup() {
        journalSettings();
        return m_pageSetup;
    }
    const PageSetup& pageSetup() const { return m_pageSetup; }
    const QList<CellRange>& mergedRanges() const { return m_merged; }
    void setMergedRanges(const QList<CellRange>& ranges) {
        journalSettings();
        m_merged = ranges;
    }
    const QList<NamedCell>& namedCells() const { return m_namedCells; }
    void setNamedCells(const QList<NamedCell>& cells) {
        journalSettings();
        m_namedCells = cells;
    }
    const QList<NamedCell>& fieldCells() const { return m_fieldCells; }
    void setFieldCells(const QList<NamedCell>& cells) {
        journalSettings();
        m_fieldCells = cells;
    }

    // ----- the journal of an undo step (see SheetJournal)
    // Opens a journal: until endJournal every change of the sheet's content
    // and look records what it replaced. Journals do not nest.
    void beginJournal();
    // Closes the journal; rows recorded but left as they were drop out.
    SheetJournal endJournal();
    bool isJournaling() const { return m_journal != nullptr; }
    // Takes the changes of `journal` back, newest first, exactly and without
    // change notification (observers hear one reset); gives the journal that
    // takes this back in turn. Revisions and stamps move, so caches of
    // derived data see that they are stale. Not while a journal is open.
    SheetJournal revert(SheetJournal journal);
    // Called when the content changes while no journal is open (a text or a
    // hidden text written, rows inserted among others or deleted, the sheet
    // emptied): an undo history of the sheet no longer fits it then. Changes
    // of the look (styles, heights, widths, panes) are not told.
    void setUnrecordedChangeHandler(std::function<void()> handler) {
        m_unrecorded = std::move(handler);
    }

    // ----- bulk update and notification
    void beginUpdate();
    void endUpdate();
    bool isUpdating() const { return m_updateDepth > 0; }
    void setChangeHandler(ChangeHandler handler) { m_handler = std::move(handler); }
    void setStructureHandler(StructureHandler handler) { m_structureHandler = std::move(handler); }
    bool isNotifying() const { return m_notifying; }
    void addObserver(SheetObserver* o);
    void removeObserver(SheetObserver* o);
    // Asks the views to repaint rows first..last.
    void repaintRows(int first, int last);
    // Writes made while a SilentWrites guard lives raise no change
    // notification (views still hear of them).
    bool isSilent() const { return m_silent > 0; }

    // Counters that move whenever the texts of a column change, and whenever
    // rows are inserted, deleted or the sheet is cleared. Caches of derived
    // data (the variable table) compare them to know they are still true.
    quint64 columnRevision(int col) const {
        return col >= 0 && size_t(col) < m_columnRevisions.size() ? m_columnRevisions[size_t(col)] : 0;
    }
    quint64 structureRevision() const { return m_structureRevision; }
    // Every write of a cell's text or note stamps its row with a new value of
    // one counter, so "has anything in rows a..b changed since then" is a
    // comparison per row.
    quint64 rowStamp(int row) const {
        return row >= 0 && row < rowCount() ? m_rows[size_t(row)].stamp : 0;
    }
    quint64 lastStamp() const { return m_stamp; }

private:
    // The journal's hooks, called before a change is made. `content`: the
    // change is one of those setUnrecordedChangeHandler tells.
    void journalRow(int row, bool content) {
        if (m_journal) {
            if (m_rows[size_t(row)].journalMark != m_journalGeneration)
                recordRow(row);
        } else if (content && m_unrecorded) {
            m_unrecorded();
        }
    }
    void journalColumns() {
        if (m_journal && m_columnsMark != m_journalGeneration)
            recordColumns();
    }
    void journalSettings() {
        if (m_journal && m_settingsMark != m_journalGeneration)
            recordSettings(true);
    }
    void recordRow(int row);
    void recordColumns();
    void recordSettings(bool once);
    void recordWhole();
    // Before rows move: merged and named cells move with them, which the
    // row entries alone cannot take back exactly.
    bool hasCellsMovingWithRows() const;
    void recordSettingsBeforeRowsMove();
    void recordInsertion(int at, int count);
    SheetSettings settings() const;
    void swapSettings(SheetSettings& s);
    void swapWhole(WholeSheet& w);
    // Removes rows with what they hold, moving merged and named cells.
    std::vector<Row> takeRows(int at, int count);

    Cell& cellForWrite(int col, int row);
    const QString& hiddenText(int col, int row, HiddenText::Kind kind) const;
    void setHiddenText(int col, int row, HiddenText::Kind kind, const QString& value);
    void notifyText(int col, int row);
    void notifyStructure(int at, int count);
    void emitChange(const SheetChange& change);
    Row newRow() const;
    void placeRows(int at, std::vector<Row> rows);
    int measuredRowHeight(int row) const;

    std::vector<Row> m_rows;
    std::vector<Column> m_columns;
    std::vector<CellStyle> m_styles;
    QHash<CellStyle, StyleId> m_styleIndex;
    QHash<quint64, StyleId> m_backgroundCache; // (style, colour) -> style

    int m_fixedRows = 1, m_fixedCols = 1;
    int m_frozenRow = 1, m_frozenCol = 1;
    int m_zoom = 100;
    int m_curCol = 1, m_curRow = 1;
    QList<CellRange> m_selection;
    int m_defaultRowHeight = 19;
    int m_defaultColWidth = 64;

    FontSpec m_font;
    Colour m_fontColour = colours::WindowText;
    StyleId m_defaultStyle = 0;
    QString m_sheetNote;
    PageSetup m_pageSetup;
    QList<CellRange> m_merged;
    QList<NamedCell> m_namedCells, m_fieldCells;

    ChangeHandler m_handler;
    StructureHandler m_structureHandler;
    bool m_structureDuringUpdate = false;
    bool m_notifying = false;
    int m_silent = 0;
    std::vector<quint64> m_columnRevisions;
    quint64 m_structureRevision = 0;
    quint64 m_stamp = 0;
    int m_updateDepth = 0;
    bool m_changedDuringUpdate = false;
    std::vector<SheetObserver*> m_observers;
    const RowHeightMeasurer* m_measurer = nullptr;

    std::unique_ptr<SheetJournal> m_journal;
    quint32 m_journalGeneration = 0;
    quint32 m_columnsMark = 0, m_settingsMark = 0;
    bool m_reverting = false;
    std::function<void()> m_unrecorded;
};

// Holds a bulk update for the lifetime of the guard, also when an exception
// leaves the scope.
class BulkUpdate {
public:
    explicit BulkUpdate(Sheet& sheet) : m_sheet(sheet) { m_sheet.beginUpdate(); }
    ~BulkUpdate() { m_sheet.endUpdate(); }
    BulkUpdate(const BulkUpdate&) = delete;
    BulkUpdate& operator=(const BulkUpdate&) = delete;

private:
    Sheet& m_sheet;
};

// Writes through the sheet without raising the change notification, as the
// calculation does when it writes results back into cells.
class SilentWrites {
public:
    explicit SilentWrites(Sheet& sheet) : m_sheet(sheet) { ++m_sheet.m_silent; }
    ~SilentWrites() { --m_sheet.m_silent; }
    SilentWrites(const SilentWrites&) = delete;
    SilentWrites& operator=(const SilentWrites&) = delete;

private:
    Sheet& m_sheet;
};

} // namespace quantor
