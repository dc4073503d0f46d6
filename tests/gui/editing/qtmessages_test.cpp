/*
 * Tests QtMessages against real QMessageBox windows. Before each call, onNextModal arms a timer
 * that finds the box once its exec() loop runs, checks it, and presses a button or Escape; the
 * blocked call then returns the answer. The first test maps each button set and icon to the box
 * shown and the answer returned. The second checks which window the box is parented to, depending
 * on which window is active.
 */
#include "gui/app/qtmessages.h"

#include "tests/gui/editing/modal.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace quantor;

TEST(QtMessages, ShowsTheBoxAndReturnsTheButtonPressed) {
    // In these cases Escape gives No for a Yes/No box and Cancel when Cancel is offered. The Error
    // icon is shown as QMessageBox::Critical.
    const struct {
        Messages::Buttons buttons;
        Messages::Icon icon;
        const char* press; // a button caption, or "Esc"
        int buttonCount;
        QMessageBox::Icon shownIcon;
        Messages::Answer answer;
    } cases[] = {
        {Messages::OkButton, Messages::Information, "确定", 1, QMessageBox::Information,
         Messages::Ok},
        {Messages::YesNo, Messages::Information, "是(&Y)", 2, QMessageBox::Information,
         Messages::Yes},
        {Messages::YesNo, Messages::Information, "Esc", 2, QMessageBox::Information, Messages::No},
        {Messages::YesNoCancel, Messages::Warning, "否(&N)", 3, QMessageBox::Warning, Messages::No},
        {Messages::YesNoCancel, Messages::Warning, "Esc", 3, QMessageBox::Warning,
         Messages::Cancel},
        {Messages::OkButton, Messages::Error, "确定", 1, QMessageBox::Critical, Messages::Ok},
    };
    QtMessages messages;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        const QString press = QString::fromUtf8(c.press);
        // Capturing c and press by reference works because show() does not return until the box
        // closes, and that happens only after this lambda has run.
        onNextModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_TRUE(box);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("提示"));
            EXPECT_EQ(box->text(), QStringLiteral("文字"));
            EXPECT_EQ(box->icon(), c.shownIcon);
            EXPECT_EQ(box->buttons().size(), c.buttonCount);
            if (press == QStringLiteral("Esc")) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            // Buttons are matched by caption, mnemonic ampersand included, so the captions in
            // cases must match exactly those QtMessages sets.
            for (QAbstractButton* b : box->buttons())
                if (b->text() == press)
                    b->click();
        });
        // The title the lambda compares comes from Messages::defaultCaption().
        EXPECT_EQ(messages.show({QStringLiteral("文字"), Messages::defaultCaption(), c.icon,
                                 c.buttons}),
                  c.answer);
    }
}

// A box opens over the window the user works in when that is the main
// window or one of its tool windows, so that closing it returns there.
TEST(QtMessages, OpensOverTheToolWindowInUse) {
    // tool is a child of main with the Tool flag, so main deletes it. stranger is a separate
    // top-level window that main does not own.
    QWidget main;
    auto* tool = new QWidget(&main, Qt::Tool);
    QWidget stranger; // a window that is not the main window's
    main.show();
    tool->show();
    stranger.show();
    // main is passed as the main window. The third case expects main as the parent even while
    // stranger is active.
    QtMessages messages(&main);
    const struct {
        const char* what;
        QWidget* active;
        QWidget* parent;
    } cases[] = {
        {"tool window", tool, tool},
        {"main window", &main, &main},
        {"another window", &stranger, &main},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.active->activateWindow();
        // Not qWaitForWindowActive: a tool window counts as active with its parent.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == c.active; }, 30000));
        QWidget* parent = nullptr;
        onNextModal([&](QWidget* w) {
            // The parent is recorded, then the first button is clicked so that information() can
            // return. Only after that is parent compared.
            parent = w->parentWidget();
            static_cast<QMessageBox*>(w)->buttons().first()->click();
        });
        messages.information(QStringLiteral("保存主材库成功！"));
        EXPECT_EQ(parent, c.parent);
    }
}
