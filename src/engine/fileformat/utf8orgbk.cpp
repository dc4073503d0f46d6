#include "engine/fileformat/utf8orgbk.h"

#include "engine/fileformat/gbk.h"
#include "engine/fileformat/utf8.h"

#include <QStringDecoder>

namespace quantor {

QString decodeUtf8OrGbk(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) // the file's own mark; one after it is the first text's
        return fromUtf8KeepingMarks(bytes.sliced(3));
    bool ascii = true;
    for (char c : bytes)
        if (uchar(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (!ascii) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
    }
    return fromGbk(bytes);
}

} // namespace quantor
