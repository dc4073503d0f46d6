/*
 * Tests that the find and replace dialogs are modeless and do no searching themselves. Each button
 * emits a request signal carrying the typed texts exactly, blanks included. FindDialog empties its
 * text on every present, even text set just before, while ReplaceDialog keeps both its texts
 * across close and present.
 */
#include "gui/editing/finddialog.h"
#include "gui/editing/replacedialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace quantor;

namespace {
QString u8(const char* s) { return QString::fromUtf8(s); }
}

TEST(FindDialog, OpensEmptyEachTimeAndAsksForTheNextMatch) {
    FindDialog d;
    QSignalSpy next(&d, &FindDialog::findNextRequested);
    d.setFindText(u8("旧"));
    d.present();
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.isModal());
    EXPECT_EQ(d.findText(), QString());

    d.findEdit()->setText(u8(" 管道"));
    d.findNextButton()->click();
    ASSERT_EQ(next.count(), 1);
    EXPECT_EQ(next.at(0).at(0).toString(), u8(" 管道")); // as typed, blanks kept

    d.close();
    EXPECT_FALSE(d.isVisible());
    d.present();
    EXPECT_EQ(d.findText(), QString());
}

TEST(ReplaceDialog, KeepsItsTextsAndAsksForEachAction) {
    ReplaceDialog d;
    QSignalSpy next(&d, &ReplaceDialog::findNextRequested);
    QSignalSpy one(&d, &ReplaceDialog::replaceRequested);
    QSignalSpy all(&d, &ReplaceDialog::replaceAllRequested);
    d.present();
    EXPECT_FALSE(d.isModal());
    d.findEdit()->setText(u8("ab"));
    d.replaceEdit()->setText(u8("cd"));

    d.findNextButton()->click();
    d.replaceButton()->click();
    d.replaceAllButton()->click();
    ASSERT_EQ(next.count(), 1);
    EXPECT_EQ(next.at(0).at(0).toString(), u8("ab"));
    ASSERT_EQ(one.count(), 1);
    // replaceRequested carries the find text first and the replacement second, so argument 1 is
    // the replacement.
    EXPECT_EQ(one.at(0).at(1).toString(), u8("cd"));
    ASSERT_EQ(all.count(), 1);
    EXPECT_EQ(all.at(0).at(0).toString(), u8("ab"));

    d.close();
    d.present();
    EXPECT_EQ(d.findText(), u8("ab"));
    EXPECT_EQ(d.replaceText(), u8("cd"));
}
