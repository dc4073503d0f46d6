/*
 * Drives ExcelImport::run on worksheet tables built in the test or read from an .xls fixture by
 * WorkbookReader. Options give each of the eight input fields a column letter and pick worksheet
 * rows startRow to endRow, counted from 1. The chosen rows are inserted into the detail sheet
 * below currentRow as one SheetHistory step that also holds the recalculation, and any prompt goes
 * to a ScriptedMessages the test inspects.
 */
#include "tests/engine/output/excel/excelfixture.h"

#include "engine/app/scriptedmessages.h"
#include "engine/calc/calcengine.h"
#include "engine/document/document.h"
#include "engine/editing/sheethistory.h"
#include "engine/output/excel/excelimport.h"
#include "engine/output/excel/workbookreader.h"

#include <gtest/gtest.h>

using namespace quantor;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

class ExcelImportTest : public ::testing::Test {
protected:
    ExcelImportTest() { doc.setUpNew(QStringLiteral("导入.AZD")); }

    // A worksheet of `rows` rows; cell (r, c) reads "rRcC" (from 1).
    static WorksheetTable table(int rows, int cols = 8) {
        WorksheetTable t;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                t.setText(r, c, QStringLiteral("r%1c%2").arg(r + 1).arg(c + 1));
        return t;
    }
    // Hands over the fixture's history, calculator and message recorder so tests can count undo
    // steps and shown prompts.
    ExcelResult run(const WorksheetTable& t, const ExcelImport::Options& o) {
        return ExcelImport::run(t, o, history, calc, &messages);
    }
    // Index 2 of the result is the name field, as fieldIndex gives for 项目名称 in the first test.
    QStringList inputs(int row) const {
        QStringList t;
        for (const auto& f : ExcelImport::fields())
            t.push_back(doc.detail.text(f.detailColumn, row));
        return t;
    }

    // doc is declared before calc and history, which are built from it, so it exists when they are
    // constructed.
    Document doc;
    CalcEngine calc{doc};
    SheetHistory history{doc.detail};
    ScriptedMessages messages;
};

// The cases pin the results as they stand: 1 to 26 for one capital letter, 1 for AB and 24 for
// XYZ, and 0 for BA, AA, lowercase, a leading space or an empty text.
TEST(ExcelImportLetters, PositionInTheAlphabet) {
    const std::pair<const char*, int> cases[] = {
        {"A", 1}, {"C", 3}, {"Z", 26}, {"AB", 1}, {"BA", 0}, {"XYZ", 24}, {"", 0}, {"a", 0}, {" A", 0}, {"AA", 0},
    };
    for (auto [text, column] : cases)
        EXPECT_EQ(ExcelImport::columnOfLetters(q(text)), column) << text;
}

// Only 项目名称 mapped to C, rows 2 to 4: three rows below the current row
// with column 3 filled and the other inputs empty, one empty row below
// them, the rows that followed moved down; one undo puts everything back.
TEST_F(ExcelImportTest, RowsArriveBelowTheCurrentRowAsOneStep) {
    doc.detail.setText(3, 3, q("当前行"));
    doc.detail.setText(3, 5, q("后面"));
    ExcelImport::Options o;
    o.letters[size_t(ExcelImport::fieldIndex(q("项目名称")))] = QStringLiteral("C");
    o.startRow = 2;
    o.endRow = 4;
    // Worksheet rows 2 to 4 land on detail rows 4 to 6, and the old rows move down three: row 7 is
    // the old empty row 4 and 后面 goes from row 5 to row 8.
    o.currentRow = 3;
    ASSERT_TRUE(run(table(6), o).ok);
    EXPECT_TRUE(messages.shown.isEmpty());
    for (int i = 0; i < 3; ++i) {
        QStringList expected(8);
        expected[2] = QStringLiteral("r%1c3").arg(i + 2);
        EXPECT_EQ(inputs(4 + i), expected) << i;
    }
    EXPECT_EQ(inputs(7), QStringList(8));
    EXPECT_EQ(doc.detail.text(3, 8), q("后面"));
    EXPECT_EQ(doc.detail.text(3, 3), q("当前行"));

    EXPECT_EQ(history.undoCount(), 1);
    const int rowsAfter = doc.detail.rowCount();
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(doc.detail.rowCount(), rowsAfter - 3);
    EXPECT_EQ(doc.detail.text(3, 4), QString());
    EXPECT_EQ(doc.detail.text(3, 5), q("后面"));
}

// Every field mapped; the row below the current one holds an item, which
// moves down instead of being overwritten; the document is recalculated.
TEST_F(ExcelImportTest, AllFieldsAndTheRecalculation) {
    doc.detail.setText(3, 1, q("当前"));
    doc.detail.setText(3, 2, q("原有"));
    WorksheetTable t;
    const char* row[] = {"01-002", "一层", "镀锌钢管", "m", "2*3+1.5", "2", "GG", "备"};
    for (int c = 0; c < 8; ++c)
        t.setText(0, c + 2, q(row[c])); // columns C to J
    ExcelImport::Options o;
    const char* letters[] = {"C", "D", "E", "F", "G", "H", "I", "J"};
    for (int f = 0; f < 8; ++f)
        o.letters[size_t(f)] = q(letters[f]);
    o.endRow = 1;
    o.currentRow = 1;
    ASSERT_TRUE(run(t, o).ok);
    QStringList expected;
    for (const char* s : row)
        expected.push_back(q(s));
    EXPECT_EQ(inputs(2), expected);
    // Column 7 gets 7.5, the value of 2*3+1.5, and column 8 gets 15.
    EXPECT_EQ(doc.detail.text(7, 2), q("7.5"));
    EXPECT_EQ(doc.detail.text(8, 2), q("15"));
    // Because row 2 held an item, an empty row 3 separates the import from 原有, now at row 4.
    EXPECT_EQ(inputs(3), QStringList(8));
    EXPECT_EQ(doc.detail.text(3, 4), q("原有"));
}

TEST_F(ExcelImportTest, RowRanges) {
    struct Case {
        const char* what;
        double start;
        int end, tableRows;
        QStringList names; // the names that arrive, from row 2 on
    };
    // start is a double: 2.6 rounds to 3 and -3 becomes 1. An end row past the worksheet stops at
    // its last row, and a start past the end or an empty worksheet imports nothing but still
    // succeeds.
    const Case cases[] = {
        {"end row beyond the worksheet", 4, 30000, 5, {QStringLiteral("r4c1"), QStringLiteral("r5c1")}},
        {"start row rounded", 2.6, 3, 5, {QStringLiteral("r3c1")}},
        {"start row below 1", -3, 1, 5, {QStringLiteral("r1c1")}},
        {"start row beyond the end row", 5, 3, 5, {}},
        {"empty worksheet", 1, 10, 0, {}},
    };
    for (const Case& c : cases) {
        Document d;
        d.setUpNew(QStringLiteral("x.AZD"));
        d.detail.setText(5, 1, QStringLiteral("2*2"));
        CalcEngine e(d);
        SheetHistory h(d.detail);
        ExcelImport::Options o;
        // Field 2, the name, is read from column A, so names read rNc1.
        o.letters[2] = QStringLiteral("A");
        o.startRow = c.start;
        o.endRow = c.end;
        o.currentRow = 1;
        const int rowsBefore = d.detail.rowCount();
        ASSERT_TRUE(ExcelImport::run(table(c.tableRows), o, h, e).ok) << c.what;
        for (int i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(d.detail.text(3, 2 + i), c.names[i]) << c.what;
        EXPECT_EQ(d.detail.text(3, 2 + int(c.names.size())), QString()) << c.what;
        EXPECT_EQ(d.detail.rowCount(), rowsBefore + int(c.names.size())) << c.what;
        EXPECT_EQ(d.detail.text(7, 1), QStringLiteral("4")) << c.what << ": recalculated";
        // Row 1 was never evaluated: the recalculation is part of the step.
        EXPECT_EQ(h.undoCount(), 1) << c.what;
    }
}

TEST_F(ExcelImportTest, NoLetterNoImport) {
    ExcelImport::Options o;
    // A letter of spaces only counts as no letter.
    o.letters[0] = QStringLiteral("   ");
    o.endRow = 3;
    const ExcelResult r = run(table(3), o);
    EXPECT_FALSE(r.ok);
    // Without any letter the import fails with a prompt, adds no undo step and changes no row.
    EXPECT_EQ(messages.texts(), QStringList{q("没有对应列的标题字段符号，请重新对应列的关系？")});
    EXPECT_EQ(messages.shown[0].caption, q("提示"));
    EXPECT_EQ(history.undoCount(), 0);
    EXPECT_EQ(inputs(2), QStringList(8));
}

TEST_F(ExcelImportTest, CurrentRowAtTheEndOfTheSheet) {
    // Row 3 is the last of a four-row sheet; the rows still land on 4 and 5, so the sheet grows to
    // at least 7 rows.
    doc.detail.setRowCount(4);
    ExcelImport::Options o;
    o.letters[1] = QStringLiteral("B");
    o.endRow = 2;
    o.currentRow = 3;
    ASSERT_TRUE(run(table(2), o).ok);
    ASSERT_GE(doc.detail.rowCount(), 7);
    EXPECT_EQ(doc.detail.text(2, 4), QStringLiteral("r1c2"));
    EXPECT_EQ(doc.detail.text(2, 5), QStringLiteral("r2c2"));
    EXPECT_EQ(doc.detail.text(2, 6), QString());
}

// A workbook written by another program, more rows than the end row asks
// for: numbers arrive as typed and the formula is calculated.
TEST_F(ExcelImportTest, FromAnXlsFixture) {
    const WorkbookRead read = WorkbookReader::read(excelFixture(QStringLiteral("import.xls")), 0);
    ASSERT_TRUE(read.result.ok);
    ExcelImport::Options o;
    // The empty letter leaves field 6 unread, so its column stays empty.
    const char* letters[] = {"A", "B", "C", "D", "E", "F", "", "H"};
    for (int f = 0; f < 8; ++f)
        o.letters[size_t(f)] = q(letters[f]);
    o.startRow = 2;
    o.endRow = 4;
    o.currentRow = 1;
    ASSERT_TRUE(run(read.table, o).ok);
    EXPECT_EQ(inputs(2), (QStringList{q("01-002"), q("一层"), q("镀锌钢管"), q("m"), q("2*3+1.5"), q("2"), QString(),
                                      q("首行")}));
    EXPECT_EQ(doc.detail.text(8, 2), q("15"));
    EXPECT_EQ(inputs(3)[4], q("12.5"));
    // Detail row 4 holds worksheet row 4: the code arrives as 7 and the name from a merged cell.
    EXPECT_EQ(inputs(4)[0], q("7"));
    EXPECT_EQ(inputs(4)[2], q("合并名称"));
    EXPECT_EQ(inputs(5), QStringList(8));
}

} // namespace
