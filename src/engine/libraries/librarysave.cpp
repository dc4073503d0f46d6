/*
 * Saves a library file after checking the file already there. If it cannot be opened, gives a read
 * error, or fails the caller's readsWhole test, the user is asked first. On Yes, its old bytes go
 * to a timestamped copy named by keptPath before the new bytes replace it. Both writes go through
 * replaceFileAtomically.
 */
#include "engine/libraries/librarysave.h"

#include "engine/app/messages.h"
#include "engine/fileformat/atomicfile.h"
#include "engine/libraries/librarytexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quantor::librarysave {

QString keptPath(const QString& path, const QDateTime& when) {
    const QFileInfo file(path);
    const QString stamp = when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // A path without a suffix gets no trailing dot.
    const QString suffix = file.suffix().isEmpty() ? QString() : u'.' + file.suffix();
    // completeBaseName keeps every dot but the last, so "lib.v1.ZCK" gives "lib.v1.已损坏-…ZCK".
    const QString base = file.completeBaseName() + QStringLiteral(".已损坏-") + stamp;
    QString kept = file.dir().filePath(base + suffix);
    // A dangling symbolic link counts as taken; exists() follows links and would report it free.
    for (int n = 2; QFileInfo::exists(kept) || QFileInfo(kept).isSymLink(); ++n)
        kept = file.dir().filePath(base + u'-' + QString::number(n) + suffix);
    return kept;
}

Result save(const QString& path, const QByteArray& bytes,
            const std::function<bool(const QByteArray&)>& readsWhole, const QString& what,
            Messages& messages, QString* error) {
    QString reason;
    QFile there(path);
    if (there.exists()) {
        const bool opened = there.open(QIODevice::ReadOnly);
        const QByteArray old = opened ? there.readAll() : QByteArray();
        // The damaged cases: the file cannot be opened, the read failed, or the caller's parser
        // refuses the bytes.
        if (!opened || there.error() != QFileDevice::NoError || !readsWhole(old)) {
            const QString kept = keptPath(path, QDateTime::currentDateTime());
            const QString question = librarytexts::replaceDamagedQuestion(
                what, QDir::toNativeSeparators(path), QFileInfo(kept).fileName());
            if (messages.question(question, Messages::YesNo, Messages::Warning) != Messages::Yes)
                return Result::Declined;
            // The copy from the bytes just read: an unreadable file cannot be kept.
            if (!opened)
                reason = there.errorString();
            if (!opened || !replaceFileAtomically(kept, old, &reason)) {
                if (error)
                    *error = librarytexts::cannotKeepDamaged(QDir::toNativeSeparators(path), reason);
                return Result::Failed;
            }
        }
    }
    // Reached when the file is missing, when it reads whole, or when its damaged copy is already
    // on disk.
    if (replaceFileAtomically(path, bytes, &reason))
        return Result::Saved;
    if (error)
        *error = librarytexts::cannotSave(path, reason);
    return Result::Failed;
}

} // namespace quantor::librarysave
