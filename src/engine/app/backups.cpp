#include "engine/app/backups.h"

#include "engine/app/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quantor {

QString Backups::folder() { return ProgramFolder::dataFile(QStringLiteral("备份工程")); }

QString Backups::copyPath(const QString& documentPath, int generation) {
    return QDir(folder()).filePath(QStringLiteral("(备份%1)").arg(generation) +
                                   QFileInfo(documentPath).fileName());
}

bool Backups::rotate(const QString& documentPath) {
    QDir().mkpath(folder());
    const QString b1 = copyPath(documentPath, 1);
    const QString b2 = copyPath(documentPath, 2);
    // The new copy is made whole before either old copy goes, so that a
    // full disk costs no backup.
    const QString fresh = b2 + QStringLiteral(".new");
    QFile::remove(fresh);
    if (!QFile::copy(documentPath, fresh)) {
        QFile::remove(fresh);
        return false;
    }
    if (QFile::exists(b2)) {
        QFile::remove(b1);
        QFile::rename(b2, b1);
    }
    return QFile::rename(fresh, b2);
}

} // namespace quantor
