#pragma once

#include "tests/engine/calc/calcfixture.h"

#include "engine/app/scriptedmessages.h"
#include "engine/editing/sheethistory.h"

// A live detail sheet (document and calculation) with its undo history and
// scripted message boxes.
class ToolsFixture : public CalcFixture {
protected:
    quantor::SheetHistory history{doc.detail};

    quantor::Sheet& sheet() { return doc.detail; }
    // Selects columns 1 to 10 of rows top..bottom, the current cell in row top.
    void selectRows(int top, int bottom, int currentCol = 1) {
        sheet().setCurrentCell(currentCol, top);
        sheet().setSelection({quantor::CellRange{1, top, 10, bottom}});
    }
    // Column 3 (项目名称) of rows first..last, the rows' identities here.
    QStringList names(int first, int last) const {
        QStringList n;
        for (int r = first; r <= last; ++r)
            n << at(quantor::detailcol::Name, r);
        return n;
    }
};
