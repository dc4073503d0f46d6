/*
 * Tests the shortcut-key helpers, which turn a key between three forms: an int value with modifier
 * bits added to the key code, a text such as "Ctrl+J", and a QKeySequence. The tests also cover
 * reading stored values from a ProfileFile, where anything unreadable becomes 0, which means no
 * key. They check how fixedKeys collects the keys that other commands and the menu bar hold. They
 * check how assign settles stored keys against the built-in ones and the fixed ones, reporting
 * each key it refuses.
 */
#include "gui/settings/shortcutkeys.h"

#include "engine/app/profilefile.h"

#include <QHash>

#include <gtest/gtest.h>

using namespace quantor;

TEST(ShortcutKeys, ValuesTextsAndQtKeysAgree) {
    struct Case {
        int value;
        const char16_t* text;
        QKeySequence sequence;
    };
    // The modifiers are added to the key code: 16458 is 16384 + 'J', so Ctrl is 16384, Alt is
    // 32768 and Shift is 8192. The text always lists them in the order Shift, Ctrl, Alt.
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
        // The upper-case text must parse to the same value, so parsing ignores case.
        EXPECT_EQ(shortcutkeys::valueOf(text.toUpper()), c.value);
        EXPECT_EQ(shortcutkeys::sequenceOf(c.value), c.sequence);
        EXPECT_EQ(shortcutkeys::valueOf(c.sequence), c.value);
    }
    // What cannot be read is 0, and 0 is no key.
    for (const char16_t* bad : {u"", u"Ctrl+", u"Ctrl+??", u"F13", u"Hyper+J", u"按键"})
        EXPECT_EQ(shortcutkeys::valueOf(QString::fromUtf16(bad)), 0);
    // These values have no text: 0, codes that are not keys, a bit above the modifiers (1 << 16),
    // a stray bit beside Ctrl (0x100), and a negative value.
    for (int bad : {0, 0x07, 0xFF, 1 << 16, 16384 + 0x100 + 'J', -16458})
        EXPECT_TRUE(shortcutkeys::textOf(bad).isEmpty()) << bad;
    EXPECT_TRUE(shortcutkeys::sequenceOf(0).isEmpty());
}

TEST(ShortcutKeys, StoredValuesOutsideTheKeysReadAsNone) {
    ProfileFile f;
    // The section and key are written in a different case from the later lines, yet e[0] still
    // reads 16462.
    f.setValue(QStringLiteral("shortcut"), QStringLiteral("addrow"), QStringLiteral("16462"));
    // 1099511627776 does not fit in an int, "x" is not a number, and 65536 has no key text, so
    // each of them reads as 0.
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

TEST(ShortcutKeys, FixedKeysAreTheOtherCommandsAndTheMenuBar) {
    // A menu title such as "文件(&F)" gives Alt plus its accelerator letter, 32768 + 'F', and the
    // title without the "(&F)".
    const QHash<int, QString> fixed =
        shortcutkeys::fixedKeys({QStringLiteral("文件(&F)"), QStringLiteral("编辑(&E)")});
    EXPECT_EQ(fixed.value(16384 + 'N'), QStringLiteral("新建"));
    EXPECT_EQ(fixed.value(120), QStringLiteral("刷新重算")); // F9
    EXPECT_EQ(fixed.value(16384 + 'Z'), QStringLiteral("撤消"));
    EXPECT_EQ(fixed.value(32768 + 'F'), QStringLiteral("文件"));
    EXPECT_EQ(fixed.value(32768 + 'E'), QStringLiteral("编辑"));
    // The ten keep their own keys out of it.
    for (const shortcutkeys::Entry& e : shortcutkeys::entries())
        EXPECT_FALSE(fixed.contains(e.builtIn)) << e.builtIn;
}

TEST(ShortcutKeys, StoredKeysThatMeetAnotherKeyAreRefused) {
    // The built-in keys in entry order are the baseline that assign starts from, and the baseline
    // that each refusal falls back to.
    QList<int> builtIn;
    for (const shortcutkeys::Entry& e : shortcutkeys::entries())
        builtIn.append(e.builtIn);
    const QHash<int, QString> fixed = shortcutkeys::fixedKeys({QStringLiteral("文件(&F)")});
    constexpr int CtrlN = 16384 + 'N', CtrlI = 16384 + 'I', CtrlJ = 16384 + 'J';
    constexpr int F1 = 112, F3 = 114, F9 = 120, AltF = 32768 + 'F';
    struct Refused {
        int entry;
        int value;
        QStringList others;
    };
    struct Case {
        const char* name;
        QList<int> stored; // by entry; missing ones 0
        QList<int> keys;   // the keys that differ from the built-in ones
        QList<Refused> refused;
    };
    const Case cases[] = {
        {"a fixed key", {CtrlN}, {}, {{0, CtrlN, {QStringLiteral("新建")}}}},
        {"a menu's Alt key", {AltF}, {}, {{0, AltF, {QStringLiteral("文件")}}}},
        {"two new keys on one",
         {F3, F3},
         {},
         {{0, F3, {QStringLiteral("插入行")}}, {1, F3, {QStringLiteral("添加行")}}}},
        {"a key another command keeps", {F1}, {}, {{0, F1, {QStringLiteral("添加SUB汇总")}}}},
        {"swapped keys", {CtrlI, CtrlJ}, {CtrlI, CtrlJ}, {}},
        {"the stored key it has", {0, 0, 0, 0, F1}, {}, {}},
        // SUB keeps F1 when F9 is refused, so 添加行 cannot take F1 after all.
        {"a refusal that frees nothing",
         {F1, 0, 0, 0, F9},
         {},
         {{4, F9, {QStringLiteral("刷新重算")}}, {0, F1, {QStringLiteral("添加SUB汇总")}}}},
        {"a new key beside a refused one", {CtrlN, F3}, {CtrlJ, F3}, {{0, CtrlN, {QStringLiteral("新建")}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Entries with a stored 0, or with no stored value, keep their built-in key. A stored key
        // is refused when it is fixed, when it is stored by another entry too, or when another
        // entry keeps it as its built-in key. Refusals are reported in the order they are decided:
        // in "a refusal that frees nothing", entry 4 loses F9 first and keeps F1, and only then is
        // entry 0's F1 refused.
        const shortcutkeys::Assignment a = shortcutkeys::assign(builtIn, c.stored, fixed);
        QList<int> expected = builtIn;
        // Only the first c.keys.size() entries differ from the built-in keys, so the rest of the
        // expected list is the built-in list unchanged.
        for (qsizetype i = 0; i < c.keys.size(); ++i)
            expected[i] = c.keys[i];
        EXPECT_EQ(a.keys, expected);
        ASSERT_EQ(a.refused.size(), c.refused.size());
        for (qsizetype i = 0; i < c.refused.size(); ++i) {
            EXPECT_EQ(a.refused[i].entry, c.refused[i].entry);
            EXPECT_EQ(a.refused[i].value, c.refused[i].value);
            EXPECT_EQ(a.refused[i].others, c.refused[i].others);
            // A refused entry always falls back to its own built-in key.
            EXPECT_EQ(a.refused[i].kept, builtIn[c.refused[i].entry]);
        }
        // Whatever was stored, no two commands share a key and none takes a fixed one.
        for (qsizetype i = 0; i < a.keys.size(); ++i) {
            EXPECT_FALSE(fixed.contains(a.keys[i]));
            EXPECT_EQ(a.keys.count(a.keys[i]), 1);
        }
    }
    // Entry 0's Ctrl+N clashes with the fixed 新建. The line names the stored key, the command that
    // holds it and the built-in Ctrl+J that stays in use.
    const shortcutkeys::Assignment a = shortcutkeys::assign(builtIn, {CtrlN}, fixed);
    EXPECT_EQ(shortcutkeys::refusalLine(a.refused.value(0)),
              QStringLiteral("“添加行”的快捷键 Ctrl+N 已用于“新建”，仍用 Ctrl+J。"));
}
