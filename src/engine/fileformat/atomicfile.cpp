#include "engine/fileformat/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#else
#include <QSaveFile>
#endif

namespace quantor {

#ifdef Q_OS_UNIX

namespace {

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

bool setError(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

// Makes a rename in `dir` durable. Some file systems cannot sync a
// directory; the data itself is safe by then either way.
void syncDirectory(const QString& dir) {
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

bool replaceFileAtomically(const QString& path, const FileWriter& write, QString* error) {
    // A link at the path keeps pointing where it did: its target is replaced.
    const QFileInfo given(path);
    const QString resolved = given.isSymLink() ? given.canonicalFilePath() : QString();
    const QFileInfo target(resolved.isEmpty() ? path : resolved);
    const QString dir = target.absolutePath();
    QFile tmp;
    for (int attempt = 0;; ++attempt) {
        tmp.setFileName(QDir(dir).filePath(
            QStringLiteral(".%1.%2.tmp")
                .arg(target.fileName(),
                     QString::number(QRandomGenerator::global()->generate(), 16))));
        if (tmp.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        if (!tmp.exists() || attempt >= 20)
            return setError(error, tmp.errorString());
    }
    const QString tmpPath = tmp.fileName();
    auto abandon = [&](const QString& reason) {
        tmp.close();
        QFile::remove(tmpPath);
        return setError(error, reason);
    };
    QString reason;
    if (!write(tmp, &reason) || !tmp.flush())
        return abandon(reason.isEmpty() ? tmp.errorString() : reason);
    if (::fsync(tmp.handle()) != 0)
        return abandon(systemError(errno));
    if (target.exists())
        tmp.setPermissions(QFile::permissions(target.absoluteFilePath()));
    tmp.close();
    if (tmp.error() != QFileDevice::NoError)
        return abandon(tmp.errorString());
    if (std::rename(QFile::encodeName(tmpPath).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return abandon(systemError(errno));
    syncDirectory(dir);
    return true;
}

#else

bool replaceFileAtomically(const QString& path, const FileWriter& write, QString* error) {
    QSaveFile f(path);
    QString reason;
    if (f.open(QIODevice::WriteOnly) && write(f, &reason) && f.commit())
        return true;
    if (error)
        *error = reason.isEmpty() ? f.errorString() : reason;
    return false;
}

#endif

bool replaceFileAtomically(const QString& path, QByteArrayView data, QString* error) {
    return replaceFileAtomically(
        path, [data](QIODevice& file, QString*) { return file.write(data.data(), data.size()) == data.size(); },
        error);
}

} // namespace quantor
