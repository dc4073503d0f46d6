#pragma once

#include <QString>

namespace quantor {

// The shared-string table of one sheet stream, as the records that store a
// text by index see it.
class IZcShareStrList {
public:
    virtual ~IZcShareStrList() = default;
    // The index of `text`, appending it when no equal text (compared code
    // unit by code unit) is present.
    virtual quint32 findOrAdd(const QString& text) = 0;
    // The text at `index`, or the empty text outside the table.
    virtual QString get(quint32 index) const = 0;
};

} // namespace quantor
