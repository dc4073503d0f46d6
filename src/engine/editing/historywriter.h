#pragma once

#include "engine/editing/sheethistory.h"
#include "engine/editing/cellwriter.h"

namespace quantor {

// The grid's writer for a sheet with an undo history: every write the user
// makes (a confirmed editor, a paste, a cut, a clear) is recorded, and a
// batch (a paste, a clear) is one step. Owned by the document window beside
// the history; both must outlive the grid it is installed on. A write to
// another sheet than the history's goes straight into that sheet.
class HistoryWriter : public CellWriter {
public:
    explicit HistoryWriter(SheetHistory& history) : m_history(history) {}

    void beginBatch() override { m_history.beginStep(); }
    void write(Sheet& sheet, int col, int row, const QString& text) override {
        if (&sheet == &m_history.sheet())
            m_history.write(col, row, text);
        else
            CellWriter::write(sheet, col, row, text);
    }
    void appendRows(Sheet& sheet, int count) override {
        if (&sheet == &m_history.sheet())
            m_history.insertRows(sheet.rowCount(), count);
        else
            CellWriter::appendRows(sheet, count);
    }
    void endBatch() override { m_history.endStep(); }

private:
    SheetHistory& m_history;
};

} // namespace quantor
