#pragma once

#include "engine/sheet/sheet.h"

#include <QString>

#include <deque>
#include <functional>
#include <vector>

namespace quantor {

// The undo history of one sheet (the detail and the summary sheet each have
// one; the document window owns them for its whole life). Edits that should
// be undoable go through it: it carries them out on the sheet and records
// them. A step is one cell write, one row insertion or deletion, or all that
// is recorded between the outermost beginStep and endStep (a paste, a clear,
// a composed command). Only the last MaxCount steps are kept.
//
// Undo and redo write through the sheet: restored texts raise the change
// notification, so the calculation reacts as to any program write. Rows put
// back by an undo come back with everything they held. Positions are taken
// as recorded; a step that no longer fits the sheet (rows gone) does what
// still fits. Writes made around the history (direct writes) are not
// recorded, and clear() forgets everything when the sheet is replaced.
class SheetHistory {
public:
    static constexpr int MaxCount = 5;

    explicit SheetHistory(Sheet& sheet) : m_sheet(sheet) {}
    SheetHistory(const SheetHistory&) = delete;
    SheetHistory& operator=(const SheetHistory&) = delete;

    Sheet& sheet() const { return m_sheet; }

    // ----- recorded edits
    // Everything recorded until the matching endStep is one step; steps
    // nest, the outermost pair counts. A step that changed nothing is dropped.
    void beginStep();
    void endStep();
    bool isInStep() const { return m_depth > 0; }

    // Writes the text as if the user had typed it (the change notification
    // follows). Writing the text a cell already has records nothing.
    void write(int col, int row, const QString& text);
    void insertRows(int at, int count);
    void deleteRows(int at, int count);
    // Formatting of rows first..last and of the columns (cell, row and column
    // styles, row heights and flags, column widths and visibility, the
    // default style): what `change` does to them is recorded as one change.
    // Undo puts the recorded formats back without touching any text.
    void changeFormat(int firstRow, int lastRow, const std::function<void()>& change);

    // ----- undo and redo; false when there was nothing to do (or a step is open)
    bool canUndo() const { return !m_undo.empty() && m_depth == 0; }
    bool canRedo() const { return !m_redo.empty() && m_depth == 0; }
    bool undo();
    bool redo();
    int undoCount() const { return int(m_undo.size()); }
    int redoCount() const { return int(m_redo.size()); }
    void clear();
    // Called after every step recorded, undone or redone: the owner learns
    // that the sheet now differs from what was saved (formats included).
    void setStepListener(std::function<void()> listener) { m_stepped = std::move(listener); }

private:
    struct Formats {
        int firstRow = 0, columns = 0;
        std::vector<StyleId> cells; // row by row, `columns` a row
        std::vector<int> heights;
        std::vector<quint16> rowFlags;
        std::vector<StyleId> rowStyles;
        std::vector<int> widths;
        std::vector<bool> hidden;
        std::vector<StyleId> columnStyles;
        StyleId defaultStyle = 0;
        bool operator==(const Formats&) const = default;
    };
    Formats captureFormats(int firstRow, int lastRow) const;
    void restoreFormats(const Formats& f);

    struct Change {
        enum Kind { Text, RowsInserted, RowsDeleted, Format };
        Kind kind = Text;
        int col = 0, row = 0; // row: the first row for row changes
        QString before, after;
        int count = 0;
        std::vector<Row> rows; // the deleted rows, with their content
        Formats formatBefore, formatAfter;
    };
    using Step = std::vector<Change>;

    void record(Change change);
    void push(Step step);
    void revert(const Change& c);
    void apply(Change& c);

    Sheet& m_sheet;
    std::deque<Step> m_undo; // oldest first
    std::vector<Step> m_redo; // next redo last
    Step m_open;
    int m_depth = 0;
    std::function<void()> m_stepped;
};

// Holds a step of a history open for its lifetime; a null history is allowed
// (nothing is recorded then).
class HistoryStep {
public:
    explicit HistoryStep(SheetHistory* history) : m_history(history) {
        if (m_history)
            m_history->beginStep();
    }
    ~HistoryStep() {
        if (m_history)
            m_history->endStep();
    }
    HistoryStep(const HistoryStep&) = delete;
    HistoryStep& operator=(const HistoryStep&) = delete;

private:
    SheetHistory* m_history;
};

// The undoable cell input other tools use (item lookup, common items, the
// add-before-and-after tool): records a step and writes the text into
// (col, row) of the history's sheet as if typed. A sheet without a history
// (the reverse-lookup and print sheets) is not written at all.
void undoableCellInput(SheetHistory* history, int col, int row, const QString& text);

} // namespace quantor
