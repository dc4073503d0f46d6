#include "engine/app/profilefile.h"
#include "engine/fileformat/gbk.h"
#include "engine/output/report/reportini.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace quantor;

namespace {

ProfileFile profileWith(const QTemporaryDir& dir, const QByteArray& content) {
    const QString path = dir.filePath(QStringLiteral("Report.ini"));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    ProfileFile file(path);
    file.load();
    return file;
}

} // namespace

TEST(ReportIni, MissingFileGivesThePrintingDefaults) {
    ProfileFile none(QStringLiteral("/nonexistent/Report.ini"));
    EXPECT_FALSE(none.load());
    const ReportIni r = ReportIni::read(none);
    EXPECT_EQ(r, ReportIni());
    EXPECT_EQ(r.up, 10);
    EXPECT_EQ(r.down, 6);
    EXPECT_TRUE(r.portrait);
    EXPECT_EQ(r.headSize, 9);
    EXPECT_EQ(r.contentHeight, 22);
    EXPECT_EQ(r.listCaption, QStringLiteral("工程量计算表"));
    EXPECT_EQ(ReportIni::dialogDesign().headRowHeight, 21);
    EXPECT_TRUE(ReportIni::dialogDesign().portrait);
}

TEST(ReportIni, KeysReadWithTheirDefaults) {
    struct Case {
        const char* content;
        std::function<void(const ReportIni& print, const ReportIni& dialog)> check;
    };
    const Case cases[] = {
        // Orientation missing: reports print portrait, the dialog shows "横向".
        {"[PageInfo]\nUp=20\n",
         [](const ReportIni& p, const ReportIni& d) {
             EXPECT_EQ(p.up, 20);
             EXPECT_TRUE(p.portrait);
             EXPECT_FALSE(d.portrait);
         }},
        // A size typed as "10.5" is no whole number: the default of each set.
        {"[ReportFormat]\nHeadSize=10.5\nContentSize=abc\nCaptionSize=16\n",
         [](const ReportIni& p, const ReportIni& d) {
             EXPECT_EQ(p.headSize, 9);
             EXPECT_EQ(d.headSize, 10);
             EXPECT_EQ(p.contentSize, 9);
             EXPECT_EQ(p.captionSize, 16);
         }},
        // Only 1 centres and only 1 is portrait; any non-zero border or stretch is on.
        {"[PageInfo]\nCenterHorzAlign=2\nCenterVertAlign=1\nOrientation=2\nBordersLine=5\n"
         "ExtendPrint=0\nLineTwips=0\n",
         [](const ReportIni& p, const ReportIni&) {
             EXPECT_FALSE(p.centerHorizontally);
             EXPECT_TRUE(p.centerVertically);
             EXPECT_FALSE(p.portrait);
             EXPECT_TRUE(p.heavyBorder);
             EXPECT_FALSE(p.extendToPage);
             EXPECT_EQ(p.effectiveLineTwips(), 4);
         }},
        // Keys and sections match without regard to case; texts are kept.
        {"[reportcaption]\nlistcaption=给排水工程量表\n[REPORTFORMAT]\nContentFont=仿宋\n",
         [](const ReportIni& p, const ReportIni&) {
             EXPECT_EQ(p.listCaption, QStringLiteral("给排水工程量表"));
             EXPECT_EQ(p.sumCaption, QStringLiteral("工程量汇总表"));
             EXPECT_EQ(p.contentFont, QStringLiteral("仿宋"));
         }},
        // A damaged file: what cannot be read is the default.
        {"\x01\x02[PageInfo\nUp\n=7\n\xff\xfe[PageInfo]\nLeft=-\n",
         [](const ReportIni& p, const ReportIni&) { EXPECT_EQ(p, ReportIni()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        QTemporaryDir dir;
        // The file is in GBK, as the dialog writes it; the damaged case stays bytes.
        const QByteArray bytes = QByteArray(c.content).startsWith('\x01')
                                     ? QByteArray(c.content)
                                     : toGbk(QString::fromUtf8(c.content));
        const ProfileFile file = profileWith(dir, bytes);
        c.check(ReportIni::read(file), ReportIni::readForDialog(file));
    }
}

TEST(ReportIni, WhatTheDialogWritesReadsBack) {
    QTemporaryDir dir;
    ProfileFile file = profileWith(dir, QByteArray("[Other]\nKeep=1\n"));
    ReportIni r;
    r.left = 25;
    r.centerHorizontally = true;
    r.portrait = false;
    r.lineTwips = 0; // written as 1, the least the dialog allows
    r.headFont = QStringLiteral("楷体");
    r.sumCaption = QStringLiteral("汇总");
    r.write(file);
    ASSERT_TRUE(file.save());
    ProfileFile again(file.path());
    ASSERT_TRUE(again.load());
    ReportIni expected = r;
    expected.lineTwips = 1;
    EXPECT_EQ(ReportIni::read(again), expected);
    EXPECT_EQ(again.value(QStringLiteral("Other"), QStringLiteral("Keep")), QStringLiteral("1"));
}
