#pragma once

#include "gui/app/commands.h"

#include <QKeySequence>
#include <QList>
#include <QString>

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

} // namespace shortcutkeys
} // namespace quantor
