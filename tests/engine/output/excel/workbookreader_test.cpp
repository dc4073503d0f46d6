/*
 * Checks that WorkbookReader::read turns .xls and .xlsx workbooks into a table of typed text,
 * picks a sheet by zero-based index, and answers bad, cut, encrypted or foreign files with a
 * message and an empty table. The fixture tests run the same expectations over both formats.
 * encryptedXls writes a real workbook stream through ExcelExport and XlsWorkbookWriter, then
 * splices an encryption record into it and corrects the offsets the splice moved. The numberText
 * and dateText cases pin the text forms of numbers and date serials directly.
 */
#include "tests/engine/output/excel/excelfixture.h"

#include "engine/document/document.h"
#include "engine/output/excel/excelexport.h"
#include "engine/output/excel/workbookreader.h"
#include "engine/output/excel/xlsworkbookwriter.h"

#include <QtEndian>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantor;

namespace {

// Converts UTF-8 literals, so comparisons with the Chinese texts match byte for byte.
QString q(const char* s) { return QString::fromUtf8(s); }

// Returns an empty array when the file cannot be opened; BadInput asserts the .xls fixture is not
// empty, so a missing fixture fails there and not in a later case.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An Excel 97 workbook of ours with a FILEPASS record (RC4 encryption)
// after the first BOF; the sheet positions move with it.
QByteArray encryptedXls() {
    Document doc;
    doc.setUpNew(QStringLiteral("密.AZD"));
    doc.detail.setText(2, 1, QStringLiteral("x"));
    QByteArray stream = XlsWorkbookWriter::workbookStream(ExcelExport::buildWorkbook(doc, QStringLiteral("密")));
    // Ten header and field bytes plus 48 filler bytes make a 58-byte record, and stream.insert
    // shifts every byte after offset 20 by those 58.
    QByteArray filePass("\x2F\x00\x36\x00\x01\x00\x01\x00\x01\x00", 10);
    filePass.append(QByteArray(48, '\x5A'));
    stream.insert(20, filePass);
    // Walks the globals record by record: a little-endian 2-byte type and 2-byte size, then size
    // bytes of body, so at advances by 4 + size.
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const quint16 type = qFromLittleEndian<quint16>(stream.constData() + at);
        const quint16 size = qFromLittleEndian<quint16>(stream.constData() + at + 2);
        // Records of this type hold a 32-bit stream offset just after their header; the insertion
        // moved its target 58 bytes on, so the offset grows by filePass.size().
        if (type == 0x0085)
            qToLittleEndian(quint32(qFromLittleEndian<quint32>(stream.constData() + at + 4) + filePass.size()),
                            stream.data() + at + 4);
        if (type == 0x000A)
            break; // the end of the globals
        at += 4 + size;
    }
    // The patched stream is stored in a compound file under the stream name "Workbook".
    return XlsWorkbookWriter::compoundFile(QStringLiteral("Workbook"), stream);
}

// The parameter is the fixture's file name, so one test body runs against both formats.
class WorkbookReaderFixtures : public ::testing::TestWithParam<const char*> {};

// Workbooks written by other programs: every kind of cell arrives as the
// text a person would type.
TEST_P(WorkbookReaderFixtures, CellsAsTyped) {
    const WorkbookRead r = WorkbookReader::read(excelFixture(QString::fromUtf8(GetParam())), 0);
    ASSERT_TRUE(r.result.ok) << r.result.message.toStdString();
    // Sheet names are listed for all twelve sheets, although only the chosen one is read into the
    // table.
    ASSERT_EQ(r.sheetNames.size(), 12);
    EXPECT_EQ(r.sheetNames[0], q("明细"));
    EXPECT_EQ(r.table.rowCount(), 5);
    struct Cell {
        int row, col;
        const char* text;
    };
    // Row, column and expected text; the table takes the row first. Blank cells read as empty
    // text, and (9, 9) lies outside the five rows yet still reads as empty rather than failing.
    const Cell cells[] = {
        {0, 0, "编号"},     {1, 0, "01-002"},   {1, 4, "2*3+1.5"}, {1, 5, "2"},
        {1, 6, "2024-03-15"}, {2, 0, ""},       {2, 4, "12.5"},    {2, 5, ""},
        {3, 0, "7"},        {3, 2, "合并名称"}, {3, 3, ""},        {3, 4, "0.3"},
        {3, 5, "1.25"},     {4, 0, "末行"},     {4, 7, ""},        {9, 9, ""},
    };
    // Streaming the row and column into the failure names the cell that differs.
    for (const Cell& c : cells)
        EXPECT_EQ(r.table.text(c.row, c.col), q(c.text)) << c.row << ',' << c.col;

    // The eleventh of twelve sheets, and one beyond them.
    const WorkbookRead eleventh = WorkbookReader::read(excelFixture(QString::fromUtf8(GetParam())), 10);
    ASSERT_TRUE(eleventh.result.ok);
    EXPECT_EQ(eleventh.table.text(0, 0), q("第11表"));
    EXPECT_EQ(eleventh.table.text(1, 0), q("11"));
    // Index 12 is one past the last sheet; the message counts from one, so it names sheet 13 of
    // 12.
    const WorkbookRead missing = WorkbookReader::read(excelFixture(QString::fromUtf8(GetParam())), 12);
    EXPECT_FALSE(missing.result.ok);
    EXPECT_EQ(missing.result.message, q("工作簿中没有第 13 个工作表（共 12 个）。"));
}

INSTANTIATE_TEST_SUITE_P(Both, WorkbookReaderFixtures, ::testing::Values("import.xls", "import.xlsx"));

// Saved by LibreOffice: formula results (number, text, truth value),
// truth values and whole numbers stored in their compact forms.
TEST(WorkbookReader, FormulaResultsFromAnotherProgram) {
    // The formula results come back as their values, so the row holds no formula text.
    const WorkbookRead r = WorkbookReader::read(excelFixture(QStringLiteral("formulas.xls")), 0);
    ASSERT_TRUE(r.result.ok) << r.result.message.toStdString();
    EXPECT_EQ(r.sheetNames, QStringList{q("公式")});
    QStringList row;
    // Reads across every column the table has, so an extra column would fail the list comparison.
    for (int c = 0; c < r.table.columnCount(); ++c)
        row.push_back(r.table.text(0, c));
    EXPECT_EQ(row, (QStringList{q("2.5"), q("5"), q("管道"), q("TRUE"), q("TRUE"), q("100000"), q("-3")}));
}

// The parts of the .xlsx format other writers seldom use.
TEST(WorkbookReader, HandmadeXlsx) {
    // The expected texts cover rich runs, inline strings with entities, a formula's text result
    // and a date counted from 1904.
    const WorkbookRead r = WorkbookReader::read(excelFixture(QStringLiteral("handmade.xlsx")), 0);
    ASSERT_TRUE(r.result.ok) << r.result.message.toStdString();
    EXPECT_EQ(r.sheetNames, QStringList{q("手工")});
    struct Cell {
        int row, col;
        const char* text;
    };
    const Cell cells[] = {
        {1, 0, "钢管 & 件"}, // rich runs joined, the phonetic hint left out
        {1, 1, "一<1>"},     // an inline string, entities resolved
        {1, 4, "TRUE"},      {1, 5, "文字"}, // a formula's text result after E
        {2, 0, "1904-01-01"}, {2, 1, "12"}, {2, 2, "1.5"},
    };
    for (const Cell& c : cells)
        EXPECT_EQ(r.table.text(c.row, c.col), q(c.text)) << c.row << ',' << c.col;
    // Three rows: the header row and the two rows of cells checked above.
    EXPECT_EQ(r.table.rowCount(), 3);
}

TEST(WorkbookReader, NumbersAndDatesAsTyped) {
    struct Case {
        double value;
        const char* number;
        const char* date; // as a cell with a date format shows it
    };
    const Case cases[] = {
        {12.5, "12.5", "1900-01-12 12:00:00"},
        {3, "3", "1900-01-03"},
        {-0.0, "0", "1899-12-31"},
        {0.1 + 0.2, "0.3", "07:12:00"},
        {59, "59", "1900-02-28"},
        {61, "61", "1900-03-01"},
        {45366, "45366", "2024-03-15"},
        {123456789012.0, "123456789012", "123456789012"},
        {-2.5, "-2.5", "-2.5"},
        {1e20, "1e+20", "1e+20"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WorkbookReader::numberText(c.value), q(c.number)) << c.value;
        EXPECT_EQ(WorkbookReader::dateText(c.value), q(c.date)) << c.value;
    }
    // The second argument selects the 1904 date system, where serial 0 is 1904-01-01.
    EXPECT_EQ(WorkbookReader::dateText(0, true), q("1904-01-01"));
}

// Bad input gives a message and an empty table, whatever the name says.
TEST(WorkbookReader, BadInput) {
    // Every case file goes into this directory, which is removed with it when the test ends.
    QTemporaryDir dir;
    const QByteArray xls = fileBytes(excelFixture(QStringLiteral("import.xls")));
    const QByteArray xlsx = fileBytes(excelFixture(QStringLiteral("import.xlsx")));
    ASSERT_FALSE(xls.isEmpty());
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* message; // with %1 for the path; empty: it reads
    };
    // The first case has .xlsx bytes under an .xls name and must still read, so the format is
    // found from the content; the rest expect one of four messages by kind of fault.
    const Case cases[] = {
        {"renamed.xls", xlsx, ""},
        {"text.xls", "序号,名称\n1,a\n", "文件“%1”不是可读取的 Excel 工作簿（.xls 或 .xlsx）。"},
        {"cut.xls", xls.left(1500), "Excel 工作簿“%1”已损坏，无法读取。"},
        {"cut.xlsx", xlsx.left(3000), "Excel 工作簿“%1”已损坏，无法读取。"},
        {"zip.xlsx", xlsx.left(4) + QByteArray(200, 'z'), "Excel 工作簿“%1”已损坏，无法读取。"},
        {"empty.xls", QByteArray(), "文件“%1”不是可读取的 Excel 工作簿（.xls 或 .xlsx）。"},
        {"locked.xls", encryptedXls(), "Excel 工作簿“%1”设有密码保护，无法读取。"},
        {"excel95.xls", XlsWorkbookWriter::compoundFile(QStringLiteral("Workbook"),
                                                        QByteArray("\x09\x08\x08\x00\x00\x05\x05\x00", 8) +
                                                            QByteArray(4096, '\0')),
         "文件“%1”不是可读取的 Excel 工作簿（.xls 或 .xlsx）。"},
        {"other.doc", XlsWorkbookWriter::compoundFile(QStringLiteral("WordDocument"), QByteArray(5000, 'w')),
         "文件“%1”不是可读取的 Excel 工作簿（.xls 或 .xlsx）。"},
        {"locked.xlsx", XlsWorkbookWriter::compoundFile(QStringLiteral("EncryptedPackage"), QByteArray(9000, 'e')),
         "Excel 工作簿“%1”设有密码保护，无法读取。"},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        const WorkbookRead r = WorkbookReader::read(path, 0);
        // An empty message marks a case that must read; its cell at row 1, column 0 is the same
        // one CellsAsTyped checks.
        if (*c.message == 0) {
            EXPECT_TRUE(r.result.ok) << c.name;
            EXPECT_EQ(r.table.text(1, 0), q("01-002"));
            continue;
        }
        EXPECT_FALSE(r.result.ok) << c.name;
        EXPECT_EQ(r.result.message, q(c.message).arg(path)) << c.name;
        EXPECT_EQ(r.table.rowCount(), 0) << c.name;
    }
    // The file is never written, so this reaches the cannot-open message rather than the
    // not-a-workbook one.
    const QString gone = dir.filePath(QStringLiteral("gone.xls"));
    EXPECT_EQ(WorkbookReader::read(gone, 0).result.message, q("无法打开文件“%1”。").arg(gone));
}

} // namespace
