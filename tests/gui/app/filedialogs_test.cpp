/*
 * Tests the file-dialog helpers. sizeText formats a byte count. chineseFileList gives a proxy that
 * shows a QFileSystemModel's size, type and date columns as Chinese text. prepare sets up a
 * QFileDialog. The toolkit translations give a folder its Chinese type name. Files are written
 * into temporary folders so the listed rows are known.
 */
#include "gui/app/filedialogs.h"
#include "gui/app/toolkittranslations.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>

using namespace quantor;

namespace {

// Writes size bytes of 'x' so the size column has a known value. A failed open ends only this
// helper, not the calling test.
void writeFile(const QString& path, qint64 size) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(size, 'x'));
}

} // namespace

TEST(FileDialogs, SizesSayBytesOrTheirMultiples) {
    // Below 1024 the count is shown in bytes (字节). From 1024 on it is divided by 1024 per step, so
    // 1536 gives 1.5 KB; 150 * 1024 shows no decimal place, while 1.0 KB and 5.0 MB do.
    const struct {
        qint64 bytes;
        const char16_t* text;
    } cases[] = {
        {0, u"0 字节"},         {1023, u"1023 字节"},        {1024, u"1.0 KB"},
        {1536, u"1.5 KB"},      {150 * 1024, u"150 KB"},     {5 * 1024 * 1024, u"5.0 MB"},
        {3LL << 30, u"3.0 GB"}, {2LL << 40, u"2.0 TB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filedialogs::sizeText(c.bytes), QString::fromUtf16(c.text)) << c.bytes;
}

TEST(FileDialogs, TheListShowsSizesTypesAndDatesInChinese) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("图纸")));
    writeFile(dir.filePath(QStringLiteral("工程.xls")), 2048);
    writeFile(dir.filePath(QStringLiteral("说明.qzz")), 10);
    QFileSystemModel files;
    // setRootPath starts loading the folder in the background. The row count is polled until the
    // folder 图纸 and the two files, three entries in all, appear.
    const QModelIndex folder = files.setRootPath(dir.path());
    // The proxy is created with no parent, so unique_ptr owns it. It must outlive nothing but the
    // QFileSystemModel declared above it.
    const std::unique_ptr<QAbstractProxyModel> list(filedialogs::chineseFileList(nullptr));
    list->setSourceModel(&files);
    const QModelIndex root = list->mapFromSource(folder);
    QTRY_COMPARE_WITH_TIMEOUT(list->rowCount(root), 3, 10000);

    // Collects columns 1 to 3 (size, type, date) of the row whose column 0 equals name. It returns
    // an empty list while that row is missing.
    const auto row = [&](const QString& name) {
        QStringList texts;
        for (int r = 0; r < list->rowCount(root); ++r)
            if (list->index(r, 0, root).data().toString() == name)
                for (int c = 1; c < 4; ++c)
                    texts << list->index(r, c, root).data().toString();
        return texts;
    };
    const QRegularExpression date(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}$"));
    const QRegularExpression chinese(QStringLiteral("[\\x{4E00}-\\x{9FFF}]"));
    // Sizes and dates come in once the files are looked at.
    QTRY_COMPARE_WITH_TIMEOUT(row(QStringLiteral("说明.qzz")).value(0), QStringLiteral("10 字节"), 10000);
    const QStringList sheet = row(QStringLiteral("工程.xls"));
    ASSERT_EQ(sheet.size(), 3);
    // 2048 bytes reads 2.0 KB. The type only has to contain a CJK character, and the date must
    // read year-month-day hour:minute.
    EXPECT_EQ(sheet[0], QStringLiteral("2.0 KB"));
    EXPECT_TRUE(sheet[1].contains(chinese)) << sheet[1].toStdString();
    EXPECT_TRUE(date.match(sheet[2]).hasMatch()) << sheet[2].toStdString();
    EXPECT_EQ(row(QStringLiteral("说明.qzz")).value(1), QStringLiteral("QZZ 文件"));
    const QStringList drawings = row(QStringLiteral("图纸"));
    ASSERT_EQ(drawings.size(), 3);
    // A folder gets no size text.
    EXPECT_EQ(drawings[0], QString());
    EXPECT_EQ(drawings[1], QStringLiteral("文件夹"));
    EXPECT_TRUE(date.match(drawings[2]).hasMatch()) << drawings[2].toStdString();
}

TEST(FileDialogs, ThePreparedDialogIsTheToolkitsWithChineseColumns) {
    QFileDialog dialog;
    // prepare must choose the toolkit's own dialog; only then does the dialog have the QTreeView
    // children whose captions and resize modes are checked below.
    filedialogs::prepare(dialog);
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    QStringList captions;
    for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
        for (int c = 0; c < view->header()->count(); ++c)
            captions << view->model()->headerData(c, Qt::Horizontal).toString();
        // The type column fits its texts instead of cutting them.
        EXPECT_EQ(view->header()->sectionResizeMode(2), QHeaderView::ResizeToContents);
    }
    EXPECT_EQ(captions, (QStringList{QStringLiteral("名称"), QStringLiteral("大小"), QStringLiteral("类型"),
                                     QStringLiteral("修改日期")}));
}

TEST(FileDialogs, TheToolkitNamesAFolderInChinese) {
    const std::unique_ptr<QTranslator> texts = loadToolkitTranslations();
    ASSERT_TRUE(texts);
    // The translator is installed only around the type lookup and removed afterwards, so the
    // application's translators are as before once the check ends.
    QApplication::installTranslator(texts.get());
    QTemporaryDir dir;
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(dir.path())), QStringLiteral("文件夹"));
    QApplication::removeTranslator(texts.get());
}
