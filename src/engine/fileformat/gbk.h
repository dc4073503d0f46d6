#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

class QStringDecoder;
class QStringEncoder;

namespace quantor {

// Files outside the sheets (document container texts, settings, the recent-file
// list) are in the GBK code page. These functions are the only place that
// knows it. Characters GBK cannot hold come out as '?', as any GBK writer does.
QByteArray toGbk(QStringView text);
QString fromGbk(QByteArrayView bytes);

// The calling thread's own stateless converters, for readers and writers
// that convert piece by piece.
QStringEncoder& gbkEncoder();
QStringDecoder& gbkDecoder();

} // namespace quantor
