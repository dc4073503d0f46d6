/*
 * Checks the handbook price table's text form: which price texts a cell accepts, that a written
 * table reads back with the same cells, and how writing picks GBK or UTF-8 with a byte-order mark.
 * It also checks that a bad line stops reading and is reported by file and line, and that loading
 * treats a missing file differently from a folder. Write and read are tested as a pair, so each
 * round trip compares cells() on both sides.
 */
#include "engine/calculators/handbookprices.h"

#include "engine/fileformat/gbk.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantor;

namespace {

QString u8(const char* s) {
    return QString::fromUtf8(s);
}

} // namespace

// Accepted texts are digits with at most one dot, the empty text included. Signs, commas, inner or
// leading spaces, full-width digits, a lone dot and a unit suffix are all rejected. Twelve integer
// digits with a long fraction pass, but thirteen integer digits fail.
TEST(HandbookPrices, WhatAPriceCellTakes) {
    for (const char* ok : {"", "0", "12", "12.5", "0.45", ".5", "7.", "123456789012.123456789012"})
        EXPECT_TRUE(handbookprices::isPriceText(u8(ok))) << ok;
    for (const char* bad : {".", "-1", "1.2.3", "1,5", "12元", " 1", "１２", "1234567890123"})
        EXPECT_FALSE(handbookprices::isPriceText(u8(bad))) << bad;
}

TEST(HandbookPrices, WrittenAndReadBackWhole) {
    HandbookPrices prices;
    prices.set({u8("塑料管件信息价"), u8("室外/硬聚氯乙烯管件(UPVC)"), u8("DN20")}, u8("0.78"));
    prices.set({u8("常用型钢"), u8("镀锌薄钢板  δ=0.5"), u8("市场价(元/Kg)")}, u8("5.6"));
    // The round trip below compares cells() on both sides, so whatever set does with an empty
    // price must survive writing and reading unchanged.
    prices.set({u8("室内外镀锌钢管管件"), u8("DN15"), u8("室外管件单价(元)")}, QString()); // cleared
    const QByteArray bytes = handbookprices::write(prices);
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF")); // GBK
    // Each cell is one line: the three key parts and the price joined by tabs, ended by CRLF and
    // encoded in GBK.
    EXPECT_TRUE(bytes.contains(toGbk(u8("常用型钢\t镀锌薄钢板  δ=0.5\t市场价(元/Kg)\t5.6\r\n"))));
    const handbookprices::ReadResult back = handbookprices::read(bytes);
    ASSERT_TRUE(back.ok()) << back.error.toStdString();
    EXPECT_EQ(back.prices.cells(), prices.cells());

    // A name GBK cannot hold: the file is UTF-8 with its mark, and reads back.
    prices.set({u8("塑料管件信息价"), u8("室内/管件 😀"), u8("DN15")}, u8("1"));
    const QByteArray utf8 = handbookprices::write(prices);
    EXPECT_TRUE(utf8.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(handbookprices::read(utf8).prices.cells(), prices.cells());
    // One written by another editor in UTF-8 without the mark reads too; empty lines are nothing.
    const handbookprices::ReadResult plain =
        handbookprices::read(u8("\r\n镀锌钢管\tDN50\t市场价(元/kg)\t4.85\n\n").toUtf8());
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain.prices.find({u8("镀锌钢管"), u8("DN50"), u8("市场价(元/kg)")}), u8("4.85"));
}

// Damage stops the reading at its line: what came before is kept, the
// message names the file and the line.
TEST(HandbookPrices, DamageIsFoundAtItsLine) {
    const QByteArray good = toGbk(u8("镀锌钢管\tDN50\t市场价(元/kg)\t4.85\r\n"));
    const struct {
        const char* what;
        QByteArray second;
        const char* says;
    } cases[] = {
        {"three fields", toGbk(u8("镀锌钢管\tDN65\t5.10\r\n")), "四项"},
        {"five fields", toGbk(u8("镀锌钢管\tDN65\t市场价(元/kg)\t5.10\t多\r\n")), "四项"},
        {"an empty name", toGbk(u8("\tDN65\t市场价(元/kg)\t5.10\r\n")), "四项"},
        {"not a number", toGbk(u8("镀锌钢管\tDN65\t市场价(元/kg)\t五元\r\n")), "五元"},
        {"bytes that are no GBK text", QByteArray("\x81\x20\x81\t1\t2\t3\r\n"), "文字"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const handbookprices::ReadResult r =
            handbookprices::read(good + c.second + good, u8("/tmp/手册价格.txt"));
        EXPECT_EQ(r.errorLine, 2);
        EXPECT_TRUE(r.error.contains(u8("第 2 行"))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(u8(c.says))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(u8("手册价格.txt")));
        EXPECT_EQ(r.prices.cells().size(), 1u);
    }
}

// load on a path that does not exist gives an ok result with no cells. A directory gives an error
// with errorLine -1, a failure tied to no line of the text.
TEST(HandbookPrices, AMissingFileIsNoPricesAndAFolderIsUnreadable) {
    QTemporaryDir dir;
    const handbookprices::ReadResult missing = handbookprices::load(dir.filePath(u8("手册价格.txt")));
    EXPECT_TRUE(missing.ok());
    EXPECT_TRUE(missing.prices.cells().empty());
    const handbookprices::ReadResult folder = handbookprices::load(dir.path());
    EXPECT_EQ(folder.errorLine, -1);
    EXPECT_FALSE(folder.error.isEmpty());
}
