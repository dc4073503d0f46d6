#pragma once

#include "document/cellwriter.h"
#include "tools/sheethistory.h"

namespace quantor {

// Puts a grid's writes into a sheet's undo history: a confirmed cell is one
// step, a paste or a clear (with the rows a paste appends) is one step. The
// document window owns the history and this writer; both outlive the grid.
class HistoryCellWriter : public CellWriter {
public:
    explicit HistoryCellWriter(SheetHistory& history) : m_history(history) {}
    void beginBatch() override { m_history.beginStep(); }
    void write(Sheet&, int col, int row, const QString& text) override {
        m_history.write(col, row, text);
    }
    void appendRows(Sheet& sheet, int count) override {
        m_history.insertRows(sheet.rowCount(), count);
    }
    void endBatch() override { m_history.endStep(); }

private:
    SheetHistory& m_history;
};

} // namespace quantor
