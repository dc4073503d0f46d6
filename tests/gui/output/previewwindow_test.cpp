/*
 * Checks two report tools away from the main window. PreviewWindow pages through a layout that
 * ReportBuilder::build and ReportLayout::paginate make from a generated take-off. PageSetupDialog
 * reads and writes a GBK-encoded Report.ini through ProfileFile, and ReportIni::read then turns
 * those values into report settings.
 */
#include "engine/app/profilefile.h"
#include "engine/app/scriptedmessages.h"
#include "engine/document/document.h"
#include "engine/document/takeoffgenerator.h"
#include "engine/fileformat/gbk.h"
#include "engine/output/report/reportbuilder.h"
#include "gui/output/pagesetupdialog.h"
#include "gui/output/previewwindow.h"
#include "gui/output/reportpageview.h"
#include "print/reportlayout.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantor;

TEST(PreviewWindow, TurnsPagesAndTellsWhereItIs) {
    Document doc;
    doc.setUpNew(QStringLiteral("/tmp/综合楼.AZD"));
    // The generated take-off must fill at least two pages, as ASSERT_GE below makes sure, so that
    // both buttons can be tested.
    generateTakeOff(doc.detail, {90, 3});
    ReportBuilder::Input in;
    in.overviewRecord = doc.overviewRecord;
    ScriptedMessages messages;
    ASSERT_TRUE(ReportBuilder::build(doc.detail, doc.print, in, messages));
    ReportLayout layout(doc.print);
    ASSERT_TRUE(layout.paginate());
    ASSERT_GE(layout.pageCount(), 2);
    const int pages = layout.pageCount();

    PreviewWindow w(layout, messages);
    QPushButton* next = w.button(PreviewWindow::Next);
    QPushButton* previous = w.button(PreviewWindow::Previous);
    EXPECT_EQ(w.statusText(), QStringLiteral("打印预览： 第1页 共%1页").arg(pages));
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_TRUE(next->isEnabled());
    // pages − 1 clicks reach the last page; currentPage counts from 0, while the status text
    // counts from 1.
    for (int i = 1; i < pages; ++i)
        next->click();
    EXPECT_EQ(w.currentPage(), pages - 1);
    EXPECT_EQ(w.statusText(), QStringLiteral("打印预览： 第%1页 共%1页").arg(pages));
    EXPECT_TRUE(next->isEnabled());
    next->click(); // on the last page: disabled instead of turning
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(w.currentPage(), pages - 1);
    previous->click();
    EXPECT_EQ(w.currentPage(), pages - 2);
    EXPECT_TRUE(next->isEnabled());

    w.button(PreviewWindow::Margins)->click();
    w.resize(600, 800);
    // After the margins are toggled and the window is resized, grabbing the view must still give
    // an image.
    const QImage shot = w.view()->grab().toImage();
    EXPECT_FALSE(shot.isNull());
}

TEST(PageSetupDialog, ReadsAndWritesReportIni) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Report.ini"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file lacks Orientation and sets only a few keys, so the dialog shows its own values
        // for the rest, such as 10 in text(5).
        f.write(toGbk(u"[PageInfo]\nCenterHorzAlign=1\nLeft=20\n[ReportFormat]\nHeadSize=10.5\n"));
    }
    PageSetupDialog d(nullptr, path);
    // Orientation is missing: the dialog shows "横向".
    EXPECT_TRUE(d.landscape()->isChecked());
    EXPECT_TRUE(d.centerHorizontally()->isChecked());
    EXPECT_EQ(d.margin(2)->value(), 20);
    EXPECT_EQ(d.text(3)->text(), QStringLiteral("10.5"));
    EXPECT_EQ(d.text(5)->text(), QStringLiteral("10"));

    d.centerHorizontally()->setChecked(false);
    // 7.6 is written to the Up key as 8, rounded to a whole number.
    d.margin(0)->setValue(7.6);
    d.accept();
    ProfileFile file(path);
    ASSERT_TRUE(file.load());
    EXPECT_EQ(file.value(QStringLiteral("PageInfo"), QStringLiteral("CenterHorzAlign")), QStringLiteral("0"));
    EXPECT_EQ(file.value(QStringLiteral("PageInfo"), QStringLiteral("Up")), QStringLiteral("8"));
    EXPECT_EQ(file.value(QStringLiteral("PageInfo"), QStringLiteral("Orientation")), QStringLiteral("0"));
    EXPECT_EQ(file.value(QStringLiteral("ReportFormat"), QStringLiteral("HeadSize")), QStringLiteral("10.5"));
    // The next report is no longer centred and reads the size as its default.
    const ReportIni r = ReportIni::read(file);
    EXPECT_FALSE(r.centerHorizontally);
    // The orientation written as 0 is read back as not portrait.
    EXPECT_FALSE(r.portrait);
    EXPECT_EQ(r.headSize, 9);
}

TEST(PageSetupDialog, WithoutAFileShowsItsDesign) {
    QTemporaryDir dir;
    // Only a path is given and no file exists, so the dialog shows its built-in values and, since
    // it is never accepted, writes nothing.
    PageSetupDialog d(nullptr, dir.filePath(QStringLiteral("Report.ini")));
    EXPECT_TRUE(d.portrait()->isChecked());
    EXPECT_EQ(d.text(6)->text(), QStringLiteral("21"));
    EXPECT_EQ(d.text(8)->text(), QStringLiteral("工程量计算表"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Report.ini"))));
}
