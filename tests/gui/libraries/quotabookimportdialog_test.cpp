/*
 * Tests QuotaBookImportDialog, which reads a quota source, previews its rows and chapters, checks
 * the column map and writes a library. The source comes from a CSV or workbook chosen through
 * Browse or setSource. Any problem found fills the problem list and keeps the import button
 * disabled, and accept() then does nothing. A clean import writes <name>.XML into the library
 * folder, adds the name to the library list and reports the item and chapter counts. The fixture
 * gives the dialog one temporary folder as its destination and writes source files into a second
 * one.
 */
#include "engine/app/scriptedmessages.h"
#include "engine/fileformat/gbk.h"
#include "engine/libraries/librarylist.h"
#include "engine/libraries/quotalibrary.h"
#include "gui/libraries/quotabookimportdialog.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace quantor;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

class QuotaBookImportDialogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid() && sources.isValid()); }
    // Writes the bytes into the sources folder and returns the path; EXPECT_TRUE is used because
    // gtest's ASSERT macros only work in functions returning void.
    QString source(const char* name, const QByteArray& bytes) {
        const QString path = QDir(sources.path()).filePath(u8(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Each top-level chapter as "column 0/column 1", for example "阀门/2".
    QStringList topChapters() const {
        QStringList t;
        for (int i = 0; i < dialog.chapterPreview()->topLevelItemCount(); ++i)
            t << dialog.chapterPreview()->topLevelItem(i)->text(0) + u'/' +
                     dialog.chapterPreview()->topLevelItem(i)->text(1);
        return t;
    }

    QTemporaryDir folder, sources;
    ScriptedMessages messages;
    // Members are initialised in declaration order, so folder already exists when its path is
    // handed to the dialog.
    QuotaBookImportDialog dialog{folder.path(), messages};
};

} // namespace

TEST_F(QuotaBookImportDialogTest, PreviewsTheRowsAndChaptersThenWritesAListedLibrary) {
    EXPECT_FALSE(dialog.importButton()->isEnabled());
    dialog.setAskSourcePath([&](QWidget*) {
        // GBK-encoded CSV: a header line, then rows with an empty code (阀门, 刷油) that the preview
        // shows as chapters holding 2 and 1 items.
        return source("某省定额.csv", toGbk(u8("编号,名称,单位,单价\n,阀门,,\n8-91,截止阀 DN25,个,45\n"
                                               "8-92,截止阀 DN32,个,50\n,刷油,,\n11-1,管道刷油,10m2,30\n")));
    });
    // The browse button has no accessor, so it is found by its text.
    QPushButton* browse = nullptr;
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->text() == u8("浏览(&B)..."))
            browse = b;
    ASSERT_TRUE(browse);
    QTest::mouseClick(browse, Qt::LeftButton);
    // The library name is taken from the file's base name.
    EXPECT_EQ(dialog.nameEdit()->text(), u8("某省定额"));
    // All six lines are previewed, the header line included, and columns are headed by letters, so
    // the fourth is D.
    EXPECT_EQ(dialog.rowPreview()->rowCount(), 6);
    EXPECT_EQ(dialog.rowPreview()->horizontalHeaderItem(3)->text(), QStringLiteral("D"));
    // Row 0 holds the header line, so row 2 is the 8-91 line.
    EXPECT_EQ(dialog.rowPreview()->item(2, 1)->text(), u8("截止阀 DN25"));
    EXPECT_EQ(topChapters(), (QStringList{u8("阀门/2"), u8("刷油/1")}));
    EXPECT_TRUE(dialog.problemList()->toPlainText().isEmpty());
    ASSERT_TRUE(dialog.importButton()->isEnabled());

    // A map without a name column is a problem, shown at once.
    dialog.mapEdit()->setText(QStringLiteral("code=A"));
    EXPECT_FALSE(dialog.importButton()->isEnabled());
    EXPECT_TRUE(dialog.problemList()->toPlainText().contains(QStringLiteral("name=")));
    // A complete map lifts the problem before the import.
    dialog.mapEdit()->setText(QStringLiteral("code=A,name=B,unit=C,price=D"));

    QTest::mouseClick(dialog.importButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const QString written = QDir(folder.path()).filePath(u8("某省定额.XML"));
    EXPECT_EQ(dialog.writtenPath(), written);
    // The library list in the destination folder now names the new library, and nowhere else.
    EXPECT_EQ(librarylist::read(QDir(folder.path()).filePath(QString::fromUtf16(librarylist::ListFileName))),
              QStringList{u8("某省定额")});
    QuotaLibrary lib;
    ASSERT_EQ(lib.load(written), QuotaLibrary::LoadResult::Loaded);
    EXPECT_EQ(lib.items().size(), 3u);
    // Three items and two chapters, matching the four data lines and two chapter lines in the CSV.
    EXPECT_EQ(messages.texts(), QStringList{u8("定额库“某省定额”已导入：3 条定额，2 个章节。")});
}

TEST_F(QuotaBookImportDialogTest, ProblemsAndDamagedWorkbooksWriteNothing) {
    dialog.setSource(source("重复.csv", "8-1,a,m\n8-1,b,m\n"));
    // The duplicate code is reported with both row numbers: row 2 repeats row 1.
    EXPECT_EQ(dialog.problemList()->toPlainText(), u8("第 2 行：定额编号“8-1”与第 1 行重复"));
    EXPECT_FALSE(dialog.importButton()->isEnabled());
    // accept() called directly still does not accept while a problem is listed.
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    // Bytes that are not a valid workbook: the problem names the file, and the preview is emptied
    // to 0 rows.
    dialog.setSource(source("坏.xlsx", "PK\x03\x04 not a workbook"));
    EXPECT_TRUE(dialog.problemList()->toPlainText().contains(u8("坏.xlsx")));
    EXPECT_FALSE(dialog.importButton()->isEnabled());
    EXPECT_EQ(dialog.rowPreview()->rowCount(), 0);

    // A library of that name already there is kept.
    dialog.setSource(source("有了.csv", "8-1,a,m\n"));
    // The library file is created after the source is set, so the name clash is found only at
    // accept time.
    QFile existing(QDir(folder.path()).filePath(u8("有了.XML")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    existing.close();
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].text.contains(u8("已存在")));
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("old"));
    // The old file keeps its bytes and no second XML file was written.
    EXPECT_TRUE(QDir(folder.path()).entryList({QStringLiteral("*.XML")}).size() == 1);
}
