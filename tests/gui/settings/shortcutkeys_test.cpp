#include "gui/settings/shortcutkeys.h"

#include "engine/app/profilefile.h"

#include <gtest/gtest.h>

using namespace quantor;

TEST(ShortcutKeys, ValuesTextsAndQtKeysAgree) {
    struct Case {
        int value;
        const char16_t* text;
        QKeySequence sequence;
    };
    const Case cases[] = {
        {16458, u"Ctrl+J", QKeySequence(Qt::CTRL | Qt::Key_J)},
        {121, u"F10", QKeySequence(Qt::Key_F10)},
        {112, u"F1", QKeySequence(Qt::Key_F1)},
        {16462, u"Ctrl+N", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {16433, u"Ctrl+1", QKeySequence(Qt::CTRL | Qt::Key_1)},
        {16507, u"Ctrl+F12", QKeySequence(Qt::CTRL | Qt::Key_F12)},
        {45, u"Ins", QKeySequence(Qt::Key_Insert)},
        {8192 + 16384 + 32768 + 'K', u"Shift+Ctrl+Alt+K", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::ALT | Qt::Key_K)},
        {32768 + 0x22, u"Alt+PgDn", QKeySequence(Qt::ALT | Qt::Key_PageDown)},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(shortcutkeys::textOf(c.value), text);
        EXPECT_EQ(shortcutkeys::valueOf(text), c.value);
        EXPECT_EQ(shortcutkeys::valueOf(text.toUpper()), c.value);
        EXPECT_EQ(shortcutkeys::sequenceOf(c.value), c.sequence);
        EXPECT_EQ(shortcutkeys::valueOf(c.sequence), c.value);
    }
    // What cannot be read is 0, and 0 is no key.
    for (const char16_t* bad : {u"", u"Ctrl+", u"Ctrl+??", u"F13", u"Hyper+J", u"按键"})
        EXPECT_EQ(shortcutkeys::valueOf(QString::fromUtf16(bad)), 0);
    for (int bad : {0, 0x07, 0xFF, 1 << 16, 16384 + 0x100 + 'J', -16458})
        EXPECT_TRUE(shortcutkeys::textOf(bad).isEmpty()) << bad;
    EXPECT_TRUE(shortcutkeys::sequenceOf(0).isEmpty());
}

TEST(ShortcutKeys, StoredValuesOutsideTheKeysReadAsNone) {
    ProfileFile f;
    f.setValue(QStringLiteral("shortcut"), QStringLiteral("addrow"), QStringLiteral("16462"));
    f.setValue(QStringLiteral("ShortCut"), QStringLiteral("InsRow"), QStringLiteral("1099511627776"));
    f.setValue(QStringLiteral("ShortCut"), QStringLiteral("DelRow"), QStringLiteral("x"));
    f.setValue(QStringLiteral("ShortCut"), QStringLiteral("SUB"), QStringLiteral("65536"));
    const auto& e = shortcutkeys::entries();
    ASSERT_EQ(e.size(), 10);
    EXPECT_EQ(shortcutkeys::stored(f, e[0]), 16462);
    EXPECT_EQ(shortcutkeys::stored(f, e[1]), 0);
    EXPECT_EQ(shortcutkeys::stored(f, e[2]), 0);
    EXPECT_EQ(shortcutkeys::stored(f, e[4]), 0);
    EXPECT_EQ(shortcutkeys::stored(f, e[5]), 0); // absent
}
