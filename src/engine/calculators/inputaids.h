#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace quantor {

class Sheet;

// The tables and rules behind the formula input aids: the 符号 toolbar, the
// formula keypad, the symbol window and the heading drop-down. No display.
namespace inputaids {

struct SymbolButton {
    QString caption;
    QString inserts;
    bool pair = false;
};

// The 符号 toolbar's buttons in order.
QList<SymbolButton> toolbarButtons();

struct KeypadKey {
    enum Action { Insert, Backspace, Left, Right, Enter };
    QString caption;
    QString hint;
    Action action = Insert;
    QString inserts; // for Insert
};

// The keypad's 24 keys in order.
QList<KeypadKey> keypadKeys();

// The symbol grid, row by row: 13 rows of 17 entries, the last three empty.
inline constexpr int SymbolColumns = 17;
inline constexpr int SymbolRows = 13;
QStringList symbolTable(); // 221 cells

struct SpecialSymbol {
    QString name;
    QString symbol;
};
QList<SpecialSymbol> specialSymbols();

// The keypad's own insertion: `text` at the caret, nothing replaced; the new
// caret stands right after the inserted text.
struct KeypadInsertion {
    QString text;
    int caret = 0;
};
KeypadInsertion keypadInsert(const QString& editorText, int caret, const QString& text);

// The heading drop-down: the chapter and section rows ("*", "**") with a
// non-empty item name, in sheet order. A name that occurs more than once (a
// 给水支管 on every floor) is told apart by the row's location, else by its
// chapter's name: "一层 给水支管".
struct Heading {
    QString text;
    int row = -1;
    bool operator==(const Heading&) const = default;
};
QList<Heading> headings(const Sheet& detail);

} // namespace inputaids

} // namespace quantor
