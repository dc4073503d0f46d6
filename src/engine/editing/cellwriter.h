#pragma once

#include "engine/sheet/sheet.h"

namespace quantor {

// The one road by which a grid writes what the user changed: a confirmed
// editor, a paste (and the rows it appends), a cut or a clear. The undo history replaces it to record
// each write; this default writes straight into the sheet, which raises the
// change notification the calculation listens to. Several writes that make up
// one user action (a paste, a clear) come between beginBatch and endBatch.
// Owned by whoever installs it on the grid; it must outlive that grid.
class CellWriter {
public:
    virtual ~CellWriter() = default;
    virtual void beginBatch() {}
    virtual void write(Sheet& sheet, int col, int row, const QString& text) {
        sheet.setText(col, row, text);
    }
    // A paste that runs past the last row first appends rows.
    virtual void appendRows(Sheet& sheet, int count) { sheet.appendRows(count); }
    virtual void endBatch() {}
};

} // namespace quantor
