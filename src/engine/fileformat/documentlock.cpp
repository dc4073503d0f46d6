#include "engine/fileformat/documentlock.h"

#include <QFileInfo>
#include <QLockFile>

namespace quantor {

DocumentLock::DocumentLock(const QString& documentPath)
    : m_file(std::make_unique<QLockFile>(lockPath(documentPath))), m_path(lockPath(documentPath)) {
    // Only a dead process makes a lock stale, never its age: a document may
    // stay open for days.
    m_file->setStaleLockTime(0);
}

DocumentLock::~DocumentLock() = default;

QString DocumentLock::lockPath(const QString& documentPath) {
    const QFileInfo info(documentPath);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".lock");
}

DocumentLock::State DocumentLock::acquire() {
    if (m_file->isLocked() || m_file->tryLock(0))
        return State::Locked;
    if (m_file->error() != QLockFile::LockFailedError)
        return State::Unlockable;
    m_holder = {};
    m_file->getLockInfo(&m_holder.process, &m_holder.host, nullptr);
    m_holder.user = QFileInfo(m_path).owner();
    return State::HeldByOther;
}

bool DocumentLock::isLocked() const { return m_file->isLocked(); }

} // namespace quantor
