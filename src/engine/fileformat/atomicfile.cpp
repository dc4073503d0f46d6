/*
 * Replaces a file by writing a temporary file in the same directory and renaming it over the
 * target, with a POSIX path that syncs the data and the directory and a QSaveFile path elsewhere.
 * copyOfFile and the byte overload build FileWriter callbacks, which the replacement calls once
 * with the open temporary file; a false answer, or a failed flush, sync, close or rename, removes
 * the temporary file.
 */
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
    // Failures to open or sync are ignored, because the rename has already happened.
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
    // canonicalFilePath resolves the whole chain of links; an empty result leaves the given path
    // as the target.
    const QString resolved = given.isSymLink() ? given.canonicalFilePath() : QString();
    const QFileInfo target(resolved.isEmpty() ? path : resolved);
    const QString dir = target.absolutePath();
    QFile tmp;
    for (int attempt = 0;; ++attempt) {
        // The temporary file sits beside the target so the rename stays within one file system,
        // and NewOnly refuses a name that is already taken.
        tmp.setFileName(QDir(dir).filePath(
            QStringLiteral(".%1.%2.tmp")
                .arg(target.fileName(),
                     QString::number(QRandomGenerator::global()->generate(), 16))));
        if (tmp.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            break;
        // Only a name collision is retried, with up to 21 names; any other open failure is
        // returned at once.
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
    // The data reaches the disk before the rename, so after a crash the target cannot be a file
    // whose contents were still only in memory.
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
    // commit renames the written file over the target; a failed open skips write, and a failed
    // step leaves the target as it was.
    if (f.open(QIODevice::WriteOnly) && write(f, &reason) && f.commit())
        return true;
    if (error)
        *error = reason.isEmpty() ? f.errorString() : reason;
    return false;
}

#endif

FileWriter copyOfFile(const QString& source) {
    return [source](QIODevice& target, QString* reason) {
        QFile in(source);
        if (!in.open(QIODevice::ReadOnly)) {
            if (reason)
                *reason = in.errorString();
            return false;
        }
#if defined(Q_OS_LINUX)
        // Nothing is buffered yet in a file opened for this copy: its
        // descriptor may be written to directly.
        auto* file = qobject_cast<QFile*>(&target);
        // Only a QFile at offset 0 is used, so that no bytes written through its buffer come
        // before the kernel copy.
        if (file && file->handle() >= 0 && file->pos() == 0) {
            const qint64 size = in.size();
            qint64 copied = 0;
            while (copied < size) {
                const ssize_t n = ::copy_file_range(in.handle(), nullptr, file->handle(), nullptr,
                                                    size_t(size - copied), 0);
                if (n > 0) {
                    copied += n;
                    continue;
                }
                // These errors mean the kernel cannot copy between these files. With nothing
                // copied yet, the buffered loop below takes over; after a partial copy they fail
                // the copy.
                const bool unsupported = n < 0 && (errno == ENOSYS || errno == EXDEV ||
                                                   errno == EINVAL || errno == EOPNOTSUPP);
                if (unsupported && copied == 0)
                    break; // copied through the buffer below
                if (reason)
                    *reason = n < 0 ? systemError(errno)
                                    : QStringLiteral("%1 ended before it was copied").arg(source);
                return false;
            }
            if (copied == size)
                return true;
        }
#endif
        QByteArray chunk(1 << 20, Qt::Uninitialized);
        for (;;) {
            const qint64 n = in.read(chunk.data(), chunk.size());
            if (n < 0) {
                if (reason)
                    *reason = in.errorString();
                return false;
            }
            if (n == 0)
                return true;
            // A short write gives no reason, so the caller reports the device's errorString.
            if (target.write(chunk.constData(), n) != n)
                return false;
        }
    };
}

bool replaceFileAtomically(const QString& path, QByteArrayView data, QString* error) {
    // The lambda captures the view, not the bytes, which is enough because it runs only within
    // this call; a short write answers false with no reason.
    return replaceFileAtomically(
        path, [data](QIODevice& file, QString*) { return file.write(data.data(), data.size()) == data.size(); },
        error);
}

} // namespace quantor
