#include "engine/document/document.h"
#include "engine/fileformat/rowsfile.h"

#include <gtest/gtest.h>

using namespace quantor;

TEST(RowsFile, ReadsFieldsEscapesAndGrows) {
    Document doc;
    rowsfile::read(QByteArray("*\t\t\xe7\xbb\x99\xe6\xb0\xb4\r\n\t\t\t\tSUB\\n\\\\x\t\t\t\tA\n\n"),
                   doc.detail);
    EXPECT_EQ(doc.detail.text(1, 1), QStringLiteral("*"));
    EXPECT_EQ(doc.detail.text(3, 1), QStringLiteral("给水"));
    EXPECT_EQ(doc.detail.text(5, 2), QStringLiteral("SUB\r\n\\x"));
    EXPECT_EQ(doc.detail.text(9, 2), QStringLiteral("A"));
    EXPECT_EQ(doc.detail.rowCount(), 1001);

    QByteArray many;
    for (int i = 0; i < 1500; ++i)
        many += "\t\tx\n";
    rowsfile::read(many, doc.detail);
    EXPECT_EQ(doc.detail.rowCount(), 1501);
}

TEST(RowsFile, WriteReadRoundTrip) {
    Document doc;
    doc.detail.setText(3, 2, QStringLiteral("管道\t名"));
    doc.detail.setText(5, 2, QStringLiteral("SUB\r\n管道=1\\2"));
    doc.detail.setText(10, 5, QStringLiteral("备注"));
    const QByteArray bytes = rowsfile::write(doc.detail);
    EXPECT_EQ(bytes.count('\n'), 5); // rows 1 to 5, trailing empty fields left out
    Document again;
    rowsfile::read(bytes, again.detail);
    EXPECT_EQ(again.detail.text(3, 2), QStringLiteral("管道 名")); // a tab cannot be kept
    EXPECT_EQ(again.detail.text(5, 2), QStringLiteral("SUB\r\n管道=1\\2"));
    EXPECT_EQ(again.detail.text(10, 5), QStringLiteral("备注"));
}

TEST(RowsFile, LineEndsMarksAndRepeatedTexts) {
    struct Case {
        const char* bytes;
        int row, col;
        QString text;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF" "a\tb\n", 1, 1, QStringLiteral("a")},  // byte-order mark dropped
        {"a\r\r\nb", 1, 1, QStringLiteral("a\r")},             // only the CR of CR LF goes
        {"a\nb\r", 2, 1, QStringLiteral("b\r")},               // a last line keeps its CR
        {"a\n\nc\n", 3, 1, QStringLiteral("c")},               // an empty line is an empty row
        {"\\\\n\\x\\", 1, 1, QStringLiteral("\\n\\x\\")},       // escapes undone once
        {"\t\t\t\t\t\t\t\t\tten\televen", 1, 10, QStringLiteral("ten")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        Document doc;
        rowsfile::read(QByteArray(c.bytes), doc.detail);
        EXPECT_EQ(doc.detail.text(c.col, c.row), c.text);
    }

    // Equal fields of a column share one text; different ones do not mix.
    Document doc;
    rowsfile::read(QByteArray("x\tm\ny\tm\nx\tm2\n"), doc.detail);
    EXPECT_EQ(doc.detail.text(1, 3), QStringLiteral("x"));
    EXPECT_EQ(doc.detail.text(2, 3), QStringLiteral("m2"));
    EXPECT_EQ(doc.detail.text(2, 2).constData(), doc.detail.text(2, 1).constData());
}

TEST(RowsFile, ByteOrderMarksInTextsAreKept) {
    // A mark in a field is text: it reads back as written, whether the field
    // starts the file or not, and the bytes do not change from save to save.
    const QString marks = QString(2, QChar(0xFEFF)) + u'x';
    for (int row : {1, 2}) {
        Document doc;
        doc.detail.setText(1, 1, QStringLiteral("a"));
        doc.detail.setText(1, row, marks);
        doc.detail.setText(2, 2, marks);
        const QByteArray saved = rowsfile::write(doc.detail);
        Document back;
        rowsfile::read(saved, back.detail);
        EXPECT_EQ(back.detail.text(1, row), marks) << row;
        EXPECT_EQ(back.detail.text(2, 2), marks) << row;
        EXPECT_EQ(rowsfile::write(back.detail), saved) << row;
    }
}
