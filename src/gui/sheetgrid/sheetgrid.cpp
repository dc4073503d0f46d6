/*
 * Shows a Sheet as a scrolling grid widget with fixed header rows and columns, frozen panes, a
 * selection and one in-place cell editor. The grid registers as the sheet's observer: sheetChanged
 * marks the cached row offsets (m_rows) and column edges (m_colLeft) dirty and queues
 * ensureLayout, which rebuilds them, resets the scroll bars and moves the editor. Keyboard and
 * mouse input becomes current-cell and selection changes that go back to the sheet through
 * applySelection. applySelection sets m_movingCurrent so that the sheet's own current-cell
 * notification does not reset the anchor and corner the grid keeps for extending. Edited, pasted
 * and cleared text is written through m_writer, and column or row resizes can go through
 * m_layoutRecorder.
 */
#include "gui/sheetgrid/sheetgrid.h"

#include "engine/editing/sheetcommands.h"
#include "engine/sheet/numberformat.h"
#include "engine/sheet/shownstyle.h"
#include "gui/sheetgrid/celltext.h"
#include "gui/sheetgrid/copiedrows.h"
#include "gui/sheetgrid/remarkruns.h"
#include "gui/sheetgrid/screencolour.h"
#include "print/reportrowmeasurer.h"
#include "print/sublines.h"
#include "engine/editing/tabseparated.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>

namespace quantor {

namespace {

// Rows scrolled for each full wheel notch of 120 angle units; wheelEvent multiplies whole notches
// by it.
constexpr int WheelRowsPerNotch = 3;
// Compared with change.count in sheetChanged: a Cells change of 16 rows still refits row heights,
// one of 17 rows only repaints.
constexpr int AutoRowHeightLimit = 16; // more changed rows at once are a repaint request
// Fixed line colours for the grid, header borders, frozen-pane edges and the comment mark; they do
// not follow the palette.
const QColor GridLineColour(0xD4, 0xD4, 0xD4);
const QColor HeaderLineColour(0xB0, 0xB0, 0xB0);
const QColor FrozenLineColour(0x80, 0x80, 0x80);
const QColor CommentMarkColour(0xE0, 0x00, 0x00);

} // namespace

SheetGrid::SheetGrid(QWidget* parent) : QAbstractScrollArea(parent) {
    // StrongFocus lets the grid take keys from both clicks and Tab, and keyPressEvent needs that.
    setFocusPolicy(Qt::StrongFocus);
    // Input-method events reach inputMethodEvent only with this attribute, even while no editor is
    // open.
    setAttribute(Qt::WA_InputMethodEnabled);
    // paintEvent fills the whole viewport first, so Qt need not clear it beforehand.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Without mouse tracking, mouseMoveEvent arrives only while a button is held, which is the
    // only case it handles.
    viewport()->setMouseTracking(false);
    // The vertical bar's value is a row index, not pixels, so one step is one row.
    verticalScrollBar()->setSingleStep(1);
    // The timer drives autoScrollStep every 50 ms while a drag is held outside the viewport.
    m_autoScroll.setInterval(50);
    connect(&m_autoScroll, &QTimer::timeout, this, &SheetGrid::autoScrollStep);
}

SheetGrid::~SheetGrid() {
    // The editor is a child of the viewport and goes down with it; blocking its signals keeps its
    // exit signals from reaching this grid's slots during teardown.
    if (m_editor)
        m_editor->blockSignals(true);
    // detach unregisters the observer and the row measurer, so the sheet no longer calls back into
    // this grid.
    detach();
}

void SheetGrid::setSheet(Sheet* sheet) {
    // Setting the same sheet again is a no-op and keeps any open edit.
    if (sheet == m_sheet)
        return;
    // An open edit on the old sheet is dropped, not written.
    if (m_editor)
        cancelEditor();
    detach();
    m_sheet = sheet;
    if (m_sheet) {
        m_sheet->addObserver(this);
        // The sheet measures row heights with the grid's measurer until detach takes it back.
        m_sheet->setRowHeightMeasurer(&m_measurer);
        // Remembering the zoom the rows were fitted at lets refitForZoom notice a later zoom
        // change.
        m_fittedZoom = m_sheet->zoom();
        // Scrolling starts at the first row below the frozen area; updateScrollBars clamps it into
        // range.
        m_topRow = m_sheet->frozenRow();
        m_lastCurrent = {m_sheet->currentColumn(), m_sheet->currentRow()};
        // Shift-extension starts from the sheet's current cell.
        m_anchor = m_corner = m_lastCurrent;
    }
    // Everything is rebuilt at once here rather than queued, so the new sheet's layout is ready
    // when setSheet returns.
    m_rowsDirty = m_colsDirty = true;
    horizontalScrollBar()->setValue(0);
    ensureLayout();
    viewport()->update();
}

void SheetGrid::detach() {
    // Without a sheet there is nothing to unregister; the editor is left alone here.
    if (!m_sheet)
        return;
    m_sheet->removeObserver(this);
    m_sheet->setRowHeightMeasurer(nullptr);
    m_sheet = nullptr;
}

void SheetGrid::sheetDestroyed(const Sheet& sheet) {
    // Called while the sheet is being destroyed: unlike detach, nothing may call into it any more.
    if (&sheet != m_sheet)
        return;
    if (m_editor) {
        // The edit is closed without writing its text into the dying sheet and without emitting
        // editorClosed.
        m_editor->blockSignals(true);
        closeEditorWidget();
    }
    m_sheet = nullptr; // it is going away: nothing to unregister from
    m_rowsDirty = m_colsDirty = true;
    viewport()->update();
}

void SheetGrid::setBackgroundImage(const QImage& image) {
    // A null image clears the picture; paintEvent tiles it under the cells, and paintDataCell
    // leaves plain cell backgrounds unfilled so it shows through.
    m_backgroundPicture = image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    viewport()->update();
}

void SheetGrid::setBackgroundRule(BackgroundRule rule) {
    // When set, the rule receives each data cell's column, row and style background and returns
    // the colour actually painted.
    m_background = std::move(rule);
    viewport()->update();
}

bool SheetGrid::mayEdit(int col, int row) const {
    // Only data cells can be edited; the optional m_mayEdit callback may refuse more of them, and
    // without it every data cell is editable.
    if (!m_sheet || !m_sheet->isDataCell(col, row))
        return false;
    return !m_mayEdit || m_mayEdit(col, row);
}

void SheetGrid::setDropDownList(int col, const QStringList& items) {
    // An empty list removes the column's drop-down. The list is read in openEditorWith, so an
    // editor already open keeps the one it was built with.
    if (items.isEmpty())
        m_dropDowns.remove(col);
    else
        m_dropDowns.insert(col, items);
}

void SheetGrid::setAutoMulSign(bool on) {
    // Sign conversion applies only in the formula column; an editor open there picks up the change
    // at once, others get it when they open.
    m_mulSign = on;
    if (m_editor && m_editCol == m_formulaColumn)
        m_editor->setSignConversion(m_mulSign, m_divSign);
}

void SheetGrid::setAutoDivSign(bool on) {
    m_divSign = on;
    if (m_editor && m_editCol == m_formulaColumn)
        m_editor->setSignConversion(m_mulSign, m_divSign);
}

void SheetGrid::setExplanColor(quint32 colour) {
    // Colour of remark runs in rich columns, passed to RemarkRuns::formats in paintDataCell.
    m_explanColour = colour;
    viewport()->update();
}

void SheetGrid::setRowNumbersFromText(bool on) {
    // When on, row-number headers show column 0's own text where it is not empty, and
    // rowNumberWidth widens for that text.
    m_rowNumbersFromText = on;
    viewport()->update();
}

// Drag events arrive at the viewport, so the viewport's flag is the one that counts.
bool SheetGrid::acceptCellDrops() const { return viewport()->acceptDrops(); }

void SheetGrid::setAcceptCellDrops(bool on) { viewport()->setAcceptDrops(on); }

// ----- change notification

void SheetGrid::sheetChanged(const Sheet& sheet, const SheetChange& change) {
    // Observer entry point. Cells changes repaint and return at once; the other kinds set dirty
    // flags and end in scheduleLayout, so several notifications in one event-loop pass share a
    // single rebuild.
    if (&sheet != m_sheet)
        return;
    switch (change.kind) {
    case SheetChange::Cells:
        // Row heights follow the text only for small edits: changing 3 rows refits them, a 200-row
        // change only repaints.
        if (m_autoRowHeight && change.count <= AutoRowHeightLimit)
            recomputeRows(change.first, change.count);
        // Repaints only when the changed rows reach the frozen band or overlap the rows painted
        // last time. With top row 10 and last painted row 40, rows 50 to 54 changing (first 50,
        // count 5) cause no repaint, since 50 > 40.
        if (change.first < frozenRowIndex() ||
            (change.first + change.count > effectiveTopRow() && change.first <= m_lastPaintedRow))
            viewport()->update();
        // The editor's geometry follows a change in its row, whose height may have changed.
        if (m_editor && m_editRow >= change.first && m_editRow < change.first + change.count)
            placeEditor();
        return;
    case SheetChange::Layout:
        // A zoom change refits and dirties every row itself, so the single-row patch below is
        // skipped.
        if (refitForZoom())
            break;
        // One resized row is patched into the clean offset cache instead of rebuilding it; a
        // hidden row counts as 0 pixels high.
        if (change.count == 1 && !m_rowsDirty && change.first >= 0 && change.first < m_rows.count()) {
            const int r = change.first;
            m_rows.setHeight(r, m_sheet->isRowHidden(r) ? 0 : zoomed(m_sheet->rowHeight(r)));
        } else {
            m_rowsDirty = true;
            m_colsDirty = true;
        }
        // Rows above the current cell may have grown: it stays in view.
        m_keepCurrentInView = true;
        break;
    case SheetChange::RowsInserted:
        m_rowsDirty = true;
        m_colsDirty = true; // the row numbers may need more digits
        // The edited row follows its content down: inserting 2 rows at 5 while editing row 7 moves
        // the edit to row 9.
        if (m_editor && m_editRow >= change.first)
            m_editRow += change.count;
        break;
    case SheetChange::RowsRemoved:
        m_rowsDirty = true;
        m_colsDirty = true;
        // Removing 3 rows at 5 moves an edit in row 10 to row 7; an edit in row 6, whose row is
        // gone, is cancelled.
        if (m_editor && m_editRow >= change.first + change.count)
            m_editRow -= change.count;
        else if (m_editor && m_editRow >= change.first)
            cancelEditor();
        break;
    case SheetChange::CurrentCell: {
        const QPoint now(m_sheet->currentColumn(), m_sheet->currentRow());
        // m_movingCurrent is true only inside applySelection, so any other current-cell
        // notification, even one that does not change the cell, is flagged for editorFinished's
        // Enter handling.
        if (!m_movingCurrent)
        m_programMovedCurrent = true;
    // Repeated notifications for the same cell emit currentCellChanged only once.
    if (now != m_lastCurrent) {
            m_lastCurrent = now;
            if (!m_movingCurrent) {
                // Moved by the program (find, index jump): follow it.
                m_anchor = m_corner = now;
                ensureVisible(now.x(), now.y());
            }
            emit currentCellChanged(now.x(), now.y());
        }
        viewport()->update();
        return;
    }
    case SheetChange::Reset:
        // The result is not needed: the flags below are set either way.
        refitForZoom();
        m_rowsDirty = m_colsDirty = true;
        m_keepCurrentInView = true; // a bulk update may have grown rows, too
        // The edit survives a reset unless its cell is now outside the sheet.
        if (m_editor && (m_editRow >= m_sheet->rowCount() || m_editCol >= m_sheet->columnCount()))
            cancelEditor();
        break;
    }
    // All kinds but Cells and CurrentCell reach here and have the layout rebuilt on the next
    // event-loop pass.
    scheduleLayout();
    viewport()->update();
}

bool SheetGrid::refitForZoom() {
    // Expects m_sheet to be set; returns true only when it refit the rows.
    if (m_sheet->zoom() == m_fittedZoom)
        return false;
    // Rows are measured as painted at the zoom: a new zoom refits them.
    m_fittedZoom = m_sheet->zoom();
    m_sheet->recomputeRowHeights();
    m_rowsDirty = m_colsDirty = true;
    m_keepCurrentInView = true;
    return true;
}

void SheetGrid::recomputeRows(int first, int count) {
    // The range is cut to the sheet's rows, so first -2 with count 5 refits rows 0 to 2. Hidden
    // rows are skipped, since they are shown 0 pixels high.
    for (int r = std::max(first, 0); r < first + count && r < m_sheet->rowCount(); ++r)
        if (!m_sheet->isRowHidden(r))
            m_sheet->recomputeRowHeight(r);
}

void SheetGrid::fitRowHeights(int first, int last) {
    // Passes the bounds to the sheet unchanged; without a sheet nothing happens.
    if (m_sheet)
        m_sheet->recomputeRowHeights(first, last);
}

// ----- geometry

int SheetGrid::zoomed(int pixels) const { return zoomedPixels(pixels, m_sheet ? m_sheet->zoom() : 100); }

void SheetGrid::ensureRows() const {
    // Const but refreshes the mutable cache. Hidden rows get height 0, so rowAt and offset skip
    // them without special cases; without a sheet the cache becomes empty.
    if (!m_rowsDirty)
        return;
    std::vector<int> heights;
    if (m_sheet) {
        heights.resize(size_t(m_sheet->rowCount()));
        for (int r = 0; r < m_sheet->rowCount(); ++r)
            heights[size_t(r)] = m_sheet->isRowHidden(r) ? 0 : zoomed(m_sheet->rowHeight(r));
    }
    m_rows.assign(heights);
    m_rowsDirty = false;
}

void SheetGrid::ensureColumns() const {
    if (!m_colsDirty)
        return;
    const int n = m_sheet ? m_sheet->columnCount() : 0;
    // m_colLeft holds n + 1 entries: entry c is column c's left edge and entry n is the total
    // width. Widths 40, 0 (hidden), 60 give 0, 40, 40, 100.
    m_colLeft.assign(size_t(n) + 1, 0);
    for (int c = 0; c < n; ++c) {
        int w = m_sheet->isColumnHidden(c) ? 0 : zoomed(m_sheet->columnWidth(c));
        // Column 0 is widened to fit the row numbers only when it is shown and is a fixed column.
        if (c == 0 && w > 0 && fixedColumnCount() > 0)
            w = std::max(w, rowNumberWidth());
        m_colLeft[size_t(c) + 1] = m_colLeft[size_t(c)] + w;
    }
    m_colsDirty = false;
}

// The row-number column is at least as wide as its widest number: the
// stored width was chosen for a thousand rows.
int SheetGrid::rowNumberWidth() const {
    // Returns 0 when there are no data rows. Only data rows are numbered: with 2 fixed rows and
    // 1002 rows the widest number measured is 1000.
    const int fixedRows = fixedRowCount();
    if (m_sheet->rowCount() <= fixedRows)
        return 0;
    // The font is the one the first data row's number cell is painted with.
    const QFont font =
        m_fonts.font(*m_sheet, shownStyle(*m_sheet, 0, fixedRows), m_sheet->zoom());
    const QFontMetrics fm(font);
    int text = fm.horizontalAdvance(QString::number(m_sheet->rowCount() - fixedRows));
    // With text row numbers every row's text is measured, one measurement per row.
    if (m_rowNumbersFromText)
        for (int r = fixedRows; r < m_sheet->rowCount(); ++r)
            text = std::max(text, fm.horizontalAdvance(m_sheet->text(0, r)));
    // Padding on both sides as in paintHeader, plus 2 pixels for the header lines.
    return text + 2 * zoomed(CellText::HorizontalPadding) + 2;
}

void SheetGrid::scheduleLayout() {
    // While a layout is queued, further requests add nothing.
    if (m_layoutScheduled)
        return;
    m_layoutScheduled = true;
    // The zero-delay shot runs after the current events. A direct ensureLayout in between clears
    // the flag, so the queued call then does nothing; the `this` context drops the call if the
    // grid is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (m_layoutScheduled)
            ensureLayout();
    });
}

void SheetGrid::ensureLayout() {
    // Order matters: the caches come before the scroll bars, which read their totals;
    // updateScrollBars clamps m_topRow before ensureVisible scrolls; and the editor is placed
    // last, at the final positions.
    m_layoutScheduled = false;
    ensureRows();
    ensureColumns();
    updateScrollBars();
    if (m_keepCurrentInView && m_sheet) {
        m_keepCurrentInView = false;
        ensureVisible(m_sheet->currentColumn(), m_sheet->currentRow());
    }
    if (m_editor)
        placeEditor();
    // Rows may have moved: whatever follows a cell (drop-down buttons) follows.
    emit viewScrolled();
}

void SheetGrid::updateScrollBars() {
    // The vertical bar counts rows, from the frozen row to maxTopRow, with a page step estimated
    // from the default row height: 400 available pixels at a default height of 20 give 20 rows.
    // The horizontal bar counts pixels.
    QScrollBar* v = verticalScrollBar();
    QScrollBar* h = horizontalScrollBar();
    // With no rows both bars are fixed at 0.
    if (!m_sheet || m_sheet->rowCount() == 0) {
        v->setRange(0, 0);
        h->setRange(0, 0);
        return;
    }
    const int avail = std::max(viewport()->height() - scrollTop(), 1);
    const int rowSize = std::max(zoomed(m_sheet->defaultRowHeight()), 1);
    const QSignalBlocker block(v); // the range change must not move the top row by itself
    v->setRange(frozenRowIndex(), std::max(maxTopRow(), frozenRowIndex()));
    v->setPageStep(std::max(avail / rowSize, 1));
    // With the bar's signals blocked, setValue does not reach scrollContentsBy, so m_topRow is
    // clamped into the new range here.
    if (m_topRow > v->maximum())
        m_topRow = v->maximum();
    if (m_topRow < v->minimum())
        m_topRow = v->minimum();
    v->setValue(m_topRow);
    const int total = m_colLeft.back();
    // The horizontal value is the pixel offset colX subtracts from scrolling columns' edges.
    h->setRange(0, std::max(total - viewport()->width(), 0));
    h->setPageStep(std::max(viewport()->width() - scrollLeft(), 1));
    h->setSingleStep(std::max(zoomed(20), 1));
}

int SheetGrid::fixedRowCount() const {
    // The sheet's fixed-row setting is clamped to the rows it has, so a setting of 3 on a two-row
    // sheet gives 2.
    return m_sheet ? std::clamp(m_sheet->fixedRows(), 0, m_sheet->rowCount()) : 0;
}

int SheetGrid::frozenRowIndex() const {
    // The frozen row is never above the fixed rows: fixed rows 1 with frozen row 0 gives 1. Rows
    // above this index never scroll.
    return m_sheet ? std::clamp(m_sheet->frozenRow(), fixedRowCount(), m_sheet->rowCount()) : 0;
}

int SheetGrid::fixedColumnCount() const {
    return m_sheet ? std::clamp(m_sheet->fixedColumns(), 0, m_sheet->columnCount()) : 0;
}

int SheetGrid::frozenColumnIndex() const {
    return m_sheet ? std::clamp(m_sheet->frozenColumn(), fixedColumnCount(), m_sheet->columnCount())
                   : 0;
}

int SheetGrid::scrollTop() const {
    // Pixel height of the rows that never scroll, which is where scrolling rows start; hidden rows
    // add nothing.
    ensureRows();
    return int(m_rows.offset(frozenRowIndex()));
}

int SheetGrid::scrollLeft() const {
    // Pixel width of the columns that never scroll, where the scrolling pane starts.
    ensureColumns();
    return m_colLeft[size_t(frozenColumnIndex())];
}

int SheetGrid::effectiveTopRow() const {
    // The stored top row is clamped to between the frozen row and the row count; the count means
    // nothing scrolls into view.
    ensureRows();
    const int top = std::clamp(m_topRow, frozenRowIndex(), m_rows.count());
    // A hidden top row shows as the next row that is not.
    return top < m_rows.count() ? m_rows.rowAt(m_rows.offset(top)) : top;
}

int SheetGrid::maxTopRow() const {
    // The lowest top row that still fills the view with the rows below it, so scrolling stops with
    // the last row wholly shown.
    ensureRows();
    const int frozen = frozenRowIndex();
    // At least 1 pixel, so a viewport no taller than the frozen band still gives a range.
    const qint64 avail = std::max(viewport()->height() - scrollTop(), 1);
    const qint64 target = m_rows.total() - avail;
    if (target <= m_rows.offset(frozen))
        return frozen;
    int r = m_rows.rowAt(target);
    // The target pixel's row is taken only if it starts exactly there; otherwise the next visible
    // row is used. With 1000 pixels of rows and 300 available the target is 700; if the row there
    // starts at 690, the following one becomes the top and the bottom may show a gap.
    if (r < m_rows.count() && m_rows.offset(r) < target)
        r = m_rows.rowAt(m_rows.offset(r + 1));
    return std::clamp(r, frozen, std::max(m_rows.count() - 1, frozen));
}

void SheetGrid::setTopRow(int row) {
    // Goes through the scroll bar so that its range clamps the row and its value change reaches
    // scrollContentsBy, which stores it and repaints; ensureLayout first makes that range current.
    ensureLayout();
    verticalScrollBar()->setValue(row);
}

int SheetGrid::rowY(int row) const {
    // Frozen rows sit at their own offsets. Scrolling rows are placed below scrollTop relative to
    // the top row: with scrollTop 40, the top row at offset 500 and the row at 560, y is 100. Rows
    // above the top row get a y inside the frozen band, which cellRect rejects.
    ensureRows();
    if (row < frozenRowIndex())
        return int(m_rows.offset(row));
    return scrollTop() + int(m_rows.offset(row) - m_rows.offset(effectiveTopRow()));
}

int SheetGrid::colX(int col) const {
    // Frozen columns keep their place; the others move with the horizontal bar.
    ensureColumns();
    if (col < frozenColumnIndex())
        return m_colLeft[size_t(col)];
    return m_colLeft[size_t(col)] - horizontalScrollBar()->value();
}

int SheetGrid::rowAtY(int y) const {
    // Returns -1 above the view and below the last row.
    if (!m_sheet || y < 0)
        return -1;
    ensureRows();
    const int top = scrollTop();
    int r;
    // Within the frozen band, y is a sheet offset itself; below it, y is translated by the top
    // row's offset.
    if (y < top)
        r = m_rows.rowAt(y);
    else
        r = m_rows.rowAt(m_rows.offset(effectiveTopRow()) + (y - top));
    return r < m_rows.count() ? r : -1;
}

int SheetGrid::colAtX(int x) const {
    // Returns -1 left of the view and right of the last column. Zero-width columns never match,
    // since their interval is empty.
    if (!m_sheet || x < 0)
        return -1;
    ensureColumns();
    const int frozen = frozenColumnIndex();
    const int n = int(m_colLeft.size()) - 1;
    int from = 0, to = frozen, at = x;
    // Past the frozen pane only scrolling columns are searched, at the scrolled position.
    if (x >= scrollLeft()) {
        from = frozen;
        to = n;
        at = x + horizontalScrollBar()->value();
    }
    for (int c = from; c < to; ++c)
        if (at >= m_colLeft[size_t(c)] && at < m_colLeft[size_t(c) + 1])
            return c;
    return -1;
}

std::vector<SheetGrid::Band> SheetGrid::visibleRows() const {
    // Frozen rows come first in order, then scrolling rows from the top row down until one reaches
    // the viewport's bottom; that last band may run past it.
    std::vector<Band> rows;
    if (!m_sheet)
        return rows;
    ensureRows();
    const int frozen = frozenRowIndex();
    for (int r = 0; r < frozen; ++r)
        if (m_rows.height(r) > 0)
            rows.push_back({r, int(m_rows.offset(r)), m_rows.height(r)});
    const int bottom = viewport()->height();
    int y = scrollTop();
    for (int r = effectiveTopRow(); r < m_rows.count() && y < bottom;
         r = m_rows.rowAt(m_rows.offset(r + 1))) {
        rows.push_back({r, y, m_rows.height(r)});
        y += m_rows.height(r);
    }
    return rows;
}

std::vector<SheetGrid::Band> SheetGrid::visibleColumns() const {
    // Frozen columns are always listed; a scrolling column is left out only when wholly left of
    // the scrolling pane or wholly right of the viewport. Hidden columns are never listed.
    std::vector<Band> cols;
    if (!m_sheet)
        return cols;
    ensureColumns();
    const int frozen = frozenColumnIndex();
    const int right = viewport()->width();
    const int left = scrollLeft();
    for (int c = 0; c < int(m_colLeft.size()) - 1; ++c) {
        const int w = m_colLeft[size_t(c) + 1] - m_colLeft[size_t(c)];
        if (w <= 0)
            continue;
        const int x = colX(c);
        if (c >= frozen && (x + w <= left || x >= right))
            continue;
        cols.push_back({c, x, w});
    }
    return cols;
}

int SheetGrid::nextVisibleRow(int row, int step) const {
    // Only the sign of step counts: the result is one visible row on, or `row` itself at either
    // end, which callers such as pageDown test for.
    ensureRows();
    const int n = m_rows.count();
    if (step > 0) {
        // The first visible row at or after row + 1; when there is none, rowAt gives n and `row`
        // is returned.
        const int r = row + 1 < n ? m_rows.rowAt(m_rows.offset(row + 1)) : n;
        return r < n ? r : row;
    }
    if (row <= 0)
        return row;
    // The pixel just above the row's top belongs to the previous visible row.
    const qint64 y = m_rows.offset(row) - 1;
    return y >= 0 ? m_rows.rowAt(y) : row;
}

int SheetGrid::nextVisibleColumn(int col, int step) const {
    // Moves by step columns at a time until a column with width is found; returns `col` when there
    // is none.
    ensureColumns();
    const int n = int(m_colLeft.size()) - 1;
    for (int c = col + step; c >= 0 && c < n; c += step)
        if (m_colLeft[size_t(c) + 1] > m_colLeft[size_t(c)])
            return c;
    return col;
}

int SheetGrid::firstDataRow() const {
    // The first shown row after the fixed rows; when every row is fixed, the fixed count itself,
    // which is past the last row.
    const int fixed = fixedRowCount();
    ensureRows();
    if (fixed >= m_rows.count())
        return fixed;
    return m_rows.height(fixed) > 0 ? fixed : nextVisibleRow(fixed, 1);
}

int SheetGrid::firstDataColumn() const {
    // The first shown column after the fixed columns, or the fixed count when every column is
    // fixed.
    const int fixed = fixedColumnCount();
    ensureColumns();
    if (fixed >= int(m_colLeft.size()) - 1)
        return fixed;
    return m_colLeft[size_t(fixed) + 1] > m_colLeft[size_t(fixed)] ? fixed
                                                                     : nextVisibleColumn(fixed, 1);
}

int SheetGrid::lastDataRow() const {
    // The row holding the last pixel of the rows is the last shown row; never earlier than
    // firstDataRow.
    ensureRows();
    if (m_rows.total() == 0)
        return firstDataRow();
    return std::max(m_rows.rowAt(m_rows.total() - 1), firstDataRow());
}

int SheetGrid::lastDataColumn() const {
    // Searching back from n, one past the last column, finds the last column with width; when
    // there is none, n comes back and firstDataColumn is used.
    ensureColumns();
    const int n = int(m_colLeft.size()) - 1;
    const int last = nextVisibleColumn(n, -1);
    return std::max(last == n ? firstDataColumn() : last, firstDataColumn());
}

// Row 0 when no sheet is shown.
int SheetGrid::topRow() const { return m_sheet ? effectiveTopRow() : 0; }

void SheetGrid::scrollToRow(int row) {
    // The row is clamped between the frozen row and the last row; setTopRow's scroll bar then
    // limits it to maxTopRow.
    if (!m_sheet)
        return;
    setTopRow(std::clamp(row, frozenRowIndex(), std::max(m_sheet->rowCount() - 1, 0)));
}

void SheetGrid::ensureVisible(int col, int row) {
    // Invalid cells are ignored; the layout is rebuilt first because the offsets below must be
    // current.
    if (!m_sheet || !m_sheet->isValid(col, row))
        return;
    ensureLayout();
    // Frozen and hidden rows need no vertical scrolling.
    if (row >= frozenRowIndex() && m_rows.height(row) > 0) {
        const qint64 avail = std::max(viewport()->height() - scrollTop(), 1);
        const int top = effectiveTopRow();
        if (row < top) {
            // A row above the view becomes the top row.
            setTopRow(row);
        } else if (m_rows.offset(row + 1) - m_rows.offset(top) > avail) {
            // The lowest top row that still shows the whole of `row`.
            const qint64 target = m_rows.offset(row + 1) - avail;
            int r = m_rows.rowAt(target);
            if (m_rows.offset(r) < target)
                r = m_rows.rowAt(m_rows.offset(r + 1));
            setTopRow(std::min(r, row));
        }
    }
    // Frozen columns are always shown, so only scrolling ones move the bar.
    if (col >= frozenColumnIndex()) {
        QScrollBar* h = horizontalScrollBar();
        const int left = m_colLeft[size_t(col)], right = m_colLeft[size_t(col) + 1];
        const int viewLeft = scrollLeft(), viewRight = viewport()->width();
        if (left - h->value() < viewLeft)
            h->setValue(left - viewLeft);
        else if (right - h->value() > viewRight)
            h->setValue(std::min(right - viewRight, left - viewLeft));
    }
}

QRect SheetGrid::cellRect(int col, int row) const {
    // Returns an empty rect for invalid or hidden cells, for scrolling rows above the top row and
    // for cells wholly outside the viewport. A partly shown cell's rect is not clipped.
    if (!m_sheet || !m_sheet->isValid(col, row))
        return {};
    ensureRows();
    ensureColumns();
    const int h = m_rows.height(row);
    const int w = m_colLeft[size_t(col) + 1] - m_colLeft[size_t(col)];
    if (h <= 0 || w <= 0)
        return {};
    if (row >= frozenRowIndex() && row < effectiveTopRow())
        return {};
    const QRect r(colX(col), rowY(row), w, h);
    return r.intersects(viewport()->rect()) ? r : QRect();
}

QPoint SheetGrid::cellAt(const QPoint& pos) const {
    // Both coordinates are -1 when either one misses.
    const int r = rowAtY(pos.y()), c = colAtX(pos.x());
    if (r < 0 || c < 0)
        return {-1, -1};
    return {c, r};
}

void SheetGrid::resizeEvent(QResizeEvent* event) {
    // The available height, maxTopRow and page steps depend on the viewport size, so the layout is
    // rebuilt at once.
    QAbstractScrollArea::resizeEvent(event);
    ensureLayout();
}

void SheetGrid::scrollContentsBy(int, int) {
    // Qt's pixel deltas are not used: the top row comes from the bar's value and colX reads the
    // horizontal value itself, so the whole viewport is repainted.
    m_topRow = verticalScrollBar()->value();
    if (m_editor)
        placeEditor();
    viewport()->update();
    // Widgets placed over cells, such as drop-down buttons, reposition on this signal.
    emit viewScrolled();
}

void SheetGrid::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    // Cell painting reads the palette and header fonts, so these changes need a repaint.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange)
        viewport()->update();
}

// ----- painting

void SheetGrid::paintEvent(QPaintEvent*) {
    // Painting order: base colour, tiled picture, the four panes, frozen edges, the current-cell
    // frame, then the drop-target frame.
    QPainter painter(viewport());
    const QRect all = viewport()->rect();
    painter.fillRect(all, palette().color(QPalette::Base));
    if (!m_backgroundPicture.isNull())
        painter.drawTiledPixmap(all, m_backgroundPicture);
    if (!m_sheet || m_sheet->rowCount() == 0 || m_sheet->columnCount() == 0)
        return;
    const std::vector<Band> rows = visibleRows();
    const std::vector<Band> cols = visibleColumns();
    const int frozenRow = frozenRowIndex(), frozenCol = frozenColumnIndex();
    std::vector<Band> fixedRows, scrollRows, fixedCols, scrollCols;
    for (const Band& b : rows)
        (b.index < frozenRow ? fixedRows : scrollRows).push_back(b);
    for (const Band& b : cols)
        (b.index < frozenCol ? fixedCols : scrollCols).push_back(b);
    // Kept for sheetChanged and extendDragTo; frozenRow - 1 when no scrolling row was painted.
    m_lastPaintedRow = scrollRows.empty() ? frozenRow - 1 : scrollRows.back().index;

    const int top = scrollTop(), left = scrollLeft();
    const QRect body(left, top, all.width() - left, all.height() - top);
    // Scrolling cells first: frozen ones are painted over their left edge.
    paintRegion(painter, scrollRows, scrollCols, body);
    // Each pane is clipped to its own rectangle; the frozen-column, frozen-row and corner panes
    // follow in that order.
    paintRegion(painter, scrollRows, fixedCols, QRect(0, top, left, body.height()));
    paintRegion(painter, fixedRows, scrollCols, QRect(left, 0, body.width(), top));
    paintRegion(painter, fixedRows, fixedCols, QRect(0, 0, left, top));

    // The edges of frozen panes, where rows or columns stop scrolling.
    painter.setPen(FrozenLineColour);
    // The divider lines appear only when rows or columns are frozen beyond the headers.
    if (frozenRow > fixedRowCount())
        painter.drawLine(0, top - 1, all.width(), top - 1);
    if (frozenCol > fixedColumnCount())
        painter.drawLine(left - 1, 0, left - 1, all.height());

    // The current cell's frame, inside the pane it belongs to.
    const int curCol = m_sheet->currentColumn(), curRow = m_sheet->currentRow();
    const QRect cur = cellRect(curCol, curRow);
    if (!cur.isEmpty() && m_sheet->isDataCell(curCol, curRow)) {
        painter.save();
        // The frame is clipped to its own pane so it does not cross into frozen cells; a
        // frozen-column cell gets one extra pixel so its right edge can lie on the divider.
        QRect pane(curCol < frozenCol ? 0 : left, curRow < frozenRow ? 0 : top, all.width(),
                   all.height());
        if (curCol < frozenCol)
            pane.setWidth(left + 1);
        painter.setClipRect(pane);
        QPen pen(palette().color(QPalette::Highlight), 2);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The 2-pixel pen straddles the path; shrinking by one keeps the right and bottom sides
        // over the cell.
        painter.drawRect(cur.adjusted(0, 0, -1, -1));
        painter.restore();
    }
    // An x of -1 means no drag is hovering over a cell.
    if (m_dropCell.x() >= 0) {
        const QRect drop = cellRect(m_dropCell.x(), m_dropCell.y());
        if (!drop.isEmpty()) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(drop.adjusted(1, 1, -1, -1));
        }
    }
}

void SheetGrid::paintRegion(QPainter& painter, const std::vector<Band>& rows,
                            const std::vector<Band>& cols, const QRect& clip) {
    // Empty bands or an empty pane draw nothing.
    if (rows.empty() || cols.empty() || clip.isEmpty())
        return;
    painter.save();
    painter.setClipRect(clip);
    for (const Band& r : rows) {
        for (const Band& c : cols) {
            const QRect rect(c.pos, r.pos, c.size, r.size);
            // A cell in a fixed row or column is a header even where the other index is a data
            // one.
            if (r.index < fixedRowCount() || c.index < fixedColumnCount())
                paintHeader(painter, c.index, r.index, rect);
            else
                paintDataCell(painter, c.index, r.index, rect);
        }
    }
    painter.restore();
}

void SheetGrid::paintHeader(QPainter& painter, int col, int row, const QRect& rect) {
    // Row numbers light up when their row meets any selection range or holds the current cell,
    // captions likewise for columns; corner cells, fixed both ways, are neither and never light
    // up.
    const QPalette& pal = palette();
    const bool isRowNumber = col < fixedColumnCount() && row >= fixedRowCount();
    const bool isCaption = row < fixedRowCount() && col >= fixedColumnCount();
    const bool lit = (isRowNumber && rowHasSelection(row)) || (isCaption && columnHasSelection(col));
    QColor bg = pal.color(QPalette::Button);
    if (lit)
        bg = bg.darker(112);
    painter.fillRect(rect, bg);
    painter.setPen(HeaderLineColour);
    painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());

    QString text;
    if (isRowNumber) {
        const QString& own = m_sheet->text(col, row);
        // Row numbers count from 1 at the first data row: with 2 fixed rows, row 2 shows 1.
        text = m_rowNumbersFromText && !own.isEmpty() ? own
                                                      : QString::number(row - fixedRowCount() + 1);
    } else {
        text = m_sheet->text(col, row);
    }
    if (text.isEmpty())
        return;
    const CellStyle style = shownStyle(*m_sheet, col, row);
    const int zoom = m_sheet->zoom();
    const QFont font = m_fonts.font(*m_sheet, style, zoom);
    const int padX = zoomed(CellText::HorizontalPadding), padY = zoomed(CellText::VerticalPadding);
    // Header text is always centred in the padded cell, in the palette's button text colour.
    CellText::draw(painter, rect.adjusted(padX, padY, -padX - 1, -padY - 1),
                   CellText::displayText(text), font, pal.color(QPalette::ButtonText),
                   Qt::AlignCenter, style.wraps());
}

Qt::Alignment SheetGrid::alignmentOf(const CellStyle& style, const QString& text) const {
    // General alignment depends on the text: 12.5 goes right and ab goes left. Other horizontal
    // values fall back to left, and unlisted vertical ones to centre.
    Qt::Alignment a;
    switch (style.hAlign) {
    case HAlign::Center:
    case HAlign::CenterAcrossSelection: a = Qt::AlignHCenter; break;
    case HAlign::Right: a = Qt::AlignRight; break;
    case HAlign::General:
        // Like a spreadsheet: numbers to the right, text to the left.
        a = parseNumber(text) ? Qt::AlignRight : Qt::AlignLeft;
        break;
    default: a = Qt::AlignLeft; break;
    }
    switch (style.vAlign) {
    case VAlign::Top:
    case VAlign::Justify: a |= Qt::AlignTop; break;
    case VAlign::Bottom: a |= Qt::AlignBottom; break;
    default: a |= Qt::AlignVCenter; break;
    }
    return a;
}

void SheetGrid::paintDataCell(QPainter& painter, int col, int row, const QRect& rect) {
    // Order: background, selection tint, grid lines on the right and bottom edges, text, then the
    // comment mark.
    const QPalette& pal = palette();
    const CellStyle style = shownStyle(*m_sheet, col, row);
    const Colour background = m_background ? m_background(col, row, style.background)
                                           : style.background;
    // Cells with no colour or the window colour leave a background picture visible.
    const bool plain = background == colours::None || background == colours::Window;
    if (m_backgroundPicture.isNull() || !plain)
        painter.fillRect(rect, screenColour(background, pal));
    const bool current = col == m_sheet->currentColumn() && row == m_sheet->currentRow();
    // The current cell is not tinted; its frame is drawn in paintEvent instead.
    if (!current && isSelected(col, row)) {
        QColor tint = pal.color(QPalette::Highlight);
        tint.setAlpha(60);
        painter.fillRect(rect, tint);
    }
    painter.setPen(GridLineColour);
    painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());

    const QString& text = m_sheet->text(col, row);
    // A cell under the open editor is not given text, so none shows behind the editor.
    if (!text.isEmpty() && !(m_editor && col == m_editCol && row == m_editRow)) {
        const int zoom = m_sheet->zoom();
        const QFont font = m_fonts.font(*m_sheet, style, zoom);
        const Colour fontColour =
            style.fontColour == colours::None ? colours::WindowText : style.fontColour;
        const int padX = zoomed(CellText::HorizontalPadding),
                  padY = zoomed(CellText::VerticalPadding);
        const QRect textRect = rect.adjusted(padX, padY, -padX - 1, -padY - 1);
        const QString display = CellText::displayText(text);
        // Rich columns colour their remark runs with m_explanColour.
        const bool rich = m_sheet->column(col).rich;
        const QColor remark = screenColour(m_explanColour, pal);
        // An empty result means the cell is drawn as ordinary text below.
        const std::vector<QRect> lines = subTableLines(col, row, rect);
        if (!lines.empty()) {
            // A SUB table: each line in its place, level with its item line.
            const Qt::Alignment h = alignmentOf(style, text) & Qt::AlignHorizontal_Mask;
            // The display text's lines pair up with the rects in order; any beyond the shorter
            // list are not drawn.
            const QStringList parts = display.split(QChar::LineSeparator);
            for (size_t k = 0; k < lines.size() && qsizetype(k) < parts.size(); ++k) {
                const QString& part = parts[qsizetype(k)];
                CellText::draw(painter, lines[k], part, font, screenColour(fontColour, pal),
                               h | Qt::AlignTop, style.wraps(),
                               rich ? RemarkRuns::formats(part, remark)
                                    : QList<QTextLayout::FormatRange>());
            }
        } else {
            CellText::draw(painter, textRect, display, font, screenColour(fontColour, pal),
                           alignmentOf(style, text), style.wraps(),
                           rich ? RemarkRuns::formats(display, remark)
                                : QList<QTextLayout::FormatRange>());
        }
    }
    if (!m_sheet->comment(col, row).isEmpty()) {
        // The mark is a zoomed 6-pixel triangle in the top-right corner: 12 pixels at 200% zoom.
        const int size = zoomed(6);
        const QPoint tr(rect.right(), rect.top());
        const QPoint pts[3] = {tr, tr - QPoint(size, 0), tr + QPoint(0, size)};
        painter.setPen(Qt::NoPen);
        painter.setBrush(CommentMarkColour);
        painter.drawPolygon(pts, 3);
        painter.setBrush(Qt::NoBrush);
    }
}

std::vector<QRect> SheetGrid::subTableLineRects(int col, int row) const {
    // For cells not shown, cellRect is empty and so is the result.
    return subTableLines(col, row, cellRect(col, row));
}

std::vector<QRect> SheetGrid::subTableLines(int col, int row, const QRect& cellRect) const {
    // Only the formula and unit columns take part, both must be set and inside the sheet, and the
    // formula column must be shown; an empty result means normal drawing.
    if (!m_sheet || cellRect.isEmpty() || m_formulaColumn < 0 || m_unitColumn < 0 ||
        (col != m_formulaColumn && col != m_unitColumn) ||
        std::max(m_formulaColumn, m_unitColumn) >= m_sheet->columnCount() ||
        m_sheet->isColumnHidden(m_formulaColumn))
        return {};
    const QString formula = printedText(m_sheet->text(m_formulaColumn, row));
    const QString unit = printedText(m_sheet->text(m_unitColumn, row));
    // isSubTable decides from the printed texts of both cells.
    if (!isSubTable(formula, unit))
        return {};
    // The formula column's lines set the tops for both columns, as in print.
    const int zoom = m_sheet->zoom();
    const CellStyle formulaStyle = shownStyle(*m_sheet, m_formulaColumn, row);
    const QFont formulaFont = m_fonts.font(*m_sheet, formulaStyle, zoom);
    const QFontMetricsF fm(formulaFont);
    const int padX = zoomed(CellText::HorizontalPadding), padY = zoomed(CellText::VerticalPadding);
    // The wrap width comes from the stored column width at this zoom, not from the painted rect.
    const int formulaWidth = SheetRowMeasurer::textWidth(m_sheet->columnWidth(m_formulaColumn), zoom);
    const StackedLines stack =
        stackLines(formulaFont, formula.split(u'\n'), formulaWidth, formulaStyle.wraps());
    const QRect inner = cellRect.adjusted(padX, padY, -padX - 1, -padY - 1);
    // Bottom alignment pushes the stack down by the spare height and centring by half of it: in a
    // 100-pixel inner rect, a 60-pixel stack starts 40 or 20 pixels lower. Top and Justify leave
    // it at the top.
    double y0 = inner.top();
    if (formulaStyle.vAlign == VAlign::Bottom)
        y0 += std::max(0.0, inner.height() - stack.total);
    else if (formulaStyle.vAlign != VAlign::Top && formulaStyle.vAlign != VAlign::Justify)
        y0 += std::max(0.0, (inner.height() - stack.total) / 2);
    std::vector<QRect> rects;
    for (size_t k = 0; k < stack.tops.size(); ++k) {
        const int top = int(std::lround(y0 + stack.tops[k]));
        // Each line is at least one font line high, rounded to whole pixels.
        const int bottom = int(std::lround(y0 + stack.tops[k] + std::max(stack.heights[k], fm.height())));
        rects.emplace_back(inner.left(), top, inner.width(), bottom - top);
    }
    return rects;
}

bool SheetGrid::isSelected(int col, int row) const {
    // Tested against every range in turn.
    for (const CellRange& r : m_sheet->selection())
        if (r.contains(col, row))
            return true;
    return false;
}

bool SheetGrid::rowHasSelection(int row) const {
    for (const CellRange& r : m_sheet->selection())
        if (row >= r.top && row <= r.bottom)
            return true;
    // The current row counts even when no range covers it.
    return row == m_sheet->currentRow();
}

bool SheetGrid::columnHasSelection(int col) const {
    for (const CellRange& r : m_sheet->selection())
        if (col >= r.left && col <= r.right)
            return true;
    return col == m_sheet->currentColumn();
}

// ----- moving and selecting

CellRange SheetGrid::normalised(QPoint a, QPoint b) const {
    // The corners may come in any order: (5,2) and (1,7) give left 1, top 2, right 5, bottom 7.
    return {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
            std::max(a.y(), b.y())};
}

void SheetGrid::applySelection(const QList<CellRange>& ranges, int curCol, int curRow) {
    // The flag makes the sheet's CurrentCell notification skip the anchor reset and scrolling in
    // sheetChanged; the current cell is set before the selection.
    m_movingCurrent = true;
    m_sheet->setCurrentCell(curCol, curRow);
    m_sheet->setSelection(ranges);
    m_movingCurrent = false;
}

void SheetGrid::moveTo(int col, int row, bool extend) {
    // Nothing happens when the first data cell itself is not a data cell, as when there is no data
    // area.
    if (!m_sheet || !m_sheet->isDataCell(fixedColumnCount(), fixedRowCount()))
        return;
    // A current cell left in the fixed part (a sheet just set up) moves into the data.
    col = std::clamp(col, fixedColumnCount(), m_sheet->columnCount() - 1);
    row = std::clamp(row, fixedRowCount(), m_sheet->rowCount() - 1);
    // An open edit is written before the move.
    if (m_editor)
        commitEditor();
    // Extending keeps the anchor as current cell and replaces only the last range with
    // anchor-to-corner, so earlier Ctrl ranges stay.
    if (extend) {
        m_corner = {col, row};
        QList<CellRange> ranges = m_sheet->selection();
        if (ranges.isEmpty())
            ranges.push_back({});
        ranges.back() = normalised(m_anchor, m_corner);
        applySelection(ranges, m_anchor.x(), m_anchor.y());
    } else {
        // A plain move leaves a single one-cell selection.
        m_anchor = m_corner = {col, row};
        applySelection({CellRange{col, row, col, row}}, col, row);
    }
    ensureVisible(col, row);
}

void SheetGrid::setCurrentCell(int col, int row) { moveTo(col, row, false); }

void SheetGrid::moveBy(int dCol, int dRow, bool extend) {
    // Extending moves on from the corner, other moves from the current cell.
    if (!m_sheet)
        return;
    const QPoint from = extend ? m_corner : QPoint(m_sheet->currentColumn(), m_sheet->currentRow());
    int col = from.x(), row = from.y();
    // Hidden rows and columns are stepped over; at the sheet's edge the position stays.
    if (dCol != 0)
        col = nextVisibleColumn(col, dCol);
    if (dRow != 0)
        row = nextVisibleRow(row, dRow);
    // Stepping up from the first data row stops there rather than entering the headers.
    col = std::max(col, firstDataColumn());
    row = std::max(row, firstDataRow());
    moveTo(col, row, extend);
}

void SheetGrid::moveAfterEnter() {
    // Default moves down like Down.
    switch (m_enterMove) {
    case CursorMove::Right: moveBy(1, 0, false); break;
    case CursorMove::Up: moveBy(0, -1, false); break;
    case CursorMove::Left: moveBy(-1, 0, false); break;
    case CursorMove::Default:
    case CursorMove::Down: moveBy(0, 1, false); break;
    }
}

void SheetGrid::pageDown(bool extend) {
    // The current cell keeps its place on screen: with 20-pixel rows, a 300-pixel view and top row
    // 10, rows 10 to 24 fit, row 25 becomes the top and a cursor on row 13 goes to row 28.
    ensureLayout();
    const QPoint from = extend ? m_corner : QPoint(m_sheet->currentColumn(), m_sheet->currentRow());
    const int oldTop = effectiveTopRow();
    // A cursor above the top row is measured from the first scrolling row's position.
    const int y = from.y() >= oldTop ? rowY(from.y()) : scrollTop();
    // The new top row is the first row that was not wholly shown.
    const int bottom = viewport()->height();
    int next = oldTop;
    while (next < m_rows.count() && rowY(next) + m_rows.height(next) <= bottom) {
        const int after = nextVisibleRow(next, 1);
        // An unchanged result means no shown row follows.
        if (after == next) {
            next = m_rows.count();
            break;
        }
        next = after;
    }
    // A single row taller than the view still moves the view on by one row.
    if (next == oldTop)
        next = nextVisibleRow(oldTop, 1);
    setTopRow(std::min(next, maxTopRow()));
    int row = rowAtY(y);
    // When the view could not move, or no row lies at that height, the cursor goes to the last
    // data row.
    if (effectiveTopRow() == oldTop || row < 0)
        row = lastDataRow();
    moveTo(from.x(), std::max(row, firstDataRow()), extend);
}

void SheetGrid::pageUp(bool extend) {
    // The new top row is the first whose top lies at or after one view height above the old top:
    // old top at offset 1000 with 300 pixels available aims at 700.
    ensureLayout();
    const QPoint from = extend ? m_corner : QPoint(m_sheet->currentColumn(), m_sheet->currentRow());
    const int oldTop = effectiveTopRow();
    const int y = from.y() >= oldTop ? rowY(from.y()) : scrollTop();
    const qint64 avail = std::max(viewport()->height() - scrollTop(), 1);
    const qint64 target = m_rows.offset(oldTop) - avail;
    int top = frozenRowIndex();
    // A target within the frozen band scrolls all the way back to the frozen row.
    if (target > m_rows.offset(top)) {
        top = m_rows.rowAt(target);
        if (m_rows.offset(top) < target)
            top = nextVisibleRow(top, 1);
        // At least one row earlier than the old top, even when that row is taller than the view.
        top = std::min(top, nextVisibleRow(oldTop, -1));
    }
    setTopRow(top);
    int row = rowAtY(y);
    // When the view could not move, or no row lies at that height, the cursor goes to the first
    // data row.
    if (effectiveTopRow() == oldTop || row < 0)
        row = firstDataRow();
    moveTo(from.x(), std::max(row, firstDataRow()), extend);
}

void SheetGrid::selectRows(int top, int bottom) {
    // Selects whole rows from the first data column to the last; the current cell goes to `top` in
    // its own column, kept at least at the first data column.
    if (!m_sheet || m_sheet->columnCount() == 0)
        return;
    if (m_editor)
        commitEditor();
    top = std::clamp(top, fixedRowCount(), m_sheet->rowCount() - 1);
    bottom = std::clamp(bottom, fixedRowCount(), m_sheet->rowCount() - 1);
    const int firstCol = fixedColumnCount(), lastCol = m_sheet->columnCount() - 1;
    const int curCol = std::max(m_sheet->currentColumn(), firstCol);
    // Anchor and corner are set so that a later Shift move extends from these rows.
    m_anchor = {curCol, top};
    m_corner = {curCol, bottom};
    applySelection({CellRange{firstCol, std::min(top, bottom), lastCol, std::max(top, bottom)}},
                   curCol, top);
    ensureVisible(curCol, top);
}

void SheetGrid::selectAll() {
    // Selects the whole data area; the current cell, anchor and corner are left as they are.
    if (!m_sheet || !m_sheet->isDataCell(fixedColumnCount(), fixedRowCount()))
        return;
    if (m_editor)
        commitEditor();
    applySelection({CellRange{fixedColumnCount(), fixedRowCount(), m_sheet->columnCount() - 1,
                              m_sheet->rowCount() - 1}},
                   m_sheet->currentColumn(), m_sheet->currentRow());
}

void SheetGrid::keyPressEvent(QKeyEvent* event) {
    // Order: no sheet, an open editor, clipboard shortcuts, navigation keys, then printable text,
    // which starts an edit.
    if (!m_sheet) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (m_editor) {
        // Keys that reach the grid while its editor is open are the editor's,
        // unless the editor passed them up itself.
        if (!m_forwardingKey) {
            // The flag stops a loop: when the editor passes the event back up, the nested call
            // sees it set and returns without sending it again.
            m_forwardingKey = true;
            QApplication::sendEvent(m_editor->focusProxy(), event);
            m_forwardingKey = false;
        }
        return;
    }
    // The keypad flag is dropped so keypad arrows behave like the ordinary ones.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const bool ctrl = mods & Qt::ControlModifier;
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        cut();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        paste();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    const int curCol = m_sheet->currentColumn();
    switch (event->key()) {
    case Qt::Key_Up:
        // Ctrl jumps to the first data row; with Shift it keeps the corner's column so the range
        // grows.
        if (ctrl)
            moveTo(shift ? m_corner.x() : curCol, firstDataRow(), shift);
        else
            moveBy(0, -1, shift);
        return;
    case Qt::Key_Down:
        if (ctrl)
            moveTo(shift ? m_corner.x() : curCol, lastDataRow(), shift);
        else
            moveBy(0, 1, shift);
        return;
    case Qt::Key_Left:
        if (ctrl)
            moveTo(firstDataColumn(), shift ? m_corner.y() : m_sheet->currentRow(), shift);
        else
            moveBy(-1, 0, shift);
        return;
    case Qt::Key_Right:
        if (ctrl)
            moveTo(lastDataColumn(), shift ? m_corner.y() : m_sheet->currentRow(), shift);
        else
            moveBy(1, 0, shift);
        return;
    case Qt::Key_Tab:
        // Tab never extends the selection; Shift+Tab moves left like Backtab.
        moveBy(shift ? -1 : 1, 0, false);
        return;
    case Qt::Key_Backtab:
        moveBy(-1, 0, false);
        return;
    case Qt::Key_Home:
        if (ctrl) {
            // The first cell that scrolls, with the view back at the start.
            const int col = std::max(frozenColumnIndex(), firstDataColumn());
            const int row = std::max(frozenRowIndex(), firstDataRow());
            moveTo(m_sheet->isDataCell(col, row) ? col : firstDataColumn(),
                   m_sheet->isDataCell(col, row) ? row : firstDataRow(), shift);
            // The view is reset after moveTo, which may have scrolled to show the cell.
            setTopRow(frozenRowIndex());
            horizontalScrollBar()->setValue(0);
        } else
            moveTo(firstDataColumn(), shift ? m_corner.y() : m_sheet->currentRow(), shift);
        return;
    case Qt::Key_End:
        if (ctrl)
            moveTo(lastDataColumn(), lastDataRow(), shift);
        else
            moveTo(lastDataColumn(), shift ? m_corner.y() : m_sheet->currentRow(), shift);
        return;
    case Qt::Key_PageDown:
        pageDown(shift);
        return;
    case Qt::Key_PageUp:
        pageUp(shift);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveAfterEnter();
        return;
    case Qt::Key_F2:
        openEditor();
        return;
    case Qt::Key_Delete:
        // Reached only without an open editor, so the selected cells themselves are cleared.
        clearSelectedCells();
        return;
    case Qt::Key_Backspace: {
        // A non-null empty text makes the editor start empty, so Backspace begins by replacing the
        // cell's text; the cell keeps it until the edit is committed.
        const QString none;
        openEditorWith(&none, -1);
        return;
    }
    default:
        break;
    }
    const QString typed = event->text();
    // Ctrl and Meta combinations are shortcuts, not typing; Alt is allowed, as some layouts type
    // characters with it.
    if (!typed.isEmpty() && typed[0].isPrint() && !(mods & (Qt::ControlModifier | Qt::MetaModifier))) {
        const int col = m_sheet->currentColumn(), row = m_sheet->currentRow();
        // openEditor returns false for a cell that may not be edited, and then no list is
        // requested.
        if (typed == QStringLiteral("=") && col == m_formulaColumn) {
            // "=" asks for the function list; the cell keeps its text.
            if (openEditor())
                emit functionListRequested(col, row);
            return;
        }
        // Typed text replaces the cell's contents: the editor starts empty and the text is typed
        // into it.
        openEditorWith(&typed, -1);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

bool SheetGrid::event(QEvent* event) {
    // Tab moves between cells, not out of the sheet.
    if (event->type() == QEvent::KeyPress && m_sheet) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void SheetGrid::inputMethodEvent(QInputMethodEvent* event) {
    if (!m_editor && (!event->commitString().isEmpty() || !event->preeditString().isEmpty())) {
        // Typing Chinese starts an edit like any other typing.
        const QString none;
        // A cell that may not be edited refuses the input method's text.
        if (!openEditorWith(&none, -1)) {
            event->ignore();
            return;
        }
    }
    // Composition goes to the editor's focus proxy, the same target keyPressEvent uses.
    if (m_editor && m_editor->focusProxy()) {
        QApplication::sendEvent(m_editor->focusProxy(), event);
        return;
    }
    QAbstractScrollArea::inputMethodEvent(event);
}

QVariant SheetGrid::inputMethodQuery(Qt::InputMethodQuery query) const {
    // The candidate window is placed at the current cell, in the grid's own coordinates; a cell
    // not shown gives an empty rect.
    if (query == Qt::ImCursorRectangle && m_sheet) {
        const QRect r = cellRect(m_sheet->currentColumn(), m_sheet->currentRow());
        return QRect(viewport()->mapTo(this, r.topLeft()), r.size());
    }
    return QAbstractScrollArea::inputMethodQuery(query);
}

// ----- mouse

void SheetGrid::mousePressEvent(QMouseEvent* event) {
    // An open edit is written first, and presses outside the cells do nothing more.
    if (!m_sheet) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    if (m_editor)
        commitEditor();
    setFocus(Qt::MouseFocusReason);
    const QPoint cell = cellAt(event->position().toPoint());
    if (cell.x() < 0)
        return;
    if (event->button() == Qt::RightButton) {
        // A right press outside the selection selects the cell under it first.
        if (m_sheet->isDataCell(cell.x(), cell.y()) && !isSelected(cell.x(), cell.y()))
            moveTo(cell.x(), cell.y(), false);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // A press within 3 pixels of a header edge starts a resize instead of a selection.
    if (const auto [mode, index] = edgeAt(event->position().toPoint()); mode != DragMode::None) {
        m_drag = mode;
        m_edgeIndex = index;
        const bool column = mode == DragMode::ColumnEdge;
        // The start position and the unzoomed starting size are kept so that each move computes
        // the size from the start rather than adding up steps.
        m_edgeOrigin = column ? event->position().toPoint().x() : event->position().toPoint().y();
        m_edgeOriginal = column ? m_sheet->columnWidth(index) : m_sheet->rowHeight(index);
        viewport()->setCursor(column ? Qt::SplitHCursor : Qt::SplitVCursor);
        return;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int fixedRows = fixedRowCount(), fixedCols = fixedColumnCount();
    const int lastRow = m_sheet->rowCount() - 1, lastCol = m_sheet->columnCount() - 1;
    // With no data rows or columns there is nothing to select.
    if (lastRow < fixedRows || lastCol < fixedCols)
        return;
    // Ctrl and Shift keep the existing ranges; a plain press starts from none.
    QList<CellRange> ranges = ctrl || shift ? m_sheet->selection() : QList<CellRange>{};
    CellRange range;
    int curCol = m_sheet->currentColumn(), curRow = m_sheet->currentRow();
    // The corner header selects everything.
    if (cell.y() < fixedRows && cell.x() < fixedCols) {
        selectAll();
        return;
    }
    if (cell.x() < fixedCols) {
        m_drag = DragMode::Rows;
        // Shift extends from the anchor's row: anchor row 4 and a click on row 9 select rows 4 to
        // 9 across the data columns.
        const int anchorRow = shift ? m_anchor.y() : cell.y();
        curCol = std::max(curCol, fixedCols);
        curRow = anchorRow;
        m_anchor = {curCol, anchorRow};
        m_corner = {curCol, cell.y()};
        range = {fixedCols, std::min(anchorRow, cell.y()), lastCol, std::max(anchorRow, cell.y())};
    } else if (cell.y() < fixedRows) {
        m_drag = DragMode::Columns;
        const int anchorCol = shift ? m_anchor.x() : cell.x();
        curCol = anchorCol;
        curRow = std::max(curRow, fixedRows);
        m_anchor = {anchorCol, curRow};
        m_corner = {cell.x(), curRow};
        range = {std::min(anchorCol, cell.x()), fixedRows, std::max(anchorCol, cell.x()), lastRow};
    } else {
        m_drag = DragMode::Cells;
        if (!shift)
            m_anchor = cell;
        m_corner = cell;
        curCol = m_anchor.x();
        curRow = m_anchor.y();
        range = normalised(m_anchor, m_corner);
    }
    // Shift replaces the last range, or makes it the only one; Ctrl and plain presses append,
    // which for a plain press leaves a single range.
    if (shift && !ranges.isEmpty())
        ranges.back() = range;
    else if (shift)
        ranges = {range};
    else
        ranges.push_back(range);
    applySelection(ranges, curCol, curRow);
    // A header click scrolls to the current cell's column or row rather than to the header.
    ensureVisible(cell.x() < fixedCols ? curCol : cell.x(), cell.y() < fixedRows ? curRow : cell.y());
    // Kept for autoScrollStep, which keeps extending while the mouse rests outside.
    m_dragPos = event->position().toPoint();
}

void SheetGrid::extendDragTo(const QPoint& pos) {
    // Only selection drags reach here with effect; without a drag nothing changes.
    if (!m_sheet || m_drag == DragMode::None)
        return;
    // Outside the cells, the nearest cell on that side.
    const QRect area = viewport()->rect();
    QPoint p(std::clamp(pos.x(), area.left(), area.right()),
             std::clamp(pos.y(), area.top(), area.bottom()));
    QPoint cell = cellAt(p);
    if (cell.y() < 0)
        cell.setY(pos.y() < scrollTop() ? effectiveTopRow() : m_lastPaintedRow);
    if (cell.x() < 0) {
        const std::vector<Band> cols = visibleColumns();
        cell.setX(cols.empty() ? m_corner.x() : cols.back().index);
    }
    // The selection never extends into the headers.
    cell.setX(std::max(cell.x(), fixedColumnCount()));
    cell.setY(std::max(cell.y(), fixedRowCount()));
    if (!m_sheet->isValid(cell.x(), cell.y()))
        return;
    QList<CellRange> ranges = m_sheet->selection();
    // Without a range there is nothing to extend.
    if (ranges.isEmpty())
        return;
    const int lastRow = m_sheet->rowCount() - 1, lastCol = m_sheet->columnCount() - 1;
    switch (m_drag) {
    // Row drags change only the row span and keep the full data width; column drags keep the full
    // data height.
    case DragMode::Rows:
        m_corner.setY(cell.y());
        ranges.back() = {fixedColumnCount(), std::min(m_anchor.y(), cell.y()), lastCol,
                         std::max(m_anchor.y(), cell.y())};
        break;
    case DragMode::Columns:
        m_corner.setX(cell.x());
        ranges.back() = {std::min(m_anchor.x(), cell.x()), fixedRowCount(),
                         std::max(m_anchor.x(), cell.x()), lastRow};
        break;
    default:
        m_corner = cell;
        ranges.back() = normalised(m_anchor, m_corner);
        break;
    }
    // An unchanged selection sends no signal, so timer ticks without movement stay quiet.
    if (ranges == m_sheet->selection())
        return;
    // The current cell stays where the press put it.
    applySelection(ranges, m_sheet->currentColumn(), m_sheet->currentRow());
    emit selectionDragged(ranges.back());
}

std::pair<SheetGrid::DragMode, int> SheetGrid::edgeAt(const QPoint& pos) const {
    // The header's bottom and right come from the fixed bands. Column edges are found only within
    // the header rows, row edges only within the header columns and never for fixed rows; column
    // edges are tried first and the first within 3 pixels wins.
    if (!m_sheet)
        return {DragMode::None, -1};
    const std::vector<Band> rows = visibleRows(), cols = visibleColumns();
    int headerBottom = 0, headerRight = 0;
    for (const Band& b : rows)
        if (b.index < fixedRowCount())
            headerBottom = std::max(headerBottom, b.pos + b.size);
    for (const Band& b : cols)
        if (b.index < fixedColumnCount())
            headerRight = std::max(headerRight, b.pos + b.size);
    constexpr int Grip = 3; // pixels either side of an edge
    if (pos.y() >= 0 && pos.y() < headerBottom)
        for (const Band& b : cols)
            if (std::abs(pos.x() - (b.pos + b.size)) <= Grip)
                return {DragMode::ColumnEdge, b.index};
    if (pos.x() >= 0 && pos.x() < headerRight)
        for (const Band& b : rows)
            if (b.index >= fixedRowCount() && std::abs(pos.y() - (b.pos + b.size)) <= Grip)
                return {DragMode::RowEdge, b.index};
    return {DragMode::None, -1};
}

void SheetGrid::finishEdgeDrag() {
    // The drag is ended before anything can return, so the cursor is always reset.
    const bool column = m_drag == DragMode::ColumnEdge;
    const int index = m_edgeIndex;
    m_drag = DragMode::None;
    viewport()->unsetCursor();
    if (!m_sheet)
        return;
    // During the drag, mouseMoveEvent already set sizes as the mouse went; the final size is read
    // back here.
    const int size = column ? m_sheet->columnWidth(index) : m_sheet->rowHeight(index);
    // A drag that ends at the starting size records nothing.
    if (size == m_edgeOriginal)
        return;
    // Put the old size back, then apply the new one as one recorded change.
    const int original = m_edgeOriginal;
    // The lambda holds the sheet pointer itself, not this grid.
    Sheet* sheet = m_sheet;
    if (column)
        sheet->setColumnWidth(index, original);
    else
        sheet->setRowHeight(index, original);
    const auto change = [sheet, column, index, size] {
        if (column)
            sheet->setColumnWidth(index, size);
        else
            sheet->setRowHeight(index, size, true);
    };
    // The recorder gets a row span, index to index for a row and 0 to -1 for a column, and runs
    // the change; the extra true is passed only in this final row change.
    if (m_layoutRecorder)
        m_layoutRecorder(column ? 0 : index, column ? -1 : index, change);
    else
        change();
}

void SheetGrid::mouseMoveEvent(QMouseEvent* event) {
    // Only left-button drags are handled.
    if (m_drag == DragMode::None || !(event->buttons() & Qt::LeftButton))
        return;
    if (m_drag == DragMode::ColumnEdge || m_drag == DragMode::RowEdge) {
        const bool column = m_drag == DragMode::ColumnEdge;
        const QPoint p = event->position().toPoint();
        const int zoom = std::max(m_sheet->zoom(), 1);
        // Mouse pixels become unzoomed sizes: at 150% zoom a 30-pixel drag changes the size by 20,
        // never below 0.
        const int delta = int(std::lround(((column ? p.x() : p.y()) - m_edgeOrigin) * 100.0 / zoom));
        const int size = std::max(0, m_edgeOriginal + delta);
        if (column)
            m_sheet->setColumnWidth(m_edgeIndex, size);
        else
            m_sheet->setRowHeight(m_edgeIndex, size);
        return;
    }
    m_dragPos = event->position().toPoint();
    extendDragTo(m_dragPos);
    // Above the scrolling rows also counts as outside for cell and row drags, so dragging into the
    // frozen band scrolls up; column drags along the header do not.
    const bool outside = !viewport()->rect().contains(m_dragPos) ||
                         (m_dragPos.y() < scrollTop() && m_drag != DragMode::Columns);
    if (outside && !m_autoScroll.isActive())
        m_autoScroll.start();
    else if (!outside)
        m_autoScroll.stop();
}

void SheetGrid::autoScrollStep() {
    // A tick after the drag has ended stops the timer.
    if (m_drag == DragMode::None) {
        m_autoScroll.stop();
        return;
    }
    const QRect area = viewport()->rect();
    // Each tick scrolls one shown row and one horizontal step toward the mouse, then extends the
    // selection to the last mouse position.
    if (m_dragPos.y() > area.bottom())
        setTopRow(nextVisibleRow(effectiveTopRow(), 1));
    else if (m_dragPos.y() < scrollTop() && effectiveTopRow() > frozenRowIndex())
        setTopRow(nextVisibleRow(effectiveTopRow(), -1));
    QScrollBar* h = horizontalScrollBar();
    if (m_dragPos.x() > area.right())
        h->setValue(h->value() + h->singleStep());
    else if (m_dragPos.x() < scrollLeft())
        h->setValue(h->value() - h->singleStep());
    extendDragTo(m_dragPos);
}

void SheetGrid::mouseReleaseEvent(QMouseEvent* event) {
    // A left release ends a resize through finishEdgeDrag, or else ends a selection drag and its
    // scrolling.
    if (event->button() == Qt::LeftButton &&
        (m_drag == DragMode::ColumnEdge || m_drag == DragMode::RowEdge)) {
        finishEdgeDrag();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        m_drag = DragMode::None;
        m_autoScroll.stop();
    }
}

void SheetGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only left double clicks on data cells open an edit.
    if (!m_sheet || event->button() != Qt::LeftButton)
        return;
    const QPoint cell = cellAt(event->position().toPoint());
    if (!m_sheet->isDataCell(cell.x(), cell.y()))
        return;
    // The first press of the double click started a selection drag, which ends here.
    m_drag = DragMode::None;
    if (cell != QPoint(m_sheet->currentColumn(), m_sheet->currentRow()))
        moveTo(cell.x(), cell.y(), false);
    emit cellDoubleClicked(cell.x(), cell.y());
    // The document may have moved the current cell in answer.
    if (m_sheet && m_sheet->currentColumn() == cell.x() && m_sheet->currentRow() == cell.y())
        openEditor();
}

// Horizontal wheel turns, or Shift with the vertical wheel, scroll sideways by three single steps
// per whole notch; deltas under 120 are dropped.
void SheetGrid::wheelEvent(QWheelEvent* event) {
    if (!m_sheet)
        return;
    const QPoint delta = event->angleDelta();
    const bool sideways = delta.x() != 0 || (event->modifiers() & Qt::ShiftModifier);
    if (sideways) {
        const int steps = (delta.x() != 0 ? delta.x() : delta.y()) / 120;
        QScrollBar* h = horizontalScrollBar();
        h->setValue(h->value() - steps * h->singleStep() * 3);
    } else {
        // Vertical deltas add up across events, so two 60-unit deltas make one notch of 3 rows.
        // Division and remainder truncate toward zero: -200 gives -3 rows and keeps -80.
        m_wheelRemainder += delta.y();
        int rows = m_wheelRemainder / 120 * WheelRowsPerNotch;
        m_wheelRemainder %= 120;
        int top = effectiveTopRow();
        // Positive deltas scroll toward the first rows, one shown row at a time.
        for (; rows > 0; --rows)
            top = nextVisibleRow(top, -1);
        for (; rows < 0; ++rows)
            top = nextVisibleRow(top, 1);
        setTopRow(std::max(top, frozenRowIndex()));
    }
    event->accept();
}

void SheetGrid::contextMenuEvent(QContextMenuEvent* event) {
    // A mouse request reports the cell under the pointer, or (-1,-1) off the cells; a keyboard
    // request reports the current cell, with the menu at its centre when it is shown.
    if (!m_sheet)
        return;
    QPoint cell;
    QPoint global = event->globalPos();
    if (event->reason() == QContextMenuEvent::Mouse) {
        cell = cellAt(viewport()->mapFromGlobal(global));
    } else {
        cell = {m_sheet->currentColumn(), m_sheet->currentRow()};
        const QRect r = cellRect(cell.x(), cell.y());
        if (!r.isEmpty())
            global = viewport()->mapToGlobal(r.center());
    }
    emit contextMenuRequested(global, cell.x(), cell.y());
    event->accept();
}

// ----- drag and drop of items onto cells

void SheetGrid::dragEnterEvent(QDragEnterEvent* event) {
    // Any payload with a format is welcome here; dragMoveEvent decides per cell.
    if (m_sheet && !event->mimeData()->formats().isEmpty())
        event->acceptProposedAction();
}

void SheetGrid::dragMoveEvent(QDragMoveEvent* event) {
    const QPoint cell = cellAt(event->position().toPoint());
    const QPoint was = m_dropCell;
    // The hovered data cell is kept for the dashed frame; elsewhere the drag is refused.
    if (m_sheet && m_sheet->isDataCell(cell.x(), cell.y())) {
        m_dropCell = cell;
        event->acceptProposedAction();
    } else {
        m_dropCell = {-1, -1};
        event->ignore();
    }
    // Repaints only when the hovered cell changes.
    if (m_dropCell != was)
        viewport()->update();
}

void SheetGrid::dragLeaveEvent(QDragLeaveEvent*) {
    m_dropCell = {-1, -1};
    viewport()->update();
}

void SheetGrid::dropEvent(QDropEvent* event) {
    const QPoint cell = cellAt(event->position().toPoint());
    // The hover frame is cleared whether or not the drop lands on a data cell.
    m_dropCell = {-1, -1};
    viewport()->update();
    if (!m_sheet || !m_sheet->isDataCell(cell.x(), cell.y())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The grid only reports the cell and data; the receiver of cellDropped decides what the drop
    // does.
    emit cellDropped(cell.x(), cell.y(), event->mimeData());
}

bool SheetGrid::viewportEvent(QEvent* event) {
    // Tooltips are handled on the viewport, where the mouse is. Passing the cell's rect makes the
    // tip go away when the mouse leaves the cell, and the event is always consumed.
    if (event->type() == QEvent::ToolTip && m_sheet) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = toolTipAt(help->pos());
        const QPoint cell = cellAt(help->pos());
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport(), cellRect(cell.x(), cell.y()));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

QString SheetGrid::toolTipAt(const QPoint& viewportPos) const {
    // The comment comes first, then the hint on a new line; with neither, the cell's own text when
    // it does not fit its cell.
    const QPoint cell = cellAt(viewportPos);
    if (!m_sheet || !m_sheet->isValid(cell.x(), cell.y()))
        return {};
    const QString& comment = m_sheet->comment(cell.x(), cell.y());
    const QString& hint = m_sheet->hint(cell.x(), cell.y());
    QString tip = comment;
    if (!hint.isEmpty())
        tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) + hint;
    if (tip.isEmpty())
        tip = cutOffText(cell.x(), cell.y());
    return CellText::displayText(tip).replace(QChar::LineSeparator, u'\n');
}

QString SheetGrid::cutOffText(int col, int row) const {
    // Uses the same padded rect and font as painting; empty when the text fits or the cell is not
    // shown.
    const QString& text = m_sheet->text(col, row);
    const QRect rect = cellRect(col, row);
    if (text.isEmpty() || rect.isEmpty())
        return {};
    const CellStyle style = shownStyle(*m_sheet, col, row);
    const QFont font = m_fonts.font(*m_sheet, style, m_sheet->zoom());
    const int padX = zoomed(CellText::HorizontalPadding), padY = zoomed(CellText::VerticalPadding);
    const QString display = CellText::displayText(text);
    const QSize room = rect.adjusted(padX, padY, -padX - 1, -padY - 1).size();
    return CellText::fits(display, font, room, style.wraps()) ? QString() : display;
}

// ----- editing

bool SheetGrid::openEditor(int caret) { return openEditorWith(nullptr, caret); }

bool SheetGrid::openEditorWith(const QString* typed, int caret) {
    // With typed null the editor starts with the cell's text at the caret; otherwise it starts
    // empty and the typed text is typed in. Returns whether an editor is open afterwards.
    if (!m_sheet)
        return false;
    // A current cell left in the headers is first moved into the data.
    if (!m_sheet->isDataCell(m_sheet->currentColumn(), m_sheet->currentRow()))
        moveTo(m_sheet->currentColumn(), m_sheet->currentRow(), false); // into the data
    const int col = m_sheet->currentColumn(), row = m_sheet->currentRow();
    if (m_editor) {
        // Asking again for the cell being edited changes nothing.
        if (m_editCol == col && m_editRow == row)
            return true;
        commitEditor();
    }
    // Cells that may not be edited, and hidden ones, open no editor.
    if (!mayEdit(col, row) || m_sheet->isRowHidden(row) || m_sheet->isColumnHidden(col))
        return false;
    ensureVisible(col, row);
    m_editCol = col;
    m_editRow = row;
    // The editor lives on the viewport, in the same coordinates placeEditor uses.
    m_editor = new SheetCellEditor(m_dropDowns.value(col), viewport());
    m_editor->setFont(m_fonts.font(*m_sheet, shownStyle(*m_sheet, col, row), m_sheet->zoom()));
    m_editor->setMargin(zoomed(CellText::HorizontalPadding) - 1);
    const bool formula = col == m_formulaColumn;
    m_editor->setEqualsRequestsFunctions(formula);
    m_editor->setSignConversion(formula && m_mulSign, formula && m_divSign);
    // Completion is offered only when switched on, outside the formula column and for free-text
    // editors.
    if (m_autoComplete && !formula && !m_editor->isDropDown())
        m_editor->setCompletion(
            [this, col, row](const QString& text) { return completionFor(col, row, text); });
    m_editor->setText(typed ? QString() : m_sheet->text(col, row), caret);
    connect(m_editor, &SheetCellEditor::finished, this, &SheetGrid::editorFinished);
    connect(m_editor, &SheetCellEditor::functionsRequested, this,
            [this] { emit functionListRequested(m_editCol, m_editRow); });
    // Each edit may need more height, so the editor is placed again.
    connect(m_editor, &SheetCellEditor::textEdited, this, &SheetGrid::placeEditor);
    placeEditor();
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
    // The repaint removes the cell's own text from behind the editor.
    viewport()->update();
    emit editorOpened(col, row);
    // A receiver of editorOpened may already have closed the editor, so it is checked again.
    if (typed && !typed->isEmpty() && m_editor)
        m_editor->type(*typed);
    return m_editor != nullptr;
}

void SheetGrid::placeEditor() {
    // Does nothing without an editor or sheet, or for a cell outside the sheet.
    if (!m_editor || !m_sheet)
        return;
    ensureRows();
    ensureColumns();
    if (!m_sheet->isValid(m_editCol, m_editRow))
        return;
    const int w = m_colLeft[size_t(m_editCol) + 1] - m_colLeft[size_t(m_editCol)];
    const int h = m_rows.height(m_editRow);
    // One pixel smaller than the cell, so the grid lines stay visible.
    QRect r(colX(m_editCol), rowY(m_editRow), std::max(w - 1, 1), std::max(h - 1, 1));
    if (m_editRow >= frozenRowIndex() && m_editRow < effectiveTopRow())
        r.moveTop(-r.height() - 10); // scrolled away above: out of sight
    if (!m_editor->isDropDown()) {
        // Grow downwards while the text needs more room than the cell has.
        const int need = m_editor->contentHeight(r.width());
        const int room = std::max(viewport()->height() - r.top(), r.height());
        // The editor grows to fit its text but stays at least the cell's height and at most the
        // room left to the viewport's bottom: a 20-pixel cell needing 55 with 200 pixels left
        // becomes 55 high.
        r.setHeight(std::clamp(need, r.height(), room));
    } else {
        // A drop-down gets at least half its preferred width and its minimum height.
        r.setWidth(std::max(r.width(), m_editor->sizeHint().width() / 2));
        r.setHeight(std::max(r.height(), m_editor->minimumSizeHint().height()));
    }
    m_editor->setGeometry(r);
}

QString SheetGrid::editorText() const { return m_editor ? m_editor->text() : QString(); }

int SheetGrid::editorCaret() const { return m_editor ? m_editor->caret() : -1; }

QString SheetGrid::editorSelectedText() const {
    return m_editor ? m_editor->selectedText() : QString();
}

void SheetGrid::setEditorText(const QString& text, int caret) {
    if (m_editor)
        m_editor->setText(text, caret);
}

void SheetGrid::setEditorCaret(int caret) {
    if (m_editor)
        m_editor->setCaret(caret);
}

void SheetGrid::insertText(const QString& text, bool caretBetweenPair) {
    if (m_editor)
        m_editor->insert(text, caretBetweenPair);
}

void SheetGrid::closeEditorWidget() {
    // Expects an open editor. m_editor is cleared first so that calls made while closing see no
    // editor.
    SheetCellEditor* editor = m_editor;
    m_editor = nullptr;
    editor->blockSignals(true);
    // Take the focus back first: hiding a focused editor would hand it on to
    // whatever widget comes next.
    QWidget* focused = window()->focusWidget();
    // Focus is taken back only when the editor or one of its children holds it.
    if (focused && (focused == editor || editor->isAncestorOf(focused)))
        setFocus(Qt::OtherFocusReason);
    editor->hide();
    // Deleted later, since this can run inside the editor's own signal.
    editor->deleteLater();
    viewport()->update();
}

bool SheetGrid::commitEditor() {
    // Returns whether an edit was open. The text and cell are read before the widget goes, and
    // editorClosed follows the write.
    if (!m_editor)
        return false;
    const QString text = m_editor->text();
    const bool dropDown = m_editor->isDropDown();
    const int col = m_editCol, row = m_editRow;
    closeEditorWidget();
    // A drop-down writes only a choice; an empty box keeps the cell as it was.
    if (m_sheet && m_sheet->isValid(col, row) && text != m_sheet->text(col, row) &&
        !(dropDown && text.isEmpty()))
        write(col, row, text);
    emit editorClosed(col, row);
    return true;
}

void SheetGrid::cancelEditor() {
    if (!m_editor)
        return;
    const int col = m_editCol, row = m_editRow;
    closeEditorWidget();
    emit editorClosed(col, row);
}

void SheetGrid::editorFinished(SheetCellEditor::Exit exit) {
    // Signals from an editor already closed or replaced are ignored.
    if (sender() != m_editor)
        return;
    // Cancel drops the text; every other exit writes it, and the movement exits then move the
    // current cell.
    switch (exit) {
    case SheetCellEditor::Exit::Cancel:
        cancelEditor();
        break;
    case SheetCellEditor::Exit::FocusLost:
    case SheetCellEditor::Exit::Chosen:
        commitEditor();
        break;
    case SheetCellEditor::Exit::Enter:
        // A write that places the current cell itself (a rejected variable
        // name goes back to its cell) is not followed by the Enter move.
        m_programMovedCurrent = false;
        commitEditor();
        if (!m_programMovedCurrent)
            moveAfterEnter();
        break;
    case SheetCellEditor::Exit::Tab:
        commitEditor();
        moveBy(1, 0, false);
        break;
    case SheetCellEditor::Exit::Backtab:
        commitEditor();
        moveBy(-1, 0, false);
        break;
    case SheetCellEditor::Exit::Up:
        commitEditor();
        moveBy(0, -1, false);
        break;
    case SheetCellEditor::Exit::Down:
        commitEditor();
        moveBy(0, 1, false);
        break;
    }
}

QString SheetGrid::completionFor(int col, int row, const QString& typed) const {
    // Offers a completion only when exactly one distinct longer entry elsewhere in the column
    // starts with the typed text, ignoring case.
    if (!m_sheet || typed.isEmpty())
        return {};
    // Numbers and signs are not completed: only text with a letter in it.
    if (std::none_of(typed.begin(), typed.end(), [](QChar c) { return c.isLetter(); }))
        return {};
    QString found;
    for (int r = fixedRowCount(); r < m_sheet->rowCount(); ++r) {
        if (r == row)
            continue;
        const QString& t = m_sheet->text(col, r);
        // Entries no longer than the typed text are skipped, so the typed text alone never counts
        // as a match.
        if (t.size() <= typed.size() || !t.startsWith(typed, Qt::CaseInsensitive))
            continue;
        if (found.isEmpty())
            found = t;
        else if (t != found)
            return {}; // more than one entry fits: no guess
    }
    // The typed part keeps its own case: typing ap against Apple gives apple.
    return found.isEmpty() ? QString() : typed + found.mid(typed.size());
}

void SheetGrid::write(int col, int row, const QString& text) {
    // All writes go through m_writer, which must be set whenever a sheet is shown.
    if (m_sheet)
        m_writer->write(*m_sheet, col, row, text);
}

// ----- clipboard

bool SheetGrid::selectionIsWholeRows() const {
    // True when the selection's bounding rect reaches from the first data column, or further left,
    // to the last column.
    if (!m_sheet)
        return false;
    const CellRange r = m_sheet->selectionRect();
    return r.left <= fixedColumnCount() && r.right >= m_sheet->columnCount() - 1;
}

QString SheetGrid::selectionAsText() const {
    if (!m_sheet)
        return {};
    // Decided before clamping, from the full bounding rect.
    const bool wholeRows = selectionIsWholeRows();
    CellRange r = m_sheet->selectionRect();
    r.left = std::max(r.left, fixedColumnCount());
    r.top = std::max(r.top, fixedRowCount());
    r.right = std::min(r.right, m_sheet->columnCount() - 1);
    r.bottom = std::min(r.bottom, m_sheet->rowCount() - 1);
    QList<QStringList> rows;
    for (int row = r.top; row <= r.bottom; ++row) {
        // Hidden rows are never copied.
        if (m_sheet->isRowHidden(row))
            continue;
        QStringList cells;
        for (int col = r.left; col <= r.right; ++col)
            if (wholeRows || !m_sheet->isColumnHidden(col))
                cells << m_sheet->text(col, row);
        rows << cells;
    }
    return toTabSeparated(rows);
}

void SheetGrid::copy() {
    // With an editor open, the editor copies its own selected text instead.
    if (m_editor) {
        m_editor->copy();
        return;
    }
    if (!m_sheet)
        return;
    const QString text = selectionAsText();
    // Remembering whether whole rows were copied lets paste recognise the same text later.
    rememberCopiedText(text, selectionIsWholeRows());
    QApplication::clipboard()->setText(text);
}

void SheetGrid::cut() {
    if (m_editor) {
        m_editor->cut();
        return;
    }
    // Only editable cells with text are then cleared.
    copy();
    clearSelectedCells();
}

void SheetGrid::paste() {
    if (m_editor) {
        m_editor->paste();
        return;
    }
    const QString text = QApplication::clipboard()->text();
    // holdsWholeRows tells whether the clipboard still holds text copied as whole rows.
    pasteText(text, holdsWholeRows(text));
}

void SheetGrid::pasteText(const QString& text, bool wholeRows) {
    if (!m_sheet)
        return;
    const QList<QStringList> rows = fromTabSeparated(text);
    // Whole rows start at the first data column of the current row; other text starts at the
    // current cell.
    const int startCol = wholeRows ? fixedColumnCount() : m_sheet->currentColumn();
    const int startRow = m_sheet->currentRow();
    if (rows.isEmpty() || !m_sheet->isDataCell(startCol, startRow))
        return;
    // The start cell is checked before an open edit is written.
    if (m_editor)
        commitEditor();
    // pasteBlock writes only where mayEdit allows and returns the range it covered, or nothing.
    const std::optional<CellRange> pasted =
        pasteBlock(*m_sheet, *m_writer, startCol, startRow, rows,
                   [this](int col, int row) { return mayEdit(col, row); }, wholeRows);
    if (!pasted)
        return;
    m_anchor = {pasted->left, pasted->top};
    m_corner = {pasted->right, pasted->bottom};
    // The pasted block becomes the only range, with the current cell at its top-left.
    applySelection({normalised(m_anchor, m_corner)}, pasted->left, pasted->top);
}

void SheetGrid::clearSelectedCells() {
    // Does nothing while an editor is open, so Delete and cut do not touch cells behind an edit.
    if (!m_sheet || m_editor)
        return;
    QList<CellRange> ranges = m_sheet->selection();
    // Without ranges, the selection's bounding rect is cleared instead.
    if (ranges.isEmpty())
        ranges.push_back(m_sheet->selectionRect());
    // The batch groups every cleared cell into one set of writes.
    m_writer->beginBatch();
    for (const CellRange& r : ranges) {
        const int bottom = std::min(r.bottom, m_sheet->rowCount() - 1);
        const int right = std::min(r.right, m_sheet->columnCount() - 1);
        // Each range is cut to the sheet, negative starts to 0; only editable cells with text are
        // written, so fixed cells and empty cells are left alone.
        for (int row = std::max(r.top, 0); row <= bottom; ++row)
            for (int col = std::max(r.left, 0); col <= right; ++col)
                if (!m_sheet->text(col, row).isEmpty() && mayEdit(col, row))
                    write(col, row, QString());
    }
    m_writer->endBatch();
}

} // namespace quantor
