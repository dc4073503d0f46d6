#pragma once

#include <QByteArrayView>
#include <QString>

namespace quantor {

// The text of a file a person may have saved in either encoding: UTF-8 when
// it begins with the byte-order mark (dropped; a mark after it is kept) or
// is valid UTF-8 holding non-ASCII text, which GBK text practically never
// is; GBK otherwise.
QString decodeUtf8OrGbk(QByteArrayView bytes);

} // namespace quantor
