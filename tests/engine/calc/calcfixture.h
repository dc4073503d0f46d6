#pragma once

#include "engine/app/scriptedmessages.h"
#include "engine/calc/calcengine.h"
#include "engine/calc/calchost.h"
#include "engine/document/columns.h"
#include "engine/document/document.h"
#include "engine/fileformat/rowsfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A document with its calculation, filled from rows-file text (detail
// columns 1 to 10 separated by tabs, one line per row from row 1).
class CalcFixture : public ::testing::Test {
protected:
    struct Host : quantor::CalcHost {
        std::vector<int> failures;
        int progressCalls = 0;
        void formulaFailed(int row) override { failures.push_back(row); }
        void progressMoved(int) override { ++progressCalls; }
    };

    quantor::Document doc;
    Host host;
    quantor::ScriptedMessages messages;
    quantor::CalcEngine calc{doc, &host, &messages};

    void load(const char* rows) {
        quantor::rowsfile::read(QByteArray(rows), doc.detail);
    }
    // As if the user typed `text` into (col, row).
    void type(int col, int row, const char* text) {
        doc.detail.setCurrentCell(col, row);
        doc.detail.setText(col, row, QString::fromUtf8(text));
    }
    // A full recalculation takes direct variables from before the pass and
    // the sums from what it has reached: three passes bring these small
    // examples to rest.
    void settle() {
        for (int i = 0; i < 3; ++i)
            calc.fullRecalculation();
    }
    QString at(int col, int row) const { return doc.detail.text(col, row); }
    QString sub(int row) const { return at(quantor::detailcol::Subtotal, row); }
    QString qty(int row) const { return at(quantor::detailcol::Quantity, row); }
    QString sum(int col, int row) const { return doc.summary.text(col, row); }
};

inline QString u8(const char* s) { return QString::fromUtf8(s); }
