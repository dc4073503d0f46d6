// Inputs that once broke the readers (kept under fuzz/regressions) go
// through both readers again, with the same checks as the fuzz targets.
#include "engine/document/document.h"
#include "engine/fileformat/documentfile.h"
#include "engine/fileformat/sheetstream/sheetstream.h"
#include "engine/sheet/sheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "tests/sourcefile.h"

#include <gtest/gtest.h>

using namespace quantor;

TEST(FuzzRegressions, KeptInputsReadAndSaveSafely) {
    const QDir dir(sourceFile("fuzz/regressions"));
    const QStringList files = dir.entryList(QDir::Files);
    ASSERT_FALSE(files.isEmpty()) << dir.path().toStdString();
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        SCOPED_TRACE(name.toStdString());

        Document doc;
        DocumentFile::loadBytes(doc, bytes);
        const QByteArray saved = DocumentFile::toBytes(doc);
        Document back;
        EXPECT_EQ(DocumentFile::loadBytes(back, saved), LoadCode::Loaded);

        Sheet sheet;
        SheetStream::loadSheet(sheet, bytes);
        const QByteArray stream = SheetStream::saveSheet(sheet);
        Sheet again;
        again.setFont(sheet.font()); // the stream does not hold it
        EXPECT_TRUE(SheetStream::loadSheet(again, stream).ok);
        EXPECT_EQ(SheetStream::saveSheet(again), stream);
    }
}
