/*
 * Holds a grid of rows, each with lazily allocated cells and per-row hidden texts, along with
 * column settings, an interned style table, merged ranges and named cells. Mutators check bounds,
 * record the earlier state in the journal when one is attached, and change the data. They then
 * report through emitChange to observers and, for text or row-structure changes, to the text and
 * structure handlers. beginUpdate and endUpdate bracket bulk work: changes in between are only
 * flagged and are reported once at the outermost endUpdate. Row stamps and column revisions let
 * readers tell what changed without comparing content.
 */
#include "engine/sheet/sheet.h"

#include "engine/sheet/sheetjournal.h"

#include <algorithm>
#include <iterator>

namespace quantor {

namespace {
// The function-local static gives text and hiddenText an empty string they can return by reference
// for cells that hold nothing.
const QString& emptyText() {
    static const QString empty;
    return empty;
}
} // namespace

Sheet::Sheet(int columns, int rows) {
    clear();
    setColumnCount(columns);
    setRowCount(rows);
}

Sheet::~Sheet() {
    // Iterates over a copy because an observer may remove itself from m_observers while it handles
    // sheetDestroyed.
    const auto observers = m_observers;
    for (SheetObserver* o : observers)
        o->sheetDestroyed(*this);
}

void Sheet::clear() {
    // The whole sheet is recorded before it is emptied, so one journal entry can bring everything
    // back. Without a journal, the unrecorded callback is called instead.
    if (m_journal)
        recordWhole();
    else if (m_unrecorded)
        m_unrecorded();
    m_rows.clear();
    m_columns.clear();
    // After clear, style 0 is the default CellStyle and the index maps it back to 0, so style id 0
    // means no own style.
    m_styles.assign(1, CellStyle{});
    m_styleIndex.clear();
    m_styleIndex.insert(m_styles[0], 0);
    m_backgroundCache.clear();
    m_fixedRows = m_fixedCols = 1;
    m_frozenRow = m_frozenCol = 1;
    m_zoom = 100;
    m_curCol = m_curRow = 1;
    m_selection.clear();
    m_font = FontSpec{};
    m_fontColour = colours::WindowText;
    m_defaultStyle = 0;
    m_sheetNote.clear();
    m_pageSetup = PageSetup{};
    m_merged.clear();
    m_namedCells.clear();
    m_fieldCells.clear();
    m_structureDuringUpdate = false; // a sheet emptied to be filled anew is not an edit
    ++m_structureRevision;
    emitChange({SheetChange::Reset, 0, 0});
}

// ----- size

Row Sheet::newRow() const {
    Row r;
    r.height = m_defaultRowHeight;
    return r;
}

void Sheet::setRowCount(int rows) {
    // Negative counts become 0. Growth appends empty rows at the end, and shrinking deletes the
    // tail rows.
    rows = std::max(rows, 0);
    if (rows > rowCount())
        insertRows(rowCount(), rows - rowCount());
    else if (rows < rowCount())
        deleteRows(rows, rowCount() - rows);
}

void Sheet::setColumnCount(int columns) {
    columns = std::max(columns, 0);
    // A change of width is journalled as the whole sheet before any row is touched.
    if (m_journal && columns != columnCount())
        recordWhole();
    Column c;
    c.width = m_defaultColWidth;
    m_columns.resize(size_t(columns), c);
    m_columnRevisions.resize(size_t(columns), 0);
    ++m_structureRevision;
    for (Row& r : m_rows) {
        // Rows never written keep an empty cell vector and get cells only on their first write, so
        // only allocated rows are resized. Hidden texts past the new width are dropped.
        if (!r.cells.empty())
            r.cells.resize(size_t(columns));
        std::erase_if(r.extras, [columns](const HiddenText& e) { return e.col >= columns; });
    }
    m_curCol = std::min(m_curCol, std::max(columns - 1, 0));
    emitChange({SheetChange::Layout, 0, rowCount()});
}

void Sheet::insertRows(int at, int count) {
    if (count <= 0)
        return;
    // Rows appended at the end move no existing row, so the structure handler is not told of them.
    const bool appended = at >= rowCount();
    placeRows(at, std::vector<Row>(size_t(count), newRow()));
    if (!appended)
        notifyStructure(at, count);
}

std::vector<Row> Sheet::copyRows(int at, int count) const {
    // Both arguments are clamped: with 10 rows, at 8 and count 5 copy rows 8 and 9.
    at = std::clamp(at, 0, rowCount());
    count = std::clamp(count, 0, rowCount() - at);
    return std::vector<Row>(m_rows.begin() + at, m_rows.begin() + at + count);
}

void Sheet::insertCopiedRows(int at, std::vector<Row> rows) {
    if (rows.empty())
        return;
    const int columns = columnCount();
    // Copied rows may come from a sheet of another width, so their cells and hidden texts are
    // fitted to this one, and each row gets a fresh stamp.
    for (Row& r : rows) {
        if (!r.cells.empty())
            r.cells.resize(m_columns.size());
        std::erase_if(r.extras, [columns](const HiddenText& e) { return e.col >= columns; });
        r.stamp = ++m_stamp;
    }
    // Any column may have gained text, so every column revision moves on.
    for (quint64& revision : m_columnRevisions)
        ++revision;
    const int count = int(rows.size());
    at = std::clamp(at, 0, rowCount());
    placeRows(at, std::move(rows));
    notifyStructure(at, count);
}

void Sheet::placeRows(int at, std::vector<Row> rows) {
    const int count = int(rows.size());
    at = std::clamp(at, 0, rowCount());
    if (m_journal) {
        // Settings and the insertion are recorded before m_rows changes, so the journal holds the
        // state from before the rows moved.
        recordSettingsBeforeRowsMove();
        recordInsertion(at, count);
        for (Row& r : rows)
            r.journalMark = m_journalGeneration; // new in this step: nothing to keep
    } else if (at < rowCount() && m_unrecorded && !m_reverting) {
        m_unrecorded(); // empty rows appended at the end change nothing anyone reads
    }
    m_rows.insert(m_rows.begin() + at, std::make_move_iterator(rows.begin()),
                  std::make_move_iterator(rows.end()));
    ++m_structureRevision;
    auto shift = [&](int& row) {
        if (row >= at)
            row += count;
    };
    // A merge wholly at or below the insertion point moves down, and one that spans it grows:
    // merge 3–5 with two rows inserted at 4 becomes 3–7.
    for (CellRange& m : m_merged) {
        if (m.top >= at) {
            m.top += count;
            m.bottom += count;
        } else if (m.bottom >= at) {
            m.bottom += count;
        }
    }
    // Named and field cells at or below the insertion point move down by count.
    for (NamedCell& n : m_namedCells)
        shift(n.row);
    for (NamedCell& n : m_fieldCells)
        shift(n.row);
    emitChange({SheetChange::RowsInserted, at, count});
}

void Sheet::deleteRows(int at, int count) {
    if (at < 0 || at >= rowCount() || count <= 0)
        return;
    // An invalid start or count does nothing. A count running past the end is cut back to the last
    // row.
    count = std::min(count, rowCount() - at);
    if (m_journal)
        recordSettingsBeforeRowsMove();
    else if (m_unrecorded)
        m_unrecorded();
    std::vector<Row> taken = takeRows(at, count);
    // The journal entry takes ownership of the removed rows themselves, so restoring them needs no
    // copy.
    if (m_journal) {
        SheetJournal::Entry e;
        e.kind = SheetJournal::Entry::RowsDeleted;
        e.at = at;
        e.rows = std::move(taken);
        m_journal->m_entries.push_back(std::move(e));
    }
    emitChange({SheetChange::RowsRemoved, at, count});
    notifyStructure(at, -count);
}

std::vector<Row> Sheet::takeRows(int at, int count) {
    std::vector<Row> taken(std::make_move_iterator(m_rows.begin() + at),
                           std::make_move_iterator(m_rows.begin() + at + count));
    m_rows.erase(m_rows.begin() + at, m_rows.begin() + at + count);
    ++m_structureRevision;
    const int end = at + count;
    QList<CellRange> merged;
    // Merges wholly inside the deleted rows vanish. A partly deleted merge is cut back to the rows
    // that remain: merge 3–7 with rows 5–9 deleted becomes 3–4, and merge 6–12 with rows 5–7
    // deleted becomes 5–9.
    for (CellRange m : m_merged) {
        if (m.top >= at && m.bottom < end)
            continue; // wholly deleted
        auto map = [&](int row, bool isTop) {
            if (row < at)
                return row;
            if (row >= end)
                return row - count;
            return isTop ? at : at - 1;
        };
        m.top = map(m.top, true);
        m.bottom = map(m.bottom, false);
        if (m.bottom >= m.top)
            merged.push_back(m);
    }
    m_merged = merged;
    // Named and field cells on deleted rows are dropped, and those below move up by count.
    auto dropShift = [&](QList<NamedCell>& list) {
        QList<NamedCell> kept;
        for (NamedCell n : list) {
            if (n.row >= at && n.row < end)
                continue;
            if (n.row >= end)
                n.row -= count;
            kept.push_back(n);
        }
        list = kept;
    };
    dropShift(m_namedCells);
    dropShift(m_fieldCells);
    // The current row is pulled back into range, or to 0 when no rows remain.
    if (m_curRow >= rowCount())
        m_curRow = std::max(rowCount() - 1, 0);
    return taken;
}

void Sheet::setFixedRows(int n) {
    // The fixed count is journalled first. When isFrozen was false before the change, the frozen
    // row moves along with the fixed rows.
    journalSettings();
    const bool wasFrozen = isFrozen();
    m_fixedRows = std::max(n, 0);
    if (!wasFrozen)
        m_frozenRow = m_fixedRows;
}

void Sheet::setFixedColumns(int n) {
    journalSettings();
    const bool wasFrozen = isFrozen();
    m_fixedCols = std::max(n, 0);
    if (!wasFrozen)
        m_frozenCol = m_fixedCols;
}

// ----- cell content

const Cell* Sheet::cell(int col, int row) const {
    if (!isValid(col, row))
        return nullptr;
    const Row& r = m_rows[size_t(row)];
    if (r.cells.empty())
        return nullptr;
    return &r.cells[size_t(col)];
}

bool Sheet::hasCell(int col, int row) const {
    const Cell* c = cell(col, row);
    // A cell counts only if it has text, hidden text, a style or a kind. An allocated but blank
    // cell does not count.
    return c && (!c->text.isEmpty() || c->hasExtra || c->style != 0 || c->kind != 0);
}

Cell& Sheet::cellForWrite(int col, int row) {
    // Has no bounds check of its own, so callers check isValid first. The first write to a row
    // allocates the whole row at the current width.
    Row& r = m_rows[size_t(row)];
    if (r.cells.empty())
        r.cells.resize(m_columns.size());
    return r.cells[size_t(col)];
}

const QString& Sheet::text(int col, int row) const {
    const Cell* c = cell(col, row);
    return c ? c->text : emptyText();
}

void Sheet::setText(int col, int row, const QString& text) {
    if (!isValid(col, row))
        return;
    // Only a real change is journalled, but the stamp, column revision and notifications follow
    // every valid call.
    if (this->text(col, row) != text)
        journalRow(row, true);
    cellForWrite(col, row).text = text;
    ++m_columnRevisions[size_t(col)];
    m_rows[size_t(row)].stamp = ++m_stamp;
    emitChange({SheetChange::Cells, row, 1});
    notifyText(col, row);
}

void Sheet::notifyStructure(int at, int count) {
    if (!m_structureHandler || m_reverting)
        return;
    if (m_updateDepth > 0) {
        // Inside an update the call is only flagged, and endUpdate then reports it once as (-1,
        // 0).
        m_structureDuringUpdate = true;
        return;
    }
    m_structureHandler(at, count);
}

void Sheet::notifyText(int col, int row) {
    // m_notifying stops a handler that writes text from being called again for its own writes.
    // Fixed rows and columns never reach the handler.
    if (!m_handler || m_notifying || m_silent > 0 || m_updateDepth > 0 || m_reverting ||
        row < m_fixedRows || col < m_fixedCols)
        return;
    m_notifying = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_notifying};
    m_handler(col, row);
}

const QString& Sheet::hiddenText(int col, int row, HiddenText::Kind kind) const {
    const Cell* c = cell(col, row);
    // hasExtra spares a scan of the row's extras for cells without hidden text.
    if (c && c->hasExtra)
        for (const HiddenText& e : m_rows[size_t(row)].extras)
            if (e.col == col && e.kind == kind)
                return e.text;
    return emptyText();
}

CellExtra Sheet::extraOf(int col, int row) const {
    return {note(col, row), comment(col, row), hint(col, row)};
}

const QString& Sheet::note(int col, int row) const { return hiddenText(col, row, HiddenText::Note); }

const QString& Sheet::comment(int col, int row) const {
    return hiddenText(col, row, HiddenText::Comment);
}

const QString& Sheet::hint(int col, int row) const { return hiddenText(col, row, HiddenText::Hint); }

void Sheet::setHiddenText(int col, int row, HiddenText::Kind kind, const QString& value) {
    // An absent entry reads as empty, so setting an empty value where none exists returns here and
    // never adds an empty entry.
    if (!isValid(col, row) || hiddenText(col, row, kind) == value)
        return;
    journalRow(row, true);
    Cell& c = cellForWrite(col, row);
    Row& r = m_rows[size_t(row)];
    r.stamp = ++m_stamp;
    auto it = std::find_if(r.extras.begin(), r.extras.end(), [&](const HiddenText& e) {
        return e.col == col && e.kind == kind;
    });
    if (it != r.extras.end() && value.isEmpty())
        r.extras.erase(it);
    else if (it == r.extras.end())
        r.extras.push_back({col, kind, value});
    else
        it->text = value;
    // hasExtra stays set as long as any kind of hidden text remains in that column.
    c.hasExtra = std::any_of(r.extras.begin(), r.extras.end(),
                             [col](const HiddenText& e) { return e.col == col; });
}

void Sheet::setNote(int col, int row, const QString& note) {
    setHiddenText(col, row, HiddenText::Note, note);
}

void Sheet::setComment(int col, int row, const QString& comment) {
    setHiddenText(col, row, HiddenText::Comment, comment);
    emitChange({SheetChange::Cells, row, 1});
}

void Sheet::setHint(int col, int row, const QString& hint) {
    setHiddenText(col, row, HiddenText::Hint, hint);
}

quint16 Sheet::cellKind(int col, int row) const {
    const Cell* c = cell(col, row);
    return c ? c->kind : cellkind::Normal;
}

void Sheet::setCellKind(int col, int row, quint16 kind) {
    // Kind 0 on a cell that was never allocated needs no write, so the row stays unallocated.
    if (!isValid(col, row) || (kind == 0 && !cell(col, row)))
        return;
    if (cellKind(col, row) != kind)
        journalRow(row, false);
    cellForWrite(col, row).kind = kind;
}

quint16 Sheet::effectiveCellKind(int col, int row) const {
    const quint16 own = cellKind(col, row);
    // A cell's own kind wins, and a Normal cell takes its column's default kind.
    return own != cellkind::Normal ? own : m_columns[size_t(col)].defaultKind;
}

// ----- styles

StyleId Sheet::internStyle(const CellStyle& s) {
    // Equal styles share one id. Ids are positions in m_styles and stay valid until clear.
    const auto it = m_styleIndex.constFind(s);
    if (it != m_styleIndex.constEnd())
        return it.value();
    const StyleId id = StyleId(m_styles.size());
    m_styles.push_back(s);
    m_styleIndex.insert(s, id);
    return id;
}

StyleId Sheet::cellStyleId(int col, int row) const {
    const Cell* c = cell(col, row);
    return c ? c->style : 0;
}

void Sheet::setCellStyle(int col, int row, StyleId id) {
    if (!isValid(col, row) || (id == 0 && !cell(col, row)))
        return;
    // An id outside the style table falls back to 0, the default style.
    id = id < m_styles.size() ? id : 0;
    if (cellStyleId(col, row) != id)
        journalRow(row, false);
    cellForWrite(col, row).style = id;
    emitChange({SheetChange::Cells, row, 1});
}

void Sheet::setBackground(int col, int row, Colour colour) {
    if (!isValid(col, row))
        return;
    const StyleId from = cellStyleId(col, row);
    if (style(from).background == colour)
        return;
    // Calculation colours cells on every evaluation; remember the few results.
    const quint64 key = (quint64(from) << 32) | colour;
    // The key packs the source style id into the high 32 bits and the colour into the low ones:
    // style 3 with colour 0x0000FFFF gives 0x000000030000FFFF.
    StyleId to;
    const auto it = m_backgroundCache.constFind(key);
    if (it != m_backgroundCache.constEnd()) {
        to = it.value();
    } else {
        CellStyle s = style(from);
        s.background = colour;
        s.setMask |= setmask::Background;
        to = internStyle(s);
        m_backgroundCache.insert(key, to);
    }
    setCellStyle(col, row, to);
}

const CellStyle& Sheet::effectiveStyle(int col, int row) const {
    // Looks up the cell style, then the row style, then the column style, then the sheet default.
    // Id 0 at a level means that level has none, and the search goes on.
    if (StyleId id = cellStyleId(col, row))
        return style(id);
    if (isValid(col, row))
        if (StyleId id = m_rows[size_t(row)].style)
            return style(id);
    if (col >= 0 && col < columnCount())
        if (StyleId id = m_columns[size_t(col)].style)
            return style(id);
    return style(m_defaultStyle);
}

// ----- rows

int Sheet::rowHeight(int row) const {
    return row >= 0 && row < rowCount() ? m_rows[size_t(row)].height : m_defaultRowHeight;
}

void Sheet::setRowHeight(int row, int height, bool byHand) {
    if (row < 0 || row >= rowCount())
        return;
    height = std::max(height, 0);
    // byHand sets HandHeight, which nothing here clears. Such rows keep their height when the
    // default changes or when heights are recomputed.
    if (m_rows[size_t(row)].height != height ||
        (byHand && !(m_rows[size_t(row)].flags & rowflag::HandHeight)))
        journalRow(row, false);
    Row& r = m_rows[size_t(row)];
    r.height = height;
    if (byHand)
        r.flags |= rowflag::HandHeight;
    emitChange({SheetChange::Layout, row, 1});
}

bool Sheet::isRowHidden(int row) const {
    return row >= 0 && row < rowCount() && m_rows[size_t(row)].hidden;
}

void Sheet::setRowHidden(int row, bool hidden) {
    if (row < 0 || row >= rowCount())
        return;
    if (m_rows[size_t(row)].hidden != hidden)
        journalRow(row, false);
    m_rows[size_t(row)].hidden = hidden;
    emitChange({SheetChange::Layout, row, 1});
}

StyleId Sheet::rowStyle(int row) const {
    return row >= 0 && row < rowCount() ? m_rows[size_t(row)].style : 0;
}

void Sheet::setRowStyle(int row, StyleId id) {
    if (row < 0 || row >= rowCount())
        return;
    id = id < m_styles.size() ? id : 0;
    if (m_rows[size_t(row)].style != id)
        journalRow(row, false);
    m_rows[size_t(row)].style = id;
}

quint16 Sheet::rowFlags(int row) const {
    return row >= 0 && row < rowCount() ? m_rows[size_t(row)].flags : 0;
}

void Sheet::setRowFlags(int row, quint16 flags) {
    if (row < 0 || row >= rowCount())
        return;
    if (m_rows[size_t(row)].flags != flags)
        journalRow(row, false);
    m_rows[size_t(row)].flags = flags;
}

quint16 Sheet::rowOutline(int row) const {
    return row >= 0 && row < rowCount() ? m_rows[size_t(row)].outline : 0;
}

void Sheet::setRowOutline(int row, quint16 level) {
    if (row < 0 || row >= rowCount())
        return;
    if (m_rows[size_t(row)].outline != level)
        journalRow(row, false);
    m_rows[size_t(row)].outline = level;
}

void Sheet::setDefaultRowHeight(int height) {
    journalSettings();
    // The default is at least 1, and every row without a hand-set height takes it.
    m_defaultRowHeight = std::max(height, 1);
    for (int i = 0; i < rowCount(); ++i) {
        Row& r = m_rows[size_t(i)];
        if (!(r.flags & rowflag::HandHeight) && r.height != m_defaultRowHeight) {
            journalRow(i, false);
            m_rows[size_t(i)].height = m_defaultRowHeight;
        }
    }
    emitChange({SheetChange::Layout, 0, rowCount()});
}

int Sheet::measuredRowHeight(int row) const {
    if (m_measurer)
        return m_measurer->rowHeight(*this, row);
    // Without a measurer, the height grows with the most lines in any wrapping cell: a default of
    // 20 and three lines give 20 + 2 × 16 = 52.
    int lines = 1;
    const Row& r = m_rows[size_t(row)];
    if (!r.cells.empty()) {
        for (int c = 0; c < columnCount(); ++c) {
            const QString& t = r.cells[size_t(c)].text;
            if (t.isEmpty() || !effectiveStyle(c, row).wraps())
                continue;
            lines = std::max(lines, int(t.count(u'\n')) + 1);
        }
    }
    const int lineHeight = std::max(m_defaultRowHeight - 4, 1);
    return m_defaultRowHeight + (lines - 1) * lineHeight;
}

void Sheet::recomputeRowHeight(int row) {
    if (row < 0 || row >= rowCount() || (m_rows[size_t(row)].flags & rowflag::HandHeight))
        return;
    const int h = measuredRowHeight(row);
    if (h != m_rows[size_t(row)].height) {
        journalRow(row, false);
        m_rows[size_t(row)].height = h;
        emitChange({SheetChange::Layout, row, 1});
    }
}

void Sheet::recomputeRowHeights(int first, int last) {
    // A negative or too large last means up to the last row.
    if (last < 0 || last >= rowCount())
        last = rowCount() - 1;
    for (int r = std::max(first, 0); r <= last; ++r)
        recomputeRowHeight(r);
}

// ----- columns

void Sheet::setColumnWidth(int col, int width) {
    if (col < 0 || col >= columnCount())
        return;
    if (m_columns[size_t(col)].width != std::max(width, 0))
        journalColumns();
    m_columns[size_t(col)].width = std::max(width, 0);
    emitChange({SheetChange::Layout, 0, rowCount()});
}

void Sheet::setColumnHidden(int col, bool hidden) {
    if (col < 0 || col >= columnCount())
        return;
    if (m_columns[size_t(col)].hidden != hidden)
        journalColumns();
    m_columns[size_t(col)].hidden = hidden;
    emitChange({SheetChange::Layout, 0, rowCount()});
}

void Sheet::setColumnStyle(int col, StyleId id) {
    if (col < 0 || col >= columnCount())
        return;
    id = id < m_styles.size() ? id : 0;
    if (m_columns[size_t(col)].style != id)
        journalColumns();
    m_columns[size_t(col)].style = id;
}

void Sheet::setColumnDefaultKind(int col, quint16 kind) {
    if (col < 0 || col >= columnCount())
        return;
    if (m_columns[size_t(col)].defaultKind != kind)
        journalColumns();
    m_columns[size_t(col)].defaultKind = kind;
}

void Sheet::setColumnRich(int col, bool rich) {
    if (col < 0 || col >= columnCount())
        return;
    if (m_columns[size_t(col)].rich != rich)
        journalColumns();
    m_columns[size_t(col)].rich = rich;
}

// ----- view state

void Sheet::setFrozen(int col, int row) {
    journalSettings();
    // Frozen panes never start inside the fixed rows or columns.
    m_frozenCol = std::max(col, m_fixedCols);
    m_frozenRow = std::max(row, m_fixedRows);
    emitChange({SheetChange::Layout, 0, rowCount()});
}

void Sheet::setZoom(int percent) {
    journalSettings();
    m_zoom = std::clamp(percent, 10, 400);
    emitChange({SheetChange::Layout, 0, rowCount()});
}

void Sheet::setCurrentCell(int col, int row) {
    // Clamped into the grid, or to 0 on an empty sheet. The current cell is not journalled.
    m_curCol = std::clamp(col, 0, std::max(columnCount() - 1, 0));
    m_curRow = std::clamp(row, 0, std::max(rowCount() - 1, 0));
    emitChange({SheetChange::CurrentCell, m_curRow, 1});
}

void Sheet::setSelection(const QList<CellRange>& ranges) {
    m_selection = ranges;
    emitChange({SheetChange::CurrentCell, m_curRow, 1});
}

CellRange Sheet::selectionRect() const {
    // The first range stands for the selection. Without one, the current cell serves as a one-cell
    // range.
    if (!m_selection.isEmpty())
        return m_selection.front();
    return {m_curCol, m_curRow, m_curCol, m_curRow};
}

// ----- bulk update and notification

void Sheet::beginUpdate() { ++m_updateDepth; }

void Sheet::endUpdate() {
    // An unmatched endUpdate is ignored. Only the outermost one sends a single Reset and, if the
    // structure changed in between, one structure call with (-1, 0).
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth == 0 && m_changedDuringUpdate) {
        m_changedDuringUpdate = false;
        emitChange({SheetChange::Reset, 0, rowCount()});
    }
    if (m_updateDepth == 0 && m_structureDuringUpdate) {
        m_structureDuringUpdate = false;
        if (m_structureHandler)
            m_structureHandler(-1, 0);
    }
}

void Sheet::addObserver(SheetObserver* o) {
    if (o && std::find(m_observers.begin(), m_observers.end(), o) == m_observers.end())
        m_observers.push_back(o);
}

void Sheet::removeObserver(SheetObserver* o) {
    m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), o), m_observers.end());
}

void Sheet::repaintRows(int first, int last) {
    // count is last − first + 1, so rows 4 to 6 give a count of 3.
    emitChange({SheetChange::Cells, first, last - first + 1});
}

void Sheet::emitChange(const SheetChange& change) {
    if (m_observers.empty())
        return;
    // Nothing is sent without observers. Inside an update the change is only flagged for
    // endUpdate.
    if (m_updateDepth > 0) {
        m_changedDuringUpdate = true;
        return;
    }
    // A copy: an observer may remove itself while being told.
    const auto observers = m_observers;
    for (SheetObserver* o : observers)
        o->sheetChanged(*this, change);
}

} // namespace quantor
