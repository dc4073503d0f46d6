/*
 * Tests drive a NotesWindow as a user would and check the bytes it hands back. Each test builds
 * the window from notes bytes, edits through its editor or its actions found by hint text, and
 * reads the result back through RtfReader as StyledText paragraphs and runs. The first test also
 * passes the notes through the closing signal and a whole Document saved to bytes and loaded
 * again, so the formatting has to survive every layer. Failures are reported through a
 * ScriptedMessages object, whose shown list lets the tests count messages without opening a modal
 * box.
 */
#include "gui/editing/noteswindow.h"
#include "gui/editing/styledtextdocument.h"

#include "engine/app/scriptedmessages.h"
#include "engine/document/document.h"
#include "engine/fileformat/documentfile.h"
#include "engine/fileformat/rtf/rtfreader.h"
#include "engine/fileformat/rtf/rtfwriter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace quantor;

namespace {

// Selects characters [from, to) of the editor.
void select(QTextEdit* e, int from, int to) {
    // The cursor moves to `from` first and then to `to` with KeepAnchor, which leaves the anchor
    // at `from`. The cursor must be set back on the editor, because textCursor() returns a copy.
    QTextCursor c = e->textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    e->setTextCursor(c);
}

// Two paragraphs that exercise as many format fields as the tests compare. The first holds two
// runs, the second of them with a colour and three flags set, and is centred by endParagraph. The
// second paragraph holds a tab and gets its right alignment afterwards through setLastAlignment.
StyledText sample() {
    StyledText t;
    t.append(QStringLiteral("编制说明 "), TextFormat{QStringLiteral("宋体"), 20});
    t.append(QStringLiteral("重点"), TextFormat{QStringLiteral("黑体"), 28, rgbColour(255, 0, 0), true, true, true});
    t.endParagraph(Alignment::Centre);
    t.append(QStringLiteral("第二段\tabc"), TextFormat{QStringLiteral("Arial"), 24});
    t.setLastAlignment(Alignment::Right);
    return t;
}

} // namespace

TEST(NotesWindow, TypedNotesReachTheDocumentFileWithTheirFormat) {
    ScriptedMessages messages;
    // A QPointer is used because close() destroys the window: the pointer turns null instead of
    // dangling, which the isNull check below relies on. Empty notes give an empty editor.
    QPointer<NotesWindow> w = new NotesWindow(QByteArray(), messages);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("编制说明"));
    EXPECT_TRUE(w->editor()->toPlainText().isEmpty());
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // Typed text takes the editor's default format. Selecting [6, 10) covers "bold" in "plain
    // bold", and the action changes only that range, so exactly two runs come back.
    QTest::keyClicks(w->editor(), QStringLiteral("plain bold"));
    select(w->editor(), 6, 10);
    w->action(QStringLiteral("加粗"))->trigger();

    QByteArray handedBack;
    // The notes leave the window only through this signal, so the connection must exist before
    // close(). handedBack is captured by reference and outlives the window.
    QObject::connect(w, &NotesWindow::closing, [&](const QByteArray& b) { handedBack = b; });
    w->close();
    // The window's destruction is posted as a deferred delete. Flushing DeferredDelete events
    // makes it happen now, so the QPointer can be checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull()); // closing destroys it

    // The notes pass through a Document written to bytes and loaded back, so what the document
    // file stores must still read as the same RTF.
    Document doc;
    doc.notes = handedBack;
    Document back;
    ASSERT_EQ(DocumentFile::loadBytes(back, DocumentFile::toBytes(doc)), LoadCode::Loaded);
    const StyledText t = RtfReader::read(back.notes);
    ASSERT_EQ(t.paragraphs().size(), 1);
    const QList<TextRun>& runs = t.paragraphs()[0].runs;
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].text, QStringLiteral("plain "));
    EXPECT_FALSE(runs[0].format.bold);
    EXPECT_EQ(runs[1].text, QStringLiteral("bold"));
    EXPECT_TRUE(runs[1].format.bold);
    // The bolded run keeps the editor's default family and size. 20 half-points are 10 points,
    // which at 96 dots per inch is 13.3 pixels, the 13 of the note.
    EXPECT_EQ(runs[1].format.family, QStringLiteral("宋体"));
    EXPECT_EQ(runs[1].format.halfPoints, 20); // 13 pixels
}

TEST(NotesWindow, UnchangedNotesGoBackAsTheyCame) {
    ScriptedMessages messages;
    const QByteArray notes = RtfWriter::write(sample());
    NotesWindow w(notes, messages);
    // Both the parsed text and the exact bytes must match, so an untouched window returns the RTF
    // it was given rather than a rewrite. On failure both byte strings are printed.
    EXPECT_EQ(RtfReader::read(w.notes()), sample());
    EXPECT_EQ(w.notes(), notes) << w.notes().toStdString() << "\n" << notes.toStdString();

    // Plain text (an old document) comes in as text.
    NotesWindow plain(QByteArray("line 1\r\n\xb2\xe2"), messages);
    // Bytes that do not read as RTF are loaded as plain text: the CR LF pair becomes one newline,
    // and the two high bytes must come out as the single character the expectation names.
    EXPECT_EQ(plain.editor()->toPlainText(), QStringLiteral("line 1\n测"));
}

TEST(NotesWindow, StyleButtonsAddAndRemoveTheirStyle) {
    ScriptedMessages messages;
    NotesWindow w(QByteArray("one two"), messages);
    QTextEdit* e = w.editor();
    // Each button is looked up by its hint and paired with a check on the character format, so one
    // loop covers all three toggles. The bold check accepts DemiBold or heavier rather than
    // exactly Bold.
    const struct {
        const char* hint;
        std::function<bool(const QTextCharFormat&)> has;
    } buttons[] = {
        {"加粗", [](const QTextCharFormat& f) { return f.fontWeight() >= QFont::DemiBold; }},
        {"斜体", [](const QTextCharFormat& f) { return f.fontItalic(); }},
        {"下划线", [](const QTextCharFormat& f) { return f.fontUnderline(); }},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.hint);
        QAction* a = w.action(QString::fromUtf8(b.hint));
        // Inside the loop, a failed ASSERT ends the whole test, not just this button.
        ASSERT_TRUE(a && a->isCheckable());
        // Characters [4, 7) are "two" in "one two". charFormat() of a cursor with a selection
        // reads the character just before its position, the last one selected.
        select(e, 4, 7);
        a->trigger();
        EXPECT_TRUE(a->isChecked());
        EXPECT_TRUE(b.has(e->textCursor().charFormat()));
        // [0, 1) reads the format of the first "o", which must still be plain.
        select(e, 0, 1);
        EXPECT_FALSE(b.has(e->textCursor().charFormat())) << "only the selection changes";
        // Triggering again on the same selection unchecks the action and removes the style, so the
        // next button in the loop starts on plain text.
        select(e, 4, 7);
        a->trigger();
        EXPECT_FALSE(a->isChecked());
        EXPECT_FALSE(b.has(e->textCursor().charFormat()));
    }
    // [0, 3) is "one", the start of the only paragraph, so the first run carries the new colour.
    select(e, 0, 3);
    w.setSelectionColour(Qt::blue);
    EXPECT_EQ(RtfReader::read(w.notes()).paragraphs()[0].runs[0].format.colour, rgbColour(0, 0, 255));
    // For these actions only presence is checked. A null QAction fails and prints its hint.
    for (const char* hint : {"打开", "另存为", "剪切", "复制", "粘贴", "撤消", "颜色"})
        EXPECT_TRUE(w.action(QString::fromUtf8(hint))) << hint;
}

TEST(NotesWindow, OpenAndSaveFiles) {
    QTemporaryDir dir;
    ScriptedMessages messages;
    NotesWindow w(RtfWriter::write(sample()), messages);
    // The file name has a non-ASCII base name and an upper-case extension.
    const QString rtfPath = dir.filePath(QStringLiteral("说明.RTF"));
    ASSERT_TRUE(w.saveFile(rtfPath));
    QFile saved(rtfPath);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(RtfReader::read(saved.readAll()), sample());

    const QString textPath = dir.filePath(QStringLiteral("plain.RTF"));
    QFile text(textPath);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The file is written with no RTF header, so openFile has to take it as plain text.
    text.write("not rich \xb2\xe2");
    text.close();
    ASSERT_TRUE(w.openFile(textPath));
    EXPECT_EQ(w.editor()->toPlainText(), QStringLiteral("not rich 测"));
    // One undo restores the sample as it was before the open, which shows that the load replaced
    // the text in a single undoable edit.
    w.editor()->undo(); // opening is one undoable change
    EXPECT_EQ(RtfReader::read(w.notes()), sample());
    ASSERT_TRUE(w.openFile(rtfPath));
    EXPECT_EQ(RtfReader::read(w.notes()), sample());

    // Failures are reported and change nothing.
    const QByteArray before = w.notes();
    // A missing file and a folder that does not exist each give one message, two in all. The notes
    // bytes stay equal to those taken before.
    EXPECT_FALSE(w.openFile(dir.filePath(QStringLiteral("missing.RTF"))));
    EXPECT_FALSE(w.saveFile(dir.filePath(QStringLiteral("no/such/folder/x.RTF"))));
    EXPECT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(w.notes(), before);
}

TEST(NotesWindow, ClipboardCarriesRichTextFormat) {
    ScriptedMessages messages;
    NotesWindow w(RtfWriter::write(sample()), messages);
    // Positions 5 to 7 lie after the first run's four characters and its space, so they select the
    // whole second run.
    select(w.editor(), 5, 7); // 重点
    w.editor()->copy();
    // The clipboard is the process-wide one, so this test reads what copy() left there and then
    // replaces it.
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied && copied->hasFormat(QStringLiteral("text/rtf")));
    const StyledText t = RtfReader::read(copied->data(QStringLiteral("text/rtf")));
    ASSERT_FALSE(t.paragraphs()[0].runs.isEmpty());
    EXPECT_EQ(t.paragraphs()[0].runs[0].text, QStringLiteral("重点"));
    EXPECT_TRUE(t.paragraphs()[0].runs[0].format.bold);

    // QClipboard::setMimeData takes ownership, so the object is created with new and never deleted
    // here. The data is a minimal hand-written RTF with one italic group.
    auto* pasted = new QMimeData;
    pasted->setData(QStringLiteral("text/rtf"), "{\\rtf1 {\\i slanted}\\par}");
    QApplication::clipboard()->setMimeData(pasted);
    // A fresh window with empty notes, so the pasted text is all the notes hold.
    NotesWindow target(QByteArray(), messages);
    target.editor()->paste();
    const StyledText p = RtfReader::read(target.notes());
    EXPECT_EQ(p.plainText(), QStringLiteral("slanted"));
    EXPECT_TRUE(p.paragraphs()[0].runs[0].format.italic);
}
