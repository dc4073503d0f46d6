#pragma once

#include "gui/app/commands.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

namespace quantor {

class ProfileFile;

// The ten commands whose keys the user may change, and the key values of
// the section ShortCut of "Quantor.Config": a key code in the low byte
// (letters and digits as their upper-case character, F1 = 112 …) plus 8192
// for Shift, 16384 for Ctrl and 32768 for Alt; 0 is no key.
namespace shortcutkeys {

struct Entry {
    Cmd command;
    const char16_t* caption; // the dialog's first column
    const char16_t* key;     // the key under ShortCut
    int builtIn;             // the key value the command has at start
};

inline constexpr const char16_t* Section = u"ShortCut";

const QList<Entry>& entries();
// The keys the dialog offers, in order.
QStringList offeredTexts();

// "Shift+", "Ctrl+", "Alt+" then the key name; empty for 0 or a value
// that names no key.
QString textOf(int value);
// Reads a key text in any letter case; 0 when it cannot be read.
int valueOf(const QString& text);
QKeySequence sequenceOf(int value); // empty for 0 or an unknown key
int valueOf(const QKeySequence& sequence);

// The value stored for `entry`: 0 when absent, not a number, or not a key.
int stored(const ProfileFile& file, const Entry& entry);

// The keys no stored value may take, by value, each with the caption of
// what answers to it: the keys of the other commands and the Alt keys of
// the menu bar's `menuTitles` ("文件(&F)" holds Alt+F).
QHash<int, QString> fixedKeys(const QStringList& menuTitles);

// A stored key that was not applied.
struct Refusal {
    int entry = 0;      // its command, as a row of entries()
    int value = 0;      // the stored key
    QStringList others; // what else answers to that key
    int kept = 0;       // the key the command keeps instead
};

struct Assignment {
    QList<int> keys; // the key of each entry, 0 for none
    QList<Refusal> refused;
};

// The keys of the ten commands after the `stored` values (0: none) are put
// over their `current` ones. A stored key that a fixed key already holds,
// or that would leave two of the ten on one key, is refused: Qt treats a
// key two commands answer to as ambiguous and runs neither.
Assignment assign(const QList<int>& current, const QList<int>& stored,
                  const QHash<int, QString>& fixed);
// One line per refusal, naming the command, the key and who holds it.
QString refusalLine(const Refusal& refusal);

} // namespace shortcutkeys
} // namespace quantor
