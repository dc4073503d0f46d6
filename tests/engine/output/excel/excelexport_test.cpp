/*
 * Exports small documents through ExcelExport::write and reads them back with readBack, an outside
 * client, comparing sheet names, cell texts, merges, row heights, column widths, hidden columns
 * and cell looks. The detail sheet gets a title row, a project row and a caption row above its
 * data, so detail row n lands on workbook row n + 2. Further tests cover numeric results, which
 * rows are exported, long shared string tables read by both readBack and WorkbookReader, and
 * failures that must leave no file.
 */
#include "tests/engine/output/excel/excelfixture.h"

#include "engine/document/document.h"
#include "engine/output/excel/excelexport.h"
#include "engine/output/excel/workbookreader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantor;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

// Detail row 1 is a full item whose formula 2*3 gives 6 in column 7, at 500 px; row 2 holds only a
// name at 19 px; row 3 a location and a formula; row 5 only a code. setText takes the column
// first.
void fillSample(Document& doc) {
    doc.setUpNew(QStringLiteral("项目甲.AZD"));
    Sheet& d = doc.detail;
    d.setText(1, 1, q("01-002"));
    d.setText(2, 1, q("一层"));
    d.setText(3, 1, q("镀锌钢管"));
    d.setText(4, 1, q("m"));
    d.setText(5, 1, q("2*3"));
    d.setText(7, 1, q("6"));
    d.setRowHeight(1, 500, true);
    d.setText(3, 2, q("只有名称"));
    d.setRowHeight(2, 19, true);
    d.setText(2, 3, q("二层"));
    d.setText(5, 3, q("1+1"));
    d.setText(1, 5, q("99-999")); // below the last row with a location or formula
    Sheet& s = doc.summary;
    s.setText(1, 1, q("01-002"));
    s.setText(2, 1, q("镀锌钢管"));
    s.setText(3, 1, q("m"));
    s.setText(5, 1, q("6"));
}

// A numeric cell gives an empty string here, so this suits rows expected to hold texts.
QStringList rowTexts(const QJsonArray& row) {
    QStringList t;
    for (const QJsonValue& v : row)
        t.push_back(v.toString());
    return t;
}

class ExcelExportFormats : public ::testing::TestWithParam<const char*> {};

TEST_P(ExcelExportFormats, ClientsReadTheReportLayout) {
    QTemporaryDir dir;
    // The suffix is the only thing that differs between the two runs.
    const QString path = dir.filePath(QStringLiteral("导出") + QString::fromUtf8(GetParam()));
    Document doc;
    fillSample(doc);
    // projectName gives 项目甲, which the project row shows.
    const ExcelResult r = ExcelExport::write(doc, ExcelExport::projectName(QStringLiteral("/x/项目甲.AZD")), path);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    QString error;
    const QJsonArray book = readBack(path, &error);
    ASSERT_EQ(book.size(), 2) << error.toStdString();

    const QJsonObject detail = book[0].toObject();
    EXPECT_EQ(detail[u"name"].toString(), q("工程量明细表"));
    const QJsonArray cells = detail[u"cells"].toArray();
    ASSERT_EQ(cells.size(), 6); // title, project, caption and rows 1 to 3
    EXPECT_EQ(cells[0].toArray()[0].toString(), q("工程量明细表"));
    EXPECT_EQ(cells[1].toArray()[0].toString(), q("工程名称：项目甲"));
    // The caption row repeats row 0 of the detail sheet across all eleven columns.
    QStringList captions;
    for (int c = 0; c < 11; ++c)
        captions.push_back(doc.detail.text(c, 0));
    EXPECT_EQ(rowTexts(cells[2].toArray()), captions);
    // Column 0 is a running number, 1 for the first data row; detail columns 1 to 10 follow, and
    // empty cells read back as empty strings.
    EXPECT_EQ(rowTexts(cells[3].toArray()),
              (QStringList{q("1"), q("01-002"), q("一层"), q("镀锌钢管"), q("m"), q("2*3"), QString(), q("6"),
                           QString(), QString(), QString()}));
    EXPECT_EQ(rowTexts(cells[4].toArray()).mid(0, 4), (QStringList{q("2"), QString(), QString(), q("只有名称")}));
    EXPECT_EQ(rowTexts(cells[5].toArray()).mid(0, 3), (QStringList{q("3"), QString(), q("二层")}));

    // Each merge reads as first column, first row, last column, last row: the title spans columns
    // 0 to 10 of row 0, the project line columns 0 to 5 of row 1.
    EXPECT_EQ(detail[u"merges"].toArray(), QJsonDocument::fromJson("[[0,0,10,0],[0,1,5,1]]").array());
    const QJsonObject heights = detail[u"heights"].toObject();
    EXPECT_EQ(heights[u"0"].toInt(), 600);
    // A row of the sheet's default height may be stored without one.
    EXPECT_EQ(heights[u"1"].toInt(detail[u"defaultHeight"].toInt()), 300);
    EXPECT_EQ(heights[u"3"].toInt(), 2000); // 500 px
    EXPECT_EQ(heights[u"4"].toInt(), 380);  // 19 px
    // Each read-back width may differ from these by up to 40.
    const std::vector<int> widths = {1000, 1800, 3500, 5000, 1500, 8000, 2000, 2000, 2000, 1500, 2500};
    const QJsonArray gotWidths = detail[u"widths"].toArray();
    ASSERT_EQ(gotWidths.size(), 11);
    for (int c = 0; c < 11; ++c)
        EXPECT_NEAR(gotWidths[c].toInt(), widths[size_t(c)], 40) << "column " << c;
    EXPECT_TRUE(detail[u"hidden"].toArray().isEmpty());

    // Keys are "column,row" in workbook rows, so "1,3" is the code cell of the first data row and
    // "3,2" is the name caption.
    const QJsonObject looks = detail[u"looks"].toObject();
    auto look = [&](const char* cell) { return looks[QString::fromUtf8(cell)].toObject(); };
    EXPECT_EQ(look("0,0")[u"font"].toString(), q("黑体"));
    EXPECT_EQ(look("0,0")[u"points"].toDouble(), 18);
    EXPECT_EQ(look("0,0")[u"h"].toString(), q("centre"));
    EXPECT_EQ(look("1,3")[u"font"].toString(), q("宋体"));
    EXPECT_EQ(look("1,3")[u"points"].toDouble(), 10);
    // The @ format keeps the code as text in the spreadsheet.
    EXPECT_EQ(look("1,3")[u"format"].toString(), q("@"));
    EXPECT_EQ(look("1,2")[u"format"].toString(), q("@"));
    EXPECT_EQ(look("1,3")[u"border"].toArray(), QJsonDocument::fromJson("[1,1,1,1]").array());
    EXPECT_EQ(look("10,4")[u"border"].toArray(), QJsonDocument::fromJson("[1,1,1,1]").array());
    EXPECT_EQ(look("3,2")[u"h"].toString(), q("centre")); // caption row
    EXPECT_FALSE(look("3,2")[u"wrap"].toBool());
    // The result column 7 is right-aligned and unwrapped; the unit column 4 is centred and
    // wrapped.
    EXPECT_EQ(look("7,3")[u"h"].toString(), q("right"));
    EXPECT_EQ(look("4,3")[u"h"].toString(), q("centre"));
    EXPECT_TRUE(look("4,3")[u"wrap"].toBool());
    EXPECT_TRUE(look("10,3")[u"wrap"].toBool());
    EXPECT_FALSE(look("7,3")[u"wrap"].toBool());
    EXPECT_TRUE(look("5,3")[u"vcentre"].toBool());

    // The summary's title spans columns 0 to 6 and its project line columns 0 to 4; column 4,
    // empty in the item row, is the one hidden.
    const QJsonObject summary = book[1].toObject();
    EXPECT_EQ(summary[u"name"].toString(), q("工程量汇总表"));
    EXPECT_EQ(summary[u"merges"].toArray(), QJsonDocument::fromJson("[[0,0,6,0],[0,1,4,1]]").array());
    EXPECT_EQ(summary[u"hidden"].toArray(), QJsonDocument::fromJson("[4]").array());
    const QJsonArray sumCells = summary[u"cells"].toArray();
    ASSERT_EQ(sumCells.size(), 4);
    EXPECT_EQ(rowTexts(sumCells[3].toArray()).mid(0, 6),
              (QStringList{q("1"), q("01-002"), q("镀锌钢管"), q("m"), QString(), q("6")}));
    const QJsonObject sumLooks = summary[u"looks"].toObject();
    EXPECT_EQ(sumLooks[u"5,3"].toObject()[u"h"].toString(), q("right"));
    EXPECT_EQ(sumLooks[u"3,3"].toObject()[u"h"].toString(), q("centre"));
}

// Asked for numbers, the results are numbers a SUM adds up, the rest stays
// text; typed line breaks read as the spreadsheets write them, and a wrapped
// name gets the lines it needs in the workbook's column.
TEST_P(ExcelExportFormats, ResultsAsNumbersAndLinesThatFit) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("数值") + QString::fromUtf8(GetParam()));
    Document doc;
    fillSample(doc);
    // Row 1 gains a number in column 8, row 3 a name with a typed CR LF and a result that is not a
    // number, and row 2 a name long enough to need three lines.
    doc.detail.setText(8, 1, q("12.5"));
    doc.detail.setText(3, 3, q("镀锌钢管\r\n螺纹连接"));
    doc.detail.setText(7, 3, q("错误"));
    const QString longName = q("镀锌薄钢板矩形风管 δ=0.75mm 周长≤2000mm，咬口连接，含法兰及加固框");
    doc.detail.setText(3, 2, longName);
    ExcelExport::Options options;
    options.numbers = true;
    const ExcelResult r = ExcelExport::write(doc, q("项目甲"), path, {}, options);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    QString error;
    const QJsonArray book = readBack(path, &error);
    ASSERT_EQ(book.size(), 2) << error.toStdString();
    const QJsonArray cells = book[0].toObject()[u"cells"].toArray();
    const QJsonArray row1 = cells[3].toArray();
    // With numbers on, 6 arrives as a JSON double, not as the text "6".
    EXPECT_TRUE(row1[7].isDouble());
    EXPECT_EQ(row1[7].toDouble(), 6);
    EXPECT_EQ(row1[8].toDouble(), 12.5);
    EXPECT_EQ(row1[1].toString(), q("01-002")); // codes stay text
    EXPECT_EQ(row1[5].toString(), q("2*3"));
    EXPECT_EQ(cells[5].toArray()[7].toString(), q("错误")); // not a number: as it stands
    EXPECT_EQ(book[1].toObject()[u"cells"].toArray()[3].toArray()[5].toDouble(), 6);

    // Only the .xlsx client is checked for turning the CR LF into one LF.
    if (QString::fromUtf8(GetParam()) == QStringLiteral(".xlsx")) {
        EXPECT_EQ(cells[5].toArray()[3].toString(), q("镀锌钢管\n螺纹连接"));
    }
    const QJsonObject heights = book[0].toObject()[u"heights"].toObject();
    // At 270 twips a line, workbook row 4 (detail row 2) needs at least 810 and row 5 at least
    // 540.
    EXPECT_GE(heights[u"4"].toInt(), 3 * 270) << "the long name needs three lines";
    EXPECT_GE(heights[u"5"].toInt(), 2 * 270);
}

INSTANTIATE_TEST_SUITE_P(Both, ExcelExportFormats, ::testing::Values(".xls", ".xlsx"));

TEST(ExcelExport, LastExportedRowAndRowHeights) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> filled; // (column, row) with a text
        int last;
    };
    // The last exported row is the last with a location in column 2 or a formula in column 5; a
    // code in column 1 or a name in column 3 further down does not extend it, and an empty sheet
    // gives 0.
    const Case cases[] = {
        {"empty sheet", {}, 0},
        {"location", {{2, 4}}, 4},
        {"formula", {{5, 7}}, 7},
        {"code only below", {{5, 3}, {1, 9}}, 3},
        {"name only below", {{2, 2}, {3, 8}}, 2},
    };
    for (const Case& c : cases) {
        Sheet s(11, 20);
        for (auto [col, row] : c.filled)
            s.setText(col, row, QStringLiteral("x"));
        EXPECT_EQ(ExcelExport::lastExportedRow(s), c.last) << c.what;
    }

    // Workbook rows 3 to 5 hold detail rows 1 to 3: 400 px gives 8000 twips, 20 a pixel as 19 px
    // gave 380 above, while 401 and 500 px both give 2000.
    Document doc;
    doc.setUpNew(QStringLiteral("p.AZD"));
    doc.detail.setText(5, 1, QStringLiteral("1"));
    doc.detail.setText(5, 2, QStringLiteral("2"));
    doc.detail.setText(5, 3, QStringLiteral("3"));
    doc.detail.setRowHeight(1, 500, true);
    doc.detail.setRowHeight(2, 401, true);
    doc.detail.setRowHeight(3, 400, true);
    const WorkbookModel book = ExcelExport::buildWorkbook(doc, QStringLiteral("p"));
    EXPECT_EQ(book.sheets[0].rows[3].heightTwips, 2000);
    EXPECT_EQ(book.sheets[0].rows[4].heightTwips, 2000);
    EXPECT_EQ(book.sheets[0].rows[5].heightTwips, 8000);
    // Only the folder and the last suffix go; a name without a suffix stays as it is.
    EXPECT_EQ(ExcelExport::projectName(QStringLiteral("/a/b/工程.x.AZD")), QStringLiteral("工程.x"));
    EXPECT_EQ(ExcelExport::projectName(QStringLiteral("/a/新建工程")), QStringLiteral("新建工程"));
}

// Many long texts: the shared string table runs over many CONTINUE records,
// texts split between them included; both an outside client and our own
// reader get every text back. A second, shorter export over the same file
// leaves nothing of the first.
TEST(ExcelExport, LongTablesRoundTripAndShorterExportReplaces) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.xls"));
    Document doc;
    doc.setUpNew(QStringLiteral("长.AZD"));
    // Each of the 3000 rows gets a location of 40 repeated Han characters that change with the row
    // and a formula ending in 0 to 89 x's, making many long distinct texts.
    const int rows = 3000;
    doc.detail.setRowCount(rows + 1);
    for (int r = 1; r <= rows; ++r) {
        doc.detail.setText(2, r, QStringLiteral("部位%1").arg(r) + QString(40, QChar(0x4E00 + r % 500)));
        doc.detail.setText(5, r, QStringLiteral("%1*2.5+0.%2").arg(r).arg(r % 7) + QString(r % 90, u'x'));
    }
    ASSERT_TRUE(ExcelExport::write(doc, QStringLiteral("长"), path).ok);

    QString error;
    const QJsonArray book = readBack(path, &error);
    ASSERT_EQ(book.size(), 2) << error.toStdString();
    const QJsonArray cells = book[0].toObject()[u"cells"].toArray();
    ASSERT_EQ(cells.size(), rows + 3);
    // Sheet 0 through the engine's own reader, whose table takes the row first, unlike the
    // document's sheet.
    const WorkbookRead ours = WorkbookReader::read(path, 0);
    ASSERT_TRUE(ours.result.ok) << ours.result.message.toStdString();
    ASSERT_EQ(ours.table.rowCount(), rows + 3);
    for (int r = 1; r <= rows; ++r) {
        for (int c : {2, 5}) {
            ASSERT_EQ(cells[r + 2].toArray()[c].toString(), doc.detail.text(c, r)) << r;
            ASSERT_EQ(ours.table.text(r + 2, c), doc.detail.text(c, r)) << r;
        }
    }

    // Written over the same path; any leftover of the 3000-row file would show as more than this
    // file's 4 rows.
    Document shorter;
    shorter.setUpNew(QStringLiteral("短.AZD"));
    shorter.detail.setText(2, 1, QStringLiteral("只一行"));
    ASSERT_TRUE(ExcelExport::write(shorter, QStringLiteral("短"), path).ok);
    const QJsonArray again = readBack(path, &error);
    ASSERT_EQ(again.size(), 2) << error.toStdString();
    EXPECT_EQ(again[0].toObject()[u"cells"].toArray().size(), 4);
}

TEST(ExcelExport, FailuresLeaveNoFile) {
    QTemporaryDir dir;
    Document doc;
    doc.setUpNew(QStringLiteral("大.AZD"));
    // 70000 rows are more than an .xls sheet's 65536, so the write fails, points to .xlsx and
    // leaves no file.
    doc.detail.setRowCount(70000);
    doc.detail.setText(2, 69999, QStringLiteral("最后"));
    const QString xls = dir.filePath(QStringLiteral("big.xls"));
    const ExcelResult tooLong = ExcelExport::write(doc, QStringLiteral("大"), xls);
    EXPECT_FALSE(tooLong.ok);
    EXPECT_TRUE(tooLong.message.contains(QStringLiteral(".xlsx")));
    EXPECT_FALSE(QFile::exists(xls));

    // The folder does not exist, and the failure message names the path.
    const QString nowhere = dir.filePath(QStringLiteral("no/such/folder/out.xlsx"));
    Document sample;
    fillSample(sample);
    const ExcelResult unwritable = ExcelExport::write(sample, QStringLiteral("甲"), nowhere);
    EXPECT_FALSE(unwritable.ok);
    EXPECT_TRUE(unwritable.message.contains(nowhere));
}

} // namespace
