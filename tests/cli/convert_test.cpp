/*
 * Runs the command-line tool's convert command in-process and checks the files it writes. A
 * document converted to a document comes out byte for byte. A draft sheet is recalculated into a
 * document. Failed loads print the loader's message with status 1. A missing argument gives status
 * 2, and a read-only target type is refused with status 1.
 */
#include "tests/cli/clirunner.h"
#include "tests/filebytes.h"

#include "engine/document/document.h"
#include "engine/fileformat/documentfile.h"
#include "engine/fileformat/sheetstream/sheetstream.h"
#include "engine/sheet/sheet.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantor;

TEST(ConvertCommand, DocumentToDocumentIsTheSameFile) {
    QTemporaryDir dir;
    Document doc;
    doc.detail.setText(3, 1, QStringLiteral("项目"));
    doc.detail.setText(5, 1, QStringLiteral("2*3"));
    doc.notes = "{\\rtf1 x}";
    const QString in = dir.filePath(QStringLiteral("in.AZD"));
    ASSERT_TRUE(DocumentFile::save(doc, in).ok());
    const QString out = dir.filePath(QStringLiteral("out.azd"));
    const CliResult r = runCli({QStringLiteral("convert"), in, out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Same bytes, and no file with a trailing ~ is left beside the target.
    EXPECT_EQ(readFile(out), readFile(in));
    EXPECT_FALSE(QFile::exists(out + u'~'));
    // A document window's shadow beside the target is its own: left alone.
    writeFile(in + u'~', "a window's shadow");
    // Converting back onto in rewrites in but must leave in~ untouched.
    ASSERT_EQ(runCli({QStringLiteral("convert"), out, in}).status, 0);
    EXPECT_EQ(readFile(in + u'~'), "a window's shadow");
}

TEST(ConvertCommand, DraftIsRecalculated) {
    QTemporaryDir dir;
    // The draft's columns land elsewhere in the document: name 2 goes to 3, unit 7 goes to 4, and
    // formula 5's results go to 7. The bracketed 外墙 does not count, so 2*3[外墙] gives 6 and 1.5+1
    // gives 2.5.
    Sheet draft(11, 3);
    draft.setText(2, 1, QStringLiteral("镀锌钢管"));
    draft.setText(5, 1, QStringLiteral("2*3[外墙]"));
    draft.setText(7, 1, QStringLiteral("m"));
    draft.setText(5, 2, QStringLiteral("1.5+1"));
    const QString in = dir.filePath(QStringLiteral("稿.JSG"));
    writeFile(in, SheetStream::saveSheet(draft));
    const QString out = dir.filePath(QStringLiteral("稿.AZD"));
    const CliResult r = runCli({QStringLiteral("convert"), in, out});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();

    Document doc;
    ASSERT_TRUE(DocumentFile::load(doc, out).ok());
    EXPECT_EQ(doc.detail.rowCount(), 3);
    EXPECT_EQ(doc.detail.text(3, 1), QStringLiteral("镀锌钢管"));
    EXPECT_EQ(doc.detail.text(4, 1), QStringLiteral("m"));
    EXPECT_EQ(doc.detail.text(7, 1), QStringLiteral("6"));
    EXPECT_EQ(doc.detail.text(7, 2), QStringLiteral("2.5"));
    // The input's base name, followed by eight empty |-separated parts.
    EXPECT_EQ(doc.overviewRecord, QStringLiteral("稿||||||||"));
}

TEST(ConvertCommand, FailedLoadsPrintTheirMessage) {
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.AZD"));
    // A header the loader rejects; only the message is checked.
    writeFile(bad, QByteArray("\x12\0\0\0NotAnAzdFile V1.83", 22));
    CliResult r = runCli({QStringLiteral("convert"), bad, dir.filePath(QStringLiteral("o.tsv"))});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("打开文件标识错误？请确定此文件是否损坏？")));

    Document doc;
    const QByteArray good = DocumentFile::toBytes(doc);
    const QString cut = dir.filePath(QStringLiteral("cut.AZD"));
    // Half of a valid document: reading stops partway and reports the exception message.
    writeFile(cut, good.left(good.size() / 2));
    r = runCli({QStringLiteral("convert"), cut, dir.filePath(QStringLiteral("o.tsv"))});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("打开文件发生异常，请检查当前文件格式是否正确?")));

    const QString newer = dir.filePath(QStringLiteral("newer.AZD"));
    // These bytes must be refused with the message about a newer version.
    writeFile(newer, QByteArray("\x0f\0\0\0KelvoXFileAZ V9", 19));
    r = runCli({QStringLiteral("convert"), newer, dir.filePath(QStringLiteral("o.tsv"))});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("低版本程序不能打开高版本所保存的文件")));

    // A missing input needs only some message.
    r = runCli({QStringLiteral("convert"), dir.filePath(QStringLiteral("missing.AZD")),
                dir.filePath(QStringLiteral("o.AZD"))});
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(r.err.isEmpty());
}

TEST(ConvertCommand, Usage) {
    // Convert with one path is a usage error, status 2.
    EXPECT_EQ(runCli({QStringLiteral("convert"), QStringLiteral("only.AZD")}).status, 2);
    QTemporaryDir dir;
    Document doc;
    const QString in = dir.filePath(QStringLiteral("in.AZD"));
    ASSERT_TRUE(DocumentFile::save(doc, in).ok());
    // A .JSG target is refused with status 1 and a message saying the format is read only.
    const CliResult r = runCli({QStringLiteral("convert"), in, dir.filePath(QStringLiteral("o.JSG"))});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("read only")));
}
