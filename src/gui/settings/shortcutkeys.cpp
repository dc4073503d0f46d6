/*
 * Converts the program's stored shortcut values to and from display text and Qt key sequences, and
 * decides which stored shortcuts can be applied. A value packs a key code in its low byte, with
 * Shift, Ctrl and Alt as bits 13, 14 and 15. describe maps a code to its Qt key and name, and
 * every conversion goes through it. entries lists the changeable commands with their profile keys
 * and built-in values, and stored reads one profile value. fixedKeys gathers the keys owned by
 * other commands or menus, and assign and refusalLine work out which new keys are taken and phrase
 * each refusal.
 */
#include "gui/settings/shortcutkeys.h"

#include "engine/app/profilefile.h"

#include <QHash>
#include <QRegularExpression>

namespace quantor::shortcutkeys {

namespace {

// 8192, 16384 and 32768 are 1<<13, 1<<14 and 1<<15, all above the low byte that holds the key
// code.
constexpr int ShiftBit = 8192, CtrlBit = 16384, AltBit = 32768;

struct NamedKey {
    int code;
    Qt::Key key;
    const char16_t* name;
};

// Key codes other than letters, digits and F1–F12.
const NamedKey Named[] = {
    {0x08, Qt::Key_Backspace, u"BkSp"}, {0x09, Qt::Key_Tab, u"Tab"},
    {0x0D, Qt::Key_Return, u"Enter"},   {0x1B, Qt::Key_Escape, u"Esc"},
    {0x20, Qt::Key_Space, u"Space"},    {0x21, Qt::Key_PageUp, u"PgUp"},
    {0x22, Qt::Key_PageDown, u"PgDn"},  {0x23, Qt::Key_End, u"End"},
    {0x24, Qt::Key_Home, u"Home"},      {0x25, Qt::Key_Left, u"Left"},
    {0x26, Qt::Key_Up, u"Up"},          {0x27, Qt::Key_Right, u"Right"},
    {0x28, Qt::Key_Down, u"Down"},      {0x2D, Qt::Key_Insert, u"Ins"},
    {0x2E, Qt::Key_Delete, u"Del"},
};

// The key code's Qt key and name, or none.
bool describe(int code, Qt::Key* key, QString* name) {
    // E.g. 'J' (0x4A) gives Qt::Key_J and the name "J".
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) {
        *key = Qt::Key(code); // Qt's codes for these are their characters too
        *name = QString(QChar(code));
        return true;
    }
    // 0x70 to 0x7B are the twelve function keys in order: 0x74 gives Qt::Key_F5 and "F5".
    if (code >= 0x70 && code <= 0x7B) {
        *key = Qt::Key(Qt::Key_F1 + (code - 0x70));
        *name = u'F' + QString::number(code - 0x70 + 1);
        return true;
    }
    for (const NamedKey& n : Named)
        if (n.code == code) {
            *key = n.key;
            *name = QString::fromUtf16(n.name);
            return true;
        }
    return false;
}

bool valid(int value) {
    Qt::Key key;
    QString name;
    // The mask 0x1F00 requires bits 8 to 12 clear, so only the three modifier bits may sit above
    // the low byte, and that byte must be a code describe knows; 16384+'J' passes, 0x100+'J' does
    // not.
    return value > 0 && value <= 0xFFFF && (value & 0x1F00) == 0 &&
           describe(value & 0xFF, &key, &name);
}

} // namespace

const QList<Entry>& entries() {
    // Built-in values use the same packing: CtrlBit + 'J' reads as "Ctrl+J" and 112 (0x70) as
    // "F1". This order is the dialog's row order and the index that assign and Refusal::entry use.
    static const QList<Entry> list = {
        {Cmd::AddRow, u"添加行", u"AddRow", CtrlBit + 'J'},
        {Cmd::InsertRow, u"插入行", u"InsRow", CtrlBit + 'I'},
        {Cmd::DeleteRow, u"删除行", u"DelRow", CtrlBit + 'D'},
        {Cmd::CopyPasteRows, u"复制并粘贴行", u"CopyAndPauseRow", 121},
        {Cmd::InsertSubRow, u"添加SUB汇总", u"SUB", 112},
        {Cmd::InsertSujRow, u"添加SUJ汇总", u"SUJ", 113},
        {Cmd::InsertBrackets, u"输入一对（）号，光标定位中间", u"XKH", 116},
        {Cmd::WrapParentheses, u"编辑状态，将选中文本用（）括起来", u"EditXKH", 117},
        {Cmd::WrapSquareBrackets, u"编辑状态，将选中文本用[ ]括起来", u"EditZKH", 118},
        {Cmd::WrapBraces, u"编辑状态，将选中文本用{ }括起来", u"EditDKH", 119},
    };
    return list;
}

QStringList offeredTexts() {
    QStringList out;
    // Some texts are upper-case, such as "CTRL+J"; valueOf still reads them because it compares
    // prefixes and names without regard to case.
    for (const char16_t* t : {u"CTRL+J", u"CTRL+I", u"CTRL+D", u"Ins", u"F1", u"F2", u"F3", u"F4",
                              u"F5", u"F6", u"F7", u"F8", u"F10", u"F11", u"CTRL+N", u"CTRL+Y"})
        out.append(QString::fromUtf16(t));
    for (int i = 1; i <= 9; ++i)
        out.append(QStringLiteral("CTRL+%1").arg(i));
    for (int i = 1; i <= 12; ++i)
        out.append(QStringLiteral("CTRL+F%1").arg(i));
    return out;
}

QString textOf(int value) {
    // An invalid value, 0 included, gives empty text.
    if (!valid(value))
        return QString();
    Qt::Key key;
    QString name;
    describe(value & 0xFF, &key, &name);
    QString out;
    // Modifiers always come out in the order Shift, Ctrl, Alt: CtrlBit|ShiftBit|0x74 reads
    // "Shift+Ctrl+F5".
    if (value & ShiftBit)
        out += QStringLiteral("Shift+");
    if (value & CtrlBit)
        out += QStringLiteral("Ctrl+");
    if (value & AltBit)
        out += QStringLiteral("Alt+");
    return out + name;
}

int valueOf(const QString& text) {
    QString rest = text.trimmed();
    int mods = 0;
    // The modifiers in any order and case; the key name comes last.
    for (;;) {
        const struct {
            const char16_t* prefix;
            int bit;
        } prefixes[] = {{u"Shift+", ShiftBit}, {u"Ctrl+", CtrlBit}, {u"Alt+", AltBit}};
        bool found = false;
        for (const auto& p : prefixes) {
            const QString prefix = QString::fromUtf16(p.prefix);
            // The size check keeps a bare "Ctrl+" from being stripped to nothing, so it stays as a
            // name that matches no code and gives 0. Trace: "ctrl+shift+f5" loses "ctrl+" in the
            // first pass and "shift+" in the second, leaving "f5".
            if (rest.size() > prefix.size() && rest.startsWith(prefix, Qt::CaseInsensitive)) {
                mods |= p.bit;
                rest = rest.mid(prefix.size());
                found = true;
            }
        }
        if (!found)
            break;
    }
    if (rest.isEmpty())
        return 0;
    // Names match without regard to case, so "del", "DEL" and "Del" all give 0x2E; a name no code
    // carries gives 0.
    for (int code = 1; code <= 0xFF; ++code) {
        Qt::Key key;
        QString name;
        if (describe(code, &key, &name) && name.compare(rest, Qt::CaseInsensitive) == 0)
            return mods | code;
    }
    return 0;
}

QKeySequence sequenceOf(int value) {
    // An invalid value gives an empty sequence, which Qt treats as no shortcut.
    if (!valid(value))
        return QKeySequence();
    Qt::Key key;
    QString name;
    describe(value & 0xFF, &key, &name);
    Qt::KeyboardModifiers mods;
    if (value & ShiftBit)
        mods |= Qt::ShiftModifier;
    if (value & CtrlBit)
        mods |= Qt::ControlModifier;
    if (value & AltBit)
        mods |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(mods, key));
}

int valueOf(const QKeySequence& sequence) {
    // A sequence of several chords cannot be stored in one value and gives 0.
    if (sequence.count() != 1)
        return 0;
    const QKeyCombination c = sequence[0];
    // Modifiers other than Shift, Ctrl and Alt are dropped; Qt::Key_Enter is not Qt::Key_Return
    // and so finds no code.
    for (int code = 1; code <= 0xFF; ++code) {
        Qt::Key key;
        QString name;
        if (!describe(code, &key, &name) || key != c.key())
            continue;
        int value = code;
        if (c.keyboardModifiers() & Qt::ShiftModifier)
            value |= ShiftBit;
        if (c.keyboardModifiers() & Qt::ControlModifier)
            value |= CtrlBit;
        if (c.keyboardModifiers() & Qt::AltModifier)
            value |= AltBit;
        return value;
    }
    return 0;
}

int stored(const ProfileFile& file, const Entry& entry) {
    // A missing key reads as 0, and an invalid stored value is treated the same way, so callers
    // fall back to the built-in key.
    const int v = file.intValue(QString::fromUtf16(Section), QString::fromUtf16(entry.key), 0);
    return valid(v) ? v : 0;
}

QHash<int, QString> fixedKeys(const QStringList& menuTitles) {
    // "新建(&N)" reads as 新建, "另存为(&A)..." as 另存为.
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)|&|\\.\\.\\.$"));
    QList<Cmd> changeable;
    for (const Entry& e : entries())
        changeable.append(e.command);
    QHash<int, QString> fixed;
    // Commands that have a changeable entry are skipped, since their keys come from the profile
    // rather than from commandTable.
    for (const CommandInfo& info : commandTable())
        if (!changeable.contains(info.id) && !info.key.isEmpty())
            fixed.insert(valueOf(info.key), QString(info.caption).remove(mnemonic));
    // A title such as "文件(&F)" yields Alt+F through QKeySequence::mnemonic; a title without a
    // mnemonic gives an empty sequence, hence 0, and is skipped.
    for (const QString& title : menuTitles)
        if (const int v = valueOf(QKeySequence::mnemonic(title)))
            fixed.insert(v, QString(title).remove(mnemonic));
    return fixed;
}

Assignment assign(const QList<int>& current, const QList<int>& stored,
                  const QHash<int, QString>& fixed) {
    const QList<Entry>& list = entries();
    const qsizetype n = list.size();
    Assignment out;
    QList<bool> change(n);
    for (qsizetype i = 0; i < n; ++i) {
        // QList::value gives 0 past the end, so entries beyond a shorter stored list keep their
        // current keys.
        const int want = stored.value(i);
        change[i] = want != 0 && want != current.value(i);
        if (change[i] && fixed.contains(want)) {
            // kept is the current key, which stays in force because change is cleared.
            out.refused.append({int(i), want, {fixed.value(want)}, current.value(i)});
            change[i] = false;
        }
    }
    // A refused key falls back to the one it had, which may meet another
    // new key: repeat until no new key meets another. The current keys are
    // distinct, so each round refuses at least one new key or ends.
    for (;;) {
        out.keys.clear();
        for (qsizetype i = 0; i < n; ++i)
            out.keys.append(change[i] ? stored.value(i) : current.value(i));
        QList<Refusal> round;
        for (qsizetype i = 0; i < n; ++i) {
            if (!change[i])
                continue;
            QStringList others;
            for (qsizetype j = 0; j < n; ++j)
                if (j != i && out.keys[j] == out.keys[i])
                    others.append(QString::fromUtf16(list[j].caption));
            if (!others.isEmpty())
                round.append({int(i), out.keys[i], others, current.value(i)});
        }
        if (round.isEmpty())
            return out;
        // All clashing rows of a round are refused together, so two new rows that want the same
        // free key both fall back.
        for (const Refusal& r : round)
            change[r.entry] = false;
        out.refused.append(round);
    }
}

QString refusalLine(const Refusal& r) {
    QStringList quoted;
    for (const QString& o : r.others)
        quoted.append(u'“' + o + u'”');
    const QString caption = QString::fromUtf16(entries().value(r.entry).caption);
    // A kept value of 0, for an entry that had no current key, is phrased as having none.
    const QString kept = r.kept ? QStringLiteral("仍用 %1").arg(textOf(r.kept))
                                : QStringLiteral("现在没有快捷键");
    return QStringLiteral("“%1”的快捷键 %2 已用于%3，%4。")
        .arg(caption, textOf(r.value), quoted.join(u'、'), kept);
}

} // namespace quantor::shortcutkeys
