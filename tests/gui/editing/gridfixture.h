#pragma once

#include "engine/app/scriptedmessages.h"
#include "engine/calc/calcengine.h"
#include "engine/document/columns.h"
#include "engine/document/document.h"
#include "engine/document/rowkind.h"
#include "engine/editing/sheethistory.h"
#include "engine/editing/historywriter.h"
#include "gui/sheetgrid/sheetgrid.h"

#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

// A live detail sheet on screen as the document window wires it: the
// calculation, the undo history as the grid's writer, scripted messages.
class GridFixture : public ::testing::Test {
protected:
    void SetUp() override {
        grid.setSheet(&doc.detail);
        grid.setMayEdit(quantor::detailMayEdit);
        grid.setFormulaColumn(quantor::detailcol::Formula);
        grid.setCellWriter(&writer);
        grid.resize(900, 500);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    quantor::Sheet& sheet() { return doc.detail; }
    QString at(int col, int row) const { return doc.detail.text(col, row); }
    // The text box inside the open cell editor.
    QPlainTextEdit* editorBox() const {
        return grid.editor() ? qobject_cast<QPlainTextEdit*>(grid.editor()->focusProxy()) : nullptr;
    }
    // Opens the editor on (col, row) and selects `length` characters from `start`.
    void editWithSelection(int col, int row, int start, int length) {
        grid.setCurrentCell(col, row);
        ASSERT_TRUE(grid.openEditor());
        ASSERT_TRUE(editorBox());
        QTextCursor c = editorBox()->textCursor();
        c.setPosition(start);
        c.setPosition(start + length, QTextCursor::KeepAnchor);
        editorBox()->setTextCursor(c);
    }

    quantor::Document doc;
    quantor::CalcEngine calc{doc};
    quantor::SheetHistory history{doc.detail};
    quantor::HistoryWriter writer{history};
    quantor::ScriptedMessages messages;
    quantor::SheetGrid grid;
};

inline QString u8(const char* s) { return QString::fromUtf8(s); }
