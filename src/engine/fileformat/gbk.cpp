#include "engine/fileformat/gbk.h"

#include <QStringConverter>

namespace quantor {

// Opening the code page's converter costs far more than converting a line,
// and settings, libraries and notes convert many small texts: each thread
// keeps one of each. Stateless, so no call carries anything into the next.
QStringEncoder& gbkEncoder() {
    thread_local QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    return encoder;
}

QStringDecoder& gbkDecoder() {
    thread_local QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    return decoder;
}

QByteArray toGbk(QStringView text) { return gbkEncoder().encode(text); }

QString fromGbk(QByteArrayView bytes) { return gbkDecoder().decode(bytes); }

} // namespace quantor
