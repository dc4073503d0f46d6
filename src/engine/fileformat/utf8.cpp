/*
 * Decodes UTF-8 with one stateless decoder per thread, keeping a leading byte-order mark as a
 * U+FEFF character.
 */
#include "engine/fileformat/utf8.h"

#include <QStringDecoder>

namespace quantor {

QString fromUtf8KeepingMarks(QByteArrayView bytes) {
    thread_local QStringDecoder decoder(QStringDecoder::Utf8,
                                        QStringDecoder::Flag::Stateless |
                                            QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

} // namespace quantor
