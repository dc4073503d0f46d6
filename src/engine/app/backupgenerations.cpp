/*
 * Keeps timestamped copies of a saved document in the backup folder, named from the document's
 * base name, a millisecond stamp in brackets, and its suffix. keep copies the document under a
 * stamp no file uses yet, then prunes. prune relies on list, which parses the stamps back out of
 * matching file names and sorts them newest first, so a generation's index is its rank from the
 * newest. restore writes a chosen generation's bytes over a target atomically.
 */
#include "engine/app/backupgenerations.h"

#include "engine/app/backups.h"
#include "engine/fileformat/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace quantor {

namespace {

// Every field is zero-padded, so each stamp is exactly as long as this format string (19
// characters), which list uses to check names.
const QString StampFormat = QStringLiteral("yyyyMMdd-HHmmss-zzz");

// "N(" and ").AZD" around the stamp, for a document named "N.AZD".
std::pair<QString, QString> nameAround(const QString& documentPath) {
    // For ".../roads.v2.AZD" this gives "roads.v2(" and ").AZD"; a file without a suffix gets just
    // ")".
    const QFileInfo info(documentPath);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    return {info.completeBaseName() + u'(', u')' + suffix};
}

} // namespace

QString BackupGenerations::path(const QString& documentPath, const QDateTime& saved) {
    const auto [before, after] = nameAround(documentPath);
    return QDir(Backups::folder()).filePath(before + saved.toString(StampFormat) + after);
}

bool BackupGenerations::keep(const QString& documentPath, const BackupLimits& limits,
                             const QDateTime& now) {
    // With no generations allowed, nothing is copied and the call counts as success.
    if (limits.generations <= 0)
        return true;
    QDir().mkpath(Backups::folder());
    // Two saves in one millisecond keep both.
    QDateTime at = now;
    // For example, when a copy stamped -250 already exists, the new one is stamped -251.
    while (QFileInfo::exists(path(documentPath, at)))
        at = at.addMSecs(1);
    const bool copied = replaceFileAtomically(path(documentPath, at), copyOfFile(documentPath));
    // Pruning measures age from `now`, not from the possibly shifted stamp, and it runs even when
    // the copy failed.
    prune(documentPath, limits, now);
    return copied;
}

std::vector<BackupGeneration> BackupGenerations::list(const QString& documentPath) {
    const auto [before, after] = nameAround(documentPath);
    const qsizetype stampLength = StampFormat.size();
    std::vector<BackupGeneration> out;
    const QDir folder(Backups::folder());
    const QFileInfoList files = folder.entryInfoList(
        {QString(before).replace(u'[', QStringLiteral("[[]")) + u'*' + after}, QDir::Files);
    for (const QFileInfo& f : files) {
        const QString name = f.fileName();
        // The pattern also takes "N(1)(stamp).AZD" for "N.AZD": the stamp
        // must fill the brackets exactly.
        if (name.size() != before.size() + stampLength + after.size() || !name.startsWith(before) ||
            !name.endsWith(after))
            continue;
        const QDateTime saved =
            QDateTime::fromString(name.mid(before.size(), stampLength), StampFormat);
        // Names whose bracketed text does not parse as a stamp are skipped.
        if (saved.isValid())
            out.push_back({f.filePath(), saved, f.size()});
    }
    std::sort(out.begin(), out.end(), [](const BackupGeneration& a, const BackupGeneration& b) {
        return a.saved > b.saved;
    });
    return out;
}

int BackupGenerations::prune(const QString& documentPath, const BackupLimits& limits,
                             const QDateTime& now) {
    const std::vector<BackupGeneration> all = list(documentPath);
    const QDateTime oldest = now.addDays(-limits.days);
    int removed = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        // Index i is the rank from the newest, so with generations 20 the 21st and later are
        // removed; a negative limit counts as 0, which removes every one.
        const bool tooMany = int(i) >= std::max(limits.generations, 0);
        // A days value of 0 or less turns the age test off; with days 30, anything saved earlier
        // than now minus 30 days goes.
        const bool tooOld = limits.days > 0 && all[i].saved < oldest;
        // Only removals that succeed are counted.
        if ((tooMany || tooOld) && QFile::remove(all[i].path))
            ++removed;
    }
    return removed;
}

bool BackupGenerations::restore(const BackupGeneration& generation, const QString& target,
                                QString* error) {
    return replaceFileAtomically(target, copyOfFile(generation.path), error);
}

} // namespace quantor
