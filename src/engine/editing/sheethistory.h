#pragma once

#include "engine/sheet/sheet.h"
#include "engine/sheet/sheetjournal.h"

#include <QString>

#include <deque>
#include <functional>
#include <vector>

namespace quantor {

// The undo history of one sheet (the detail and the summary sheet each have
// one; the document window owns them for its whole life). Edits that should
// be undoable go through it: it opens the sheet's journal, carries them out
// and keeps the journal as a step. A step is one cell write, one row
// insertion or deletion, or all that happens between the outermost beginStep
// and endStep (a paste, a clear, a composed command); only the last MaxCount
// steps are kept.
//
// A step holds everything the sheet went through during it, whoever wrote
// it: the text typed, and the units the calculation spread to other rows,
// the marks and notes it wrote, its results and colours. Undo takes all of
// it back exactly and redo puts it back, without the change notification:
// nothing is evaluated again, so the sheet after an undo is the sheet before
// the step.
//
// A change of the sheet's content made outside a step (the sheet loaded or
// replaced, a direct write) leaves the steps without a sheet they fit: the
// history forgets them then.
class SheetHistory {
public:
    static constexpr int MaxCount = 5;

    explicit SheetHistory(Sheet& sheet);
    ~SheetHistory();
    SheetHistory(const SheetHistory&) = delete;
    SheetHistory& operator=(const SheetHistory&) = delete;

    Sheet& sheet() const { return m_sheet; }

    // ----- recorded edits
    // Everything until the matching endStep is one step; steps nest, the
    // outermost pair counts. A step that changed nothing is dropped.
    void beginStep();
    void endStep();
    bool isInStep() const { return m_depth > 0; }

    // Writes the text as if the user had typed it (the change notification
    // follows, and what the calculation writes is part of the step).
    void write(int col, int row, const QString& text);
    void insertRows(int at, int count);
    void deleteRows(int at, int count);
    // Whatever `change` does to the sheet is one step: formats of rows
    // first..last and of the columns, as its callers use it.
    void changeFormat(int firstRow, int lastRow, const std::function<void()>& change);

    // ----- undo and redo; false when there was nothing to do (or a step is open)
    bool canUndo() const { return !m_undo.empty() && m_depth == 0; }
    bool canRedo() const { return !m_redo.empty() && m_depth == 0; }
    bool undo();
    bool redo();
    int undoCount() const { return int(m_undo.size()); }
    int redoCount() const { return int(m_redo.size()); }
    void clear();
    // Forgets the last step without taking it back: for the caller that
    // knows the step left the sheet as it found it. False when there is none.
    bool forgetLastStep();

    // A number that names the state the sheet is in among those the history
    // knows: the same after undo as before the step undone, new after every
    // step and every change made outside one. Compared with the number taken
    // at a save, it tells whether the sheet still holds what was saved.
    quint64 state() const { return m_undo.empty() ? m_baseState : m_undo.back().stateAfter; }

    // Called after every step recorded, undone or redone, and after a change
    // made outside a step: the sheet now differs from what it was.
    void setStepListener(std::function<void()> listener) { m_stepped = std::move(listener); }
    // Called after an undo or redo with the journal it took back (which
    // names the rows it put back), before the step listener.
    using RevertListener = std::function<void(const SheetJournal& reverted)>;
    void setRevertListener(RevertListener listener) { m_reverted = std::move(listener); }

private:
    struct Step {
        SheetJournal journal;
        quint64 stateAfter = 0;
    };

    void push(SheetJournal journal);
    void unrecordedChange();
    void stepped();

    Sheet& m_sheet;
    std::deque<Step> m_undo; // oldest first
    std::vector<Step> m_redo; // next redo last
    int m_depth = 0;
    quint64 m_baseState = 0;
    quint64 m_lastState = 0;
    bool m_changedOutside = false; // since the last step
    std::function<void()> m_stepped;
    RevertListener m_reverted;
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
