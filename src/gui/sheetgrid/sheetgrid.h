#pragma once

#include "engine/sheet/backgroundrule.h"
#include "engine/sheet/cursormove.h"
#include "engine/sheet/sheet.h"
#include "engine/editing/cellwriter.h"
#include "gui/sheetgrid/rowoffsets.h"
#include "gui/sheetgrid/sheetcelleditor.h"
#include "gui/sheetgrid/sheetfonts.h"
#include "gui/sheetgrid/sheetrowmeasurer.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

class QMimeData;

namespace quantor {

// The on-screen grid of one Sheet: the detail, summary, reverse-lookup and
// print staging sheets are all shown through it. It paints the sheet (caption
// row and row numbers fixed, frozen panes, zoom, styles, paint-time
// backgrounds, rich formula cells), keeps the current cell and the selection
// in the sheet, and lets the user move, select, edit, copy and paste.
//
// Data flows one way: every write the user makes goes through the CellWriter
// (the undo history replaces the default one); the sheet then reports the
// change to the calculation and to this view, which repaints. The grid never
// calculates. It installs its row-height measurer on the sheet so that
// Sheet::recomputeRowHeight fits rows to their wrapped text.
//
// The sheet is not owned; the grid lets go of it when it is destroyed. Without
// a sheet the grid paints an empty area and every command does nothing.
class SheetGrid : public QAbstractScrollArea, private SheetObserver {
    Q_OBJECT
    // Complete typed text from the other entries of the same column.
    Q_PROPERTY(bool cellAutoComplete READ cellAutoComplete WRITE setCellAutoComplete)
    // While the formula column's editor is open: "*" -> "×", "/" -> "÷".
    Q_PROPERTY(bool autoMulSign READ autoMulSign WRITE setAutoMulSign)
    Q_PROPERTY(bool autoDivSign READ autoDivSign WRITE setAutoDivSign)
    // The colour of bracketed remarks in rich cells, as settings store it.
    Q_PROPERTY(quint32 explanColor READ explanColor WRITE setExplanColor)
    // The column whose editor turns "=" into a request for the function list
    // and converts signs; -1 for none.
    Q_PROPERTY(int formulaColumn READ formulaColumn WRITE setFormulaColumn)
    // The column whose lines stand level with the formula column's lines in
    // a SUB table (the units); -1 for none.
    Q_PROPERTY(int unitColumn READ unitColumn WRITE setUnitColumn)
    // Refit a row's height whenever one of its cells changes.
    Q_PROPERTY(bool autoRowHeight READ autoRowHeight WRITE setAutoRowHeight)
    // Show the text of the row-number column where it has one, instead of the
    // row number (the reverse-lookup sheet keeps detail row numbers there).
    Q_PROPERTY(bool rowNumbersFromText READ rowNumbersFromText WRITE setRowNumbersFromText)
    // Accept drops of dragged text and items on data cells (cellDropped).
    Q_PROPERTY(bool acceptCellDrops READ acceptCellDrops WRITE setAcceptCellDrops)

public:
    using MayEditRule = std::function<bool(int col, int row)>;

    explicit SheetGrid(QWidget* parent = nullptr);
    ~SheetGrid() override;

    void setSheet(Sheet* sheet);
    Sheet* sheet() const { return m_sheet; }

    // ----- rules set by the document window
    // Paint-time background of data cells; without one the stored colour.
    void setBackgroundRule(BackgroundRule rule);
    // Whether the user may edit a cell; without one every data cell.
    void setMayEdit(MayEditRule rule) { m_mayEdit = std::move(rule); }
    bool mayEdit(int col, int row) const;
    // nullptr restores the default writer (straight into the sheet).
    void setCellWriter(CellWriter* writer) { m_writer = writer ? writer : &m_defaultWriter; }
    // Column widths and row heights set by dragging the header edges are
    // applied through this, so that the owner can record them as one undo
    // step (rows first..last; columns give 0, -1). None: applied directly.
    using LayoutRecorder =
        std::function<void(int firstRow, int lastRow, const std::function<void()>& change)>;
    void setLayoutRecorder(LayoutRecorder recorder) { m_layoutRecorder = std::move(recorder); }
    CellWriter& cellWriter() const { return *m_writer; }
    // A column edited with a drop-down list (the units); empty: a text box.
    void setDropDownList(int col, const QStringList& items);
    // A picture tiled behind the cells that have no colour of their own; a
    // null image removes it. It belongs to the view, not to the document.
    void setBackgroundImage(const QImage& image);
    bool hasBackgroundImage() const { return !m_backgroundPicture.isNull(); }

    // ----- properties
    // Where Enter moves the current cell (Default: down).
    CursorMove enterMove() const { return m_enterMove; }
    void setEnterMove(CursorMove move) { m_enterMove = move; }
    bool cellAutoComplete() const { return m_autoComplete; }
    void setCellAutoComplete(bool on) { m_autoComplete = on; }
    bool autoMulSign() const { return m_mulSign; }
    void setAutoMulSign(bool on);
    bool autoDivSign() const { return m_divSign; }
    void setAutoDivSign(bool on);
    quint32 explanColor() const { return m_explanColour; }
    void setExplanColor(quint32 colour);
    int formulaColumn() const { return m_formulaColumn; }
    void setFormulaColumn(int col) { m_formulaColumn = col; }
    int unitColumn() const { return m_unitColumn; }
    void setUnitColumn(int col) { m_unitColumn = col; }
    bool autoRowHeight() const { return m_autoRowHeight; }
    void setAutoRowHeight(bool on) { m_autoRowHeight = on; }
    bool rowNumbersFromText() const { return m_rowNumbersFromText; }
    void setRowNumbersFromText(bool on);
    bool acceptCellDrops() const;
    void setAcceptCellDrops(bool on);

    // ----- current cell, selection, scrolling
    // Makes (col, row) current and the only selected cell, and shows it.
    void setCurrentCell(int col, int row);
    // Selects whole rows top..bottom; the current cell moves to row `top`.
    void selectRows(int top, int bottom);
    void selectAll();
    // Scrolls so that `row` is the top row of the scrolling part (as far as
    // the end of the sheet allows).
    void scrollToRow(int row);
    int topRow() const;
    void ensureVisible(int col, int row);
    // A cell's rectangle in viewport coordinates; empty when it is not shown.
    QRect cellRect(int col, int row) const;
    // The cell under a viewport position; (-1, -1) where there is none.
    QPoint cellAt(const QPoint& viewportPos) const;
    // The tooltip of the cell under a viewport position: its comment and
    // hint, else the whole text of a cell that shows only part of it.
    QString toolTipAt(const QPoint& viewportPos) const;
    // Where each line of a SUB table's formula or unit cell is painted, in
    // viewport coordinates (a wrapped item line takes all its lines); empty
    // for any other cell or one not shown.
    std::vector<QRect> subTableLineRects(int col, int row) const;
    // Fits the heights of rows first..last (-1: to the end) to their text.
    void fitRowHeights(int first, int last = -1);

    // ----- the cell editor
    // Opens the editor on the current cell with its text, caret at `caret`
    // (< 0: at the end). False when the cell may not be edited.
    bool openEditor(int caret = -1);
    bool isEditing() const { return m_editor != nullptr; }
    int editorColumn() const { return m_editCol; }
    int editorRow() const { return m_editRow; }
    QString editorText() const;
    int editorCaret() const;
    QString editorSelectedText() const;
    void setEditorText(const QString& text, int caret = -1);
    void setEditorCaret(int caret);
    // Inserts at the caret of the open editor, replacing its selection; with
    // `caretBetweenPair` the caret ends between the two characters of a pair.
    void insertText(const QString& text, bool caretBetweenPair = false);
    // Writes the editor's text (through the writer) and closes it; the
    // current cell stays. False when no editor was open.
    bool commitEditor();
    void cancelEditor();
    SheetCellEditor* editor() const { return m_editor; }

    // ----- clipboard and clearing; with the editor open they act on its text
    void copy();
    void cut();
    void paste();
    // Empties every editable cell of the selection, through the writer.
    void clearSelectedCells();
    // The first selected rectangle as tab-separated text (hidden rows and
    // columns left out, but for whole rows, which keep every column), and
    // the paste of such text at the current cell; whole rows go in from the
    // first data column.
    QString selectionAsText() const;
    bool selectionIsWholeRows() const;
    void pasteText(const QString& text, bool wholeRows = false);

signals:
    void currentCellChanged(int col, int row);
    void editorOpened(int col, int row);
    void editorClosed(int col, int row);
    // The selection is being dragged with the left mouse button.
    void selectionDragged(const quantor::CellRange& range);
    void cellDoubleClicked(int col, int row);
    void contextMenuRequested(const QPoint& globalPos, int col, int row);
    void cellDropped(int col, int row, const QMimeData* data);
    // "=" was typed in the formula column.
    void functionListRequested(int col, int row);
    // The visible part moved (scrolling, zoom, layout).
    void viewScrolled();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // One row or column on screen: its index, position and size in pixels.
    struct Band {
        int index, pos, size;
    };
    enum class DragMode { None, Cells, Rows, Columns, ColumnEdge, RowEdge };
    // The header edge under `pos` (ColumnEdge or RowEdge with its column or
    // row), or None.
    std::pair<DragMode, int> edgeAt(const QPoint& pos) const;
    void finishEdgeDrag();

    void sheetChanged(const Sheet& sheet, const SheetChange& change) override;
    void sheetDestroyed(const Sheet& sheet) override;
    void detach();

    // Geometry. Rows: [0, fixed) captions, [fixed, frozen) frozen rows, then
    // the scrolling rows from the top row. Columns alike, scrolled in pixels.
    int zoomed(int pixels) const;
    void ensureRows() const;
    void ensureColumns() const;
    int rowNumberWidth() const;
    void ensureLayout();
    void scheduleLayout();
    void updateScrollBars();
    int fixedRowCount() const;
    int frozenRowIndex() const;
    int fixedColumnCount() const;
    int frozenColumnIndex() const;
    int scrollTop() const;  // viewport y where the scrolling rows start
    int scrollLeft() const; // viewport x where the scrolling columns start
    int effectiveTopRow() const;
    int maxTopRow() const;
    int rowY(int row) const;
    int colX(int col) const;
    int rowAtY(int y) const;
    int colAtX(int x) const;
    std::vector<Band> visibleRows() const;
    std::vector<Band> visibleColumns() const;
    int nextVisibleRow(int row, int step) const;
    int nextVisibleColumn(int col, int step) const;
    int firstDataRow() const;
    int firstDataColumn() const;
    int lastDataRow() const;
    int lastDataColumn() const;
    void setTopRow(int row);

    // Painting.
    void paintRegion(QPainter& painter, const std::vector<Band>& rows,
                     const std::vector<Band>& cols, const QRect& clip);
    void paintHeader(QPainter& painter, int col, int row, const QRect& rect);
    void paintDataCell(QPainter& painter, int col, int row, const QRect& rect);
    std::vector<QRect> subTableLines(int col, int row, const QRect& cellRect) const;
    bool isSelected(int col, int row) const;
    // The whole text of a cell that shows only part of it; empty otherwise.
    QString cutOffText(int col, int row) const;
    bool rowHasSelection(int row) const;
    bool columnHasSelection(int col) const;
    Qt::Alignment alignmentOf(const CellStyle& style, const QString& text) const;

    // Moving and selecting.
    void moveTo(int col, int row, bool extend);
    void moveBy(int dCol, int dRow, bool extend);
    void moveAfterEnter();
    void pageDown(bool extend);
    void pageUp(bool extend);
    void applySelection(const QList<CellRange>& ranges, int curCol, int curRow);
    CellRange normalised(QPoint a, QPoint b) const;
    void extendDragTo(const QPoint& viewportPos);
    void autoScrollStep();

    // Editing.
    bool openEditorWith(const QString* typed, int caret);
    void editorFinished(SheetCellEditor::Exit exit);
    void placeEditor();
    void closeEditorWidget();
    QString completionFor(int col, int row, const QString& typed) const;
    void write(int col, int row, const QString& text);
    void recomputeRows(int first, int count);
    // Refits every row when the zoom changed since the last fit; true then.
    bool refitForZoom();

    Sheet* m_sheet = nullptr;
    CellWriter m_defaultWriter;
    CellWriter* m_writer = &m_defaultWriter;
    BackgroundRule m_background;
    MayEditRule m_mayEdit;
    QHash<int, QStringList> m_dropDowns;
    QPixmap m_backgroundPicture;
    SheetRowMeasurer m_measurer;
    mutable SheetFonts m_fonts;

    CursorMove m_enterMove = CursorMove::Default;
    bool m_autoComplete = true;
    bool m_mulSign = false;
    bool m_divSign = false;
    quint32 m_explanColour = 0x000000FF;
    int m_formulaColumn = -1;
    int m_unitColumn = -1;
    int m_fittedZoom = 100; // the zoom the sheet's rows were last fitted at
    bool m_autoRowHeight = true;
    bool m_rowNumbersFromText = false;

    mutable RowOffsets m_rows;
    mutable bool m_rowsDirty = true;
    mutable std::vector<int> m_colLeft; // cumulative left edges, one more than columns
    mutable bool m_colsDirty = true;
    int m_topRow = 1;
    bool m_layoutScheduled = false;
    int m_lastPaintedRow = -1;

    QPoint m_anchor{1, 1}; // where a shift-extension starts
    QPoint m_corner{1, 1}; // the moving corner of the last range
    QPoint m_lastCurrent{-1, -1};
    bool m_movingCurrent = false; // the current cell is being set by the grid itself
    bool m_programMovedCurrent = false; // ... or by someone else, since last cleared
    bool m_keepCurrentInView = false;   // rows changed height: show the current cell again
    DragMode m_drag = DragMode::None;
    int m_edgeIndex = -1;    // the column or row being resized
    int m_edgeOrigin = 0;    // where the drag began, x or y
    int m_edgeOriginal = 0;  // its width or height then
    LayoutRecorder m_layoutRecorder;
    QPoint m_dragPos;
    QTimer m_autoScroll;
    QPoint m_dropCell{-1, -1};
    bool m_forwardingKey = false;
    int m_wheelRemainder = 0; // wheel movement not yet a whole notch

    SheetCellEditor* m_editor = nullptr;
    int m_editCol = -1;
    int m_editRow = -1;
};

} // namespace quantor
