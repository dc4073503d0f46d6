#include "tests/cli/clirunner.h"

#include "engine/document/document.h"
#include "engine/fileformat/documentfile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantor;
using namespace quantor::cli;

TEST(CliNotesText, DumpShowsTheNotesAsPlainText) {
    QTemporaryDir dir;
    const struct {
        QByteArray notes;
        const char* json;
    } cases[] = {
        {"{\\rtf1{\\fonttbl{\\f0\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\\f0\\b \\'b1\\'e0\\'d6\\'c6\\b0"
         "\\par line \\u27979?\\par}",
         "\"notesText\": \"编制\\nline 测\"}"},
        {"plain \xb2\xe2", "\"notesText\": \"plain 测\"}"},
        {"", "\"notesText\": \"\"}"},
    };
    for (const auto& c : cases) {
        Document doc;
        doc.notes = c.notes;
        const QString path = dir.filePath(QStringLiteral("n.AZD"));
        ASSERT_TRUE(DocumentFile::save(doc, path).ok());
        const CliResult r = runCli({QStringLiteral("dump"), path, QStringLiteral("--json")});
        ASSERT_EQ(r.status, ExitOk) << r.err.toStdString();
        EXPECT_TRUE(r.out.trimmed().endsWith(QString::fromUtf8(c.json))) << r.out.right(80).toStdString();
    }
}
