#pragma once

#include <QByteArrayView>
#include <QString>

namespace quantor {

// UTF-8 bytes as text, a leading byte-order mark included: QString::fromUtf8
// drops one, which in a text of a file (after the file's own mark, or at the
// start of a field) would lose a character at every save.
QString fromUtf8KeepingMarks(QByteArrayView bytes);

} // namespace quantor
