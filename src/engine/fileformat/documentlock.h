#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace quantor {

// Who holds a document's lock: shown to the user who opens it a second time.
struct LockHolder {
    QString user;
    QString host;
    qint64 process = 0;
};

// Keeps two running copies of the program from editing one document: a lock
// file beside the document (".NAME.lock") names the process that holds it.
// A lock whose process is gone (a crash) is taken over silently. Owned by
// the document window; released when destroyed. A folder where no lock can
// be made (read-only media) leaves the document unlocked: nothing could be
// saved there anyway.
class DocumentLock {
public:
    enum class State { Locked, HeldByOther, Unlockable };

    explicit DocumentLock(const QString& documentPath);
    ~DocumentLock();
    DocumentLock(const DocumentLock&) = delete;
    DocumentLock& operator=(const DocumentLock&) = delete;

    static QString lockPath(const QString& documentPath);

    // Takes the lock unless a live process holds it.
    State acquire();
    // Filled when acquire() answered HeldByOther.
    const LockHolder& holder() const { return m_holder; }
    bool isLocked() const;

private:
    std::unique_ptr<QLockFile> m_file;
    QString m_path;
    LockHolder m_holder;
};

} // namespace quantor
