#include "engine/fileformat/wholefile.h"

#include <QFile>

namespace quantor {

bool readWholeFile(QFile& file, QByteArray& bytes) {
    if (file.isSequential()) {
        bytes = file.readAll();
        return file.error() == QFileDevice::NoError;
    }
    bytes = QByteArray(qMax<qint64>(0, file.size() - file.pos()), Qt::Uninitialized);
    qint64 got = 0;
    while (got < bytes.size()) {
        const qint64 n = file.read(bytes.data() + got, bytes.size() - got);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    // A file that grew while it was read gives the rest as well.
    if (!file.atEnd())
        bytes += file.readAll();
    return file.error() == QFileDevice::NoError;
}

} // namespace quantor
