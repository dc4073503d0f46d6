/*
 * Tests InputDialog and the two functions that run it modally. The dialog places its prompt, text
 * box and OK/Cancel buttons in dialog units derived from its 9-point 宋体 font, and its size is
 * fixed. The multi-line kind uses a plain-text box that returns lines joined by CR LF, while the
 * single-line kind adds a colon to the prompt. The given text arrives selected, and the text
 * passed in is changed only when OK is clicked.
 */
#include "gui/editing/inputdialogs.h"

#include "tests/gui/editing/modal.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace quantor;

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
}

TEST(InputDialog, LaidOutInDialogUnits) {
    for (const auto kind : {InputDialog::Kind::MultiLine, InputDialog::Kind::SingleLine}) {
        const bool multi = kind == InputDialog::Kind::MultiLine;
        SCOPED_TRACE(multi ? "multi-line" : "single-line");
        InputDialog d(kind, u8("设置行高"), u8("请输入行高"), u8("24"));
        EXPECT_EQ(d.windowTitle(), u8("设置行高"));
        EXPECT_EQ(d.font().family(), u8("宋体"));
        EXPECT_EQ(d.font().pointSize(), 9);

        // Units from the average width and the height of the 52 letters.
        const QFontMetrics fm(d.font());
        // The average width is the advance of the 52 letters, integer-divided by 52. One
        // horizontal unit is a quarter of that width and one vertical unit an eighth of the font
        // height, so horizontalUnits(4) equals the average and verticalUnits(8) equals the height.
        const int avg = fm.horizontalAdvance(u8("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
        EXPECT_EQ(d.horizontalUnits(4), avg);
        EXPECT_EQ(d.verticalUnits(8), fm.height());

        const QRect label = d.promptLabel()->geometry();
        EXPECT_EQ(d.promptLabel()->text(), multi ? u8("请输入行高") : u8("请输入行高："));
        EXPECT_EQ(label.topLeft(), QPoint(d.horizontalUnits(8), d.verticalUnits(8)));
        EXPECT_LE(label.width(), d.horizontalUnits(184));

        const QRect box = d.inputBox()->geometry();
        EXPECT_EQ(box.left(), label.left());
        // The box sits 5 pixels below the label's last row, and bottom() + 1 is the first row
        // under the label.
        EXPECT_EQ(box.top(), label.bottom() + 1 + 5);
        EXPECT_EQ(box.width(), d.horizontalUnits(184));
        if (multi) {
            EXPECT_EQ(box.height(), 160);
        }

        const QRect ok = d.okButton()->geometry(), cancel = d.cancelButton()->geometry();
        // The one-line box has its buttons right below it, without the tall gap.
        EXPECT_EQ(ok, QRect(d.horizontalUnits(90), multi ? box.top() + 170 : box.bottom() + 1 + 10,
                            d.horizontalUnits(50), d.verticalUnits(14)));
        EXPECT_EQ(cancel, QRect(d.horizontalUnits(143), ok.top(), ok.width(), ok.height()));
        EXPECT_TRUE(d.okButton()->isDefault());
        // The dialog is 200 units wide and ends 10 pixels below the buttons. Equal minimum and
        // maximum sizes keep the user from resizing it.
        EXPECT_EQ(d.size(), QSize(d.horizontalUnits(200), ok.bottom() + 1 + 10));
        EXPECT_EQ(d.minimumSize(), d.maximumSize()); // fixed border
        EXPECT_EQ(d.text(), u8("24"));
    }
}

TEST(InputDialog, TheGivenTextIsAllSelected) {
    InputDialog single(InputDialog::Kind::SingleLine, u8("t"), u8("p"), u8("甲乙"));
    EXPECT_EQ(static_cast<QLineEdit*>(single.inputBox())->selectedText(), u8("甲乙"));
    InputDialog multi(InputDialog::Kind::MultiLine, u8("t"), u8("p"), u8("甲\r\n乙"));
    auto* box = static_cast<QPlainTextEdit*>(multi.inputBox());
    EXPECT_EQ(box->blockCount(), 2);
    // CR LF splits the text into two blocks, and selectedText returns the break as one paragraph
    // separator, so two characters and the break make 3.
    EXPECT_EQ(box->textCursor().selectedText().size(), 3);
    EXPECT_EQ(multi.text(), u8("甲\r\n乙")); // lines come back joined by CR LF
}

TEST(InputDialog, ALongPromptWrapsWithinItsWidth) {
    // 60 CJK characters plus words cannot fit in 184 units, so the label wraps to more than two
    // lines and pushes the box down with it.
    const QString prompt = QString(60, QChar(0x6C49)) + u8(" and some words to wrap");
    InputDialog d(InputDialog::Kind::MultiLine, u8("t"), prompt, QString());
    const QRect label = d.promptLabel()->geometry();
    EXPECT_LE(label.width(), d.horizontalUnits(184));
    EXPECT_GT(label.height(), 2 * QFontMetrics(d.font()).height());
    EXPECT_EQ(d.inputBox()->geometry().top(), label.bottom() + 1 + 5);
}

TEST(InputDialog, OkGivesTheTextAndCancelKeepsIt) {
    const struct {
        const char* what;
        bool multi;
        const char* typed;
        int close; // 0 OK, 1 Cancel, 2 Escape
        bool result;
        const char* text;
    } cases[] = {
        {"multi-line OK", true, "a\nb", 0, true, "a\r\nb"},
        {"single-line OK", false, "新的", 0, true, "新的"},
        {"Cancel", true, "x", 1, false, "旧"},
        {"Escape", false, "x", 2, false, "旧"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        onNextModal([&](QWidget* w) {
            auto* d = qobject_cast<InputDialog*>(w);
            ASSERT_TRUE(d);
            if (auto* e = qobject_cast<QLineEdit*>(d->inputBox()))
                e->setText(u8(c.typed));
            else
                static_cast<QPlainTextEdit*>(d->inputBox())->setPlainText(u8(c.typed));
            if (c.close == 0)
                d->okButton()->click();
            else if (c.close == 1)
                d->cancelButton()->click();
            else
                QTest::keyClick(d, Qt::Key_Escape);
        });
        // The text starts as 旧, so Cancel and Esc can be seen to leave it untouched, while OK on a
        // multi-line "a\nb" gives back "a\r\nb".
        QString text = u8("旧");
        const bool ok = c.multi ? textInputDialog(nullptr, u8("t"), u8("p"), text)
                                : singleLineInputDialog(nullptr, u8("t"), u8("p"), text);
        EXPECT_EQ(ok, c.result);
        EXPECT_EQ(text, u8(c.text));
    }
}
