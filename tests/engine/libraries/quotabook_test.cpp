/*
 * Tests quotabook, which turns a table read from CSV or a workbook into a QuotaBook of chapters
 * and items under a column map. It writes that book as a quota library and as a workbook, and
 * rebuilds it from a QuotaLibrary. Results are compared through itemsOf, which flattens each item
 * together with its chapter path, so chapter assignment is checked along with field values.
 * fromTable reports problems as messages naming their rows.
 */
#include "engine/fileformat/gbk.h"
#include "engine/libraries/quotabook.h"
#include "engine/output/excel/csvreader.h"
#include "engine/output/excel/workbookreader.h"
#include "engine/output/excel/xlsxworkbookwriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantor;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

// Each item as "chapter path|code|name|unit|price", in book order.
QStringList itemsOf(const QuotaBook& book) {
    // chapterPaths gives one path per entry of book.chapters, indexed in step with it.
    const std::vector<QString> paths = quotabook::chapterPaths(book);
    QStringList out;
    for (const QuotaItem& item : book.items) {
        QString path;
        // An item whose sectionId matches no chapter keeps an empty path.
        for (size_t c = 0; c < book.chapters.size(); ++c)
            if (book.chapters[c].id == item.sectionId)
                path = paths[c];
        out << QStringList{path, item.line.code, item.line.name, item.line.unit, item.price}.join(u'|');
    }
    return out;
}

quotabook::Columns columns(const char* map) {
    QString error;
    // Fails the test on a map that does not parse, then falls back to default Columns so the test
    // can go on.
    const auto c = quotabook::parseColumns(QString::fromLatin1(map), &error);
    EXPECT_TRUE(c) << error.toStdString();
    return c.value_or(quotabook::Columns{});
}

} // namespace

TEST(QuotaBookTest, GbkCsvWithCaptionAndHeadingRows) {
    // The first row is a caption, and rows with only a name start a chapter. There is a blank
    // line, a doubled quote inside a quoted field, and a control character and line break inside
    // another.
    const QByteArray csv = toGbk(u8("定额编号,名称,单位,基价\r\n"
                                    ",给排水工程,,\r\n"
                                    "8-1,\"镀锌钢管 螺纹连接, DN15\",10m,123.5\r\n"
                                    "\r\n"
                                    "8-2,\"名称带\"\"引号\"\"\",10m,\r\n"
                                    ",阀门,,\r\n"
                                    "8-91,截止阀 DN25,个,45\r\n"
                                    "8-92,\"控制\x01字符\n换行\",个,\r\n"));
    const quotabook::Import r =
        quotabook::fromTable(readCsv(csv), columns("code=A,name=B,unit=C,price=D"), u8("某省安装定额"));
    ASSERT_TRUE(r.ok()) << r.problems.join(u'\n').toStdString();
    // The control character and the line break each become a space, and an empty price stays
    // empty.
    EXPECT_EQ(itemsOf(r.book), (QStringList{u8("给排水工程|8-1|镀锌钢管 螺纹连接, DN15|10m|123.5"),
                                            u8("给排水工程|8-2|名称带\"引号\"|10m|"),
                                            u8("阀门|8-91|截止阀 DN25|个|45"), u8("阀门|8-92|控制 字符 换行|个|")}));

    // The library written reads back as the same book.
    QuotaLibrary lib;
    ASSERT_TRUE(lib.read(quotabook::write(r.book)));
    EXPECT_EQ(itemsOf(quotabook::fromLibrary(lib, r.book.title)), itemsOf(r.book));
    // "jzf" are the pinyin initials of 截止阀, so the first hit is item 8-91 at index 2.
    EXPECT_EQ(lib.search(u8("jzf"))->value(0), 2);
}

TEST(QuotaBookTest, ProblemsNameTheirRowsAndNothingIsKept) {
    // Here the chapter comes from column E. The last row, with an empty chapter, adds no problem.
    const char* csv = "8-1,钢管,m,1,给水\n"
                      "8-2,,m,1,给水\n"
                      "8-1,钢管二,m,1,给水\n"
                      "8-3,阀门,个,一百,给水\n"
                      ",孤行,个,1,给水\n"
                      "8-4,支架,kg,2,\n";
    const quotabook::Import r =
        quotabook::fromTable(readCsv(csv), columns("code=A,name=B,unit=C,price=D,chapter=E"), u8("书"));
    EXPECT_FALSE(r.ok());
    // Rows count from 1 at the first table row. A duplicate code names the row that first used it.
    EXPECT_EQ(r.problems, (QStringList{u8("第 2 行：定额“8-2”没有名称"), u8("第 3 行：定额编号“8-1”与第 1 行重复"),
                                       u8("第 4 行：单价“一百”不是数字"), u8("第 5 行：没有定额编号")}));
    // A table with no item rows gives one problem of its own.
    EXPECT_EQ(quotabook::fromTable(readCsv("a,b\n,\n"), columns("code=A,name=B"), u8("书")).problems,
              QStringList{u8("表中没有找到定额")});
}

TEST(QuotaBookTest, ColumnMaps) {
    struct Case {
        const char* map;
        bool ok;
    } const cases[] = {{"code=A,name=B", true}, {"name=b,code=AA,chapter=C", true}, {"code=A", false},
                       {"code=A,name=1", false}, {"code=A,name=B,size=C", false}, {"", false}};
    for (const Case& c : cases) {
        QString error;
        EXPECT_EQ(bool(quotabook::parseColumns(QString::fromLatin1(c.map), &error)), c.ok) << c.map;
        EXPECT_EQ(error.isEmpty(), c.ok) << c.map;
    }
    // Columns count from zero: A is 0, Z is 25, so AA is 26.
    EXPECT_EQ(quotabook::parseColumns(QStringLiteral("name=b,code=AA"), nullptr)->code, 26);
}

TEST(QuotaBookTest, SampleLibraryRoundTripsThroughXlsx) {
    QuotaLibrary lib;
    ASSERT_EQ(lib.load(QStringLiteral(QUANTOR_SOURCE_DIR) + u8("/data/定额库/安装工程示例定额.XML")),
              QuotaLibrary::LoadResult::Loaded);
    const QuotaBook book = quotabook::fromLibrary(lib, u8("安装工程示例定额"));
    ASSERT_EQ(book.items.size(), lib.items().size());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    // toWorkbook lays out its columns as ExportColumns describes, so reading back with that map
    // must rebuild the same items.
    ASSERT_TRUE(XlsxWorkbookWriter::write(quotabook::toWorkbook(book), path).ok);
    const WorkbookRead read = WorkbookReader::read(path, 0);
    ASSERT_TRUE(read.result.ok) << read.result.message.toStdString();
    const quotabook::Import again =
        quotabook::fromTable(read.table, columns(quotabook::ExportColumns), book.title);
    ASSERT_TRUE(again.ok()) << again.problems.join(u'\n').toStdString();
    EXPECT_EQ(itemsOf(again.book), itemsOf(book));
}

TEST(QuotaBookTest, SpreadsheetProgramsXlsxAndDamagedWorkbooks) {
    const QString fixtures = QStringLiteral(QUANTOR_SOURCE_DIR "/tests/engine/libraries/fixtures/");
    const WorkbookRead read = WorkbookReader::read(fixtures + QStringLiteral("quotabook.xlsx"), 0);
    ASSERT_TRUE(read.result.ok) << read.result.message.toStdString();
    const quotabook::Import r =
        quotabook::fromTable(read.table, columns("code=A,name=B,unit=C,price=D,chapter=E"), u8("书"));
    ASSERT_TRUE(r.ok()) << r.problems.join(u'\n').toStdString();
    // Nested chapter names join with " > ".
    EXPECT_EQ(itemsOf(r.book), (QStringList{u8("给排水工程 > 阀门|8-91|截止阀 DN25|个|45.5"),
                                            u8("给排水工程 > 阀门|8-230|闸阀 DN50|个|120"),
                                            u8("刷油工程|11-1|管道刷油 红丹防锈漆|10m2|30")}));

    // A workbook cut short, as a broken download leaves it.
    QFile f(fixtures + QStringLiteral("quotabook.xlsx"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Only the first 600 bytes are kept. Reading them must fail with a message rather than yield a
    // table.
    const QByteArray damaged = f.readAll().left(600);
    const WorkbookRead broken = WorkbookReader::readBytes(damaged, 0, QStringLiteral("坏.xlsx"));
    EXPECT_FALSE(broken.result.ok);
    EXPECT_FALSE(broken.result.message.isEmpty());
}
