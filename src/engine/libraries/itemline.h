#pragma once

#include <QString>
#include <QStringView>

namespace quantor {

// A quota code, an item name and a unit: what applying an item writes into
// a row. Its text form, the item line, joins the three with backslashes
// (code\name\unit); it has no escape, so splitting the text of a name that
// holds a backslash shifts the pieces. Items taken from a loaded library are
// applied from their fields and keep such names whole.
struct ItemLine {
    QString code;
    QString name;
    QString unit;

    QString text() const { return code + u'\\' + name + u'\\' + unit; }
    // Splits at every backslash: the first piece is the code, the second the
    // name, the third the unit; missing pieces are empty, further ones dropped.
    static ItemLine split(QStringView text);

    bool operator==(const ItemLine&) const = default;
};

} // namespace quantor
