// Importing a calculation draft into a new document.
#include "engine/app/programfolder.h"
#include "engine/document/columns.h"
#include "engine/document/document.h"
#include "engine/fileformat/draftimport.h"
#include "engine/fileformat/sheetstream/sheetstream.h"
#include "engine/sheet/sheet.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quantor;

namespace {

// A draft of `rows` data rows and 12 columns; cell (c, r) holds "c<c>r<r>".
QByteArray draft(int rows) {
    // Row 0 is included, so a draft of 3 data rows has 4 rows. Cell (1, 1) is then overwritten
    // with "*" as a row mark.
    Sheet s(12, rows + 1);
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c < 12; ++c)
            s.setText(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
    s.setText(1, 1, QStringLiteral("*"));
    return SheetStream::saveSheet(s);
}

} // namespace

TEST(DraftImport, DraftRowsBecomeDetailRowsThroughTheColumnMap) {
    Document doc;
    // The path supplies only the name: the overview record starts with the file name without
    // folder or extension.
    const DraftImportResult r =
        DraftImport::importBytes(doc, draft(3), QStringLiteral("/稿/给水草稿.JSG"));
    ASSERT_TRUE(r.ok) << r.message.toStdString();

    const Sheet& d = doc.detail;
    EXPECT_EQ(d.rowCount(), 4); // the caption row and exactly the draft's rows
    ASSERT_EQ(d.columnCount(), detailcol::Count);
    EXPECT_EQ(d.caption(detailcol::Formula), QStringLiteral("计算公式"));
    // Each pair maps a draft column to a detail column. Draft column 2 lands in detail column 3,
    // draft 4 in 9 and draft 7 in 4.
    const std::pair<int, int> map[] = {{1, 1}, {2, 3}, {3, 2}, {4, 9}, {5, 5}, {7, 4}, {10, 10}};
    for (int row = 1; row <= 3; ++row) {
        for (auto [from, to] : map) {
            // Cell (1, 1) holds the "*" mark, not "c1r1".
            if (row == 1 && from == 1)
                continue;
            EXPECT_EQ(d.text(to, row), QStringLiteral("c%1r%2").arg(from).arg(row)) << to;
        }
        for (int unmapped : {0, 6, 7, 8})
            EXPECT_TRUE(d.text(unmapped, row).isEmpty()) << unmapped;
    }
    EXPECT_EQ(d.text(1, 1), QStringLiteral("*")); // row marks come along
    EXPECT_TRUE(d.column(detailcol::Formula).rich);
    EXPECT_EQ(d.column(detailcol::Formula).defaultKind, cellkind::TextBox);

    // The summary is set up anew with 101 rows and column 4 hidden.
    EXPECT_EQ(doc.summary.rowCount(), 101);
    EXPECT_TRUE(doc.summary.isColumnHidden(4));
    EXPECT_EQ(doc.overviewRecord, QStringLiteral("给水草稿||||||||"));
    EXPECT_EQ(doc.print.rowCount(), 1); // the staging sheet is cleared again
}

TEST(DraftImport, DocumentPathLiesInTheProgramFolder) {
    QTemporaryDir dir;
    const ProgramFolders old = ProgramFolder::current();
    ProgramFolder::set(dir.path());
    // The document path is the program folder plus the draft's base name and ".AZD". The draft's
    // folder and the case of its extension do not matter.
    EXPECT_EQ(DraftImport::documentPath(QStringLiteral("/稿/b.JSG")),
              dir.filePath(QStringLiteral("b.AZD")));
    EXPECT_EQ(DraftImport::documentPath(QStringLiteral("/other/b.jsg")),
              dir.filePath(QStringLiteral("b.AZD")));
    // Restores the folder for the tests that follow.
    ProgramFolder::set(old);
}

TEST(DraftImport, AnUnreadableDraftLeavesTheSheetsAlone) {
    Document doc;
    doc.detail.setText(3, 1, QStringLiteral("原有"));
    // Text that is not a draft and a draft cut to 200 bytes both fail with a message. The detail
    // sheet keeps its text and its row count.
    for (const QByteArray& bytes : {QByteArray("not a draft"), draft(3).left(200)}) {
        const DraftImportResult r = DraftImport::importBytes(doc, bytes, QStringLiteral("x.JSG"));
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.message.isEmpty());
        EXPECT_EQ(doc.detail.text(3, 1), QStringLiteral("原有"));
        EXPECT_EQ(doc.detail.rowCount(), 1001);
    }
    // A draft file that cannot be opened also fails.
    EXPECT_FALSE(DraftImport::import(doc, QStringLiteral("/nonexistent/x.JSG")).ok);
}
