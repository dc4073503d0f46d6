#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

namespace quantor {

// How many dated generations of a document are kept, and for how long.
// 0 generations keeps none; 0 days keeps them whatever their age.
struct BackupLimits {
    int generations = 20;
    int days = 30;
};

// One dated copy of a saved document.
struct BackupGeneration {
    QString path;
    QDateTime saved; // local time, from the file's name
    qint64 size = 0;
};

// The dated generations of every saved document, kept in "备份工程" beside
// the two rotating copies (Backups): "N(20250102-153000-250).AZD" is the
// document named N as saved at that moment. Documents with the same file
// name in different folders share their generations, as they share the
// copies. A generation never stops a save: a failed copy returns false and
// leaves the others as they were.
class BackupGenerations {
public:
    static QString path(const QString& documentPath, const QDateTime& saved);
    // Copies the document just saved at `documentPath` as a generation of
    // `now`, then prunes its generations to `limits`.
    static bool keep(const QString& documentPath, const BackupLimits& limits,
                     const QDateTime& now = QDateTime::currentDateTime());
    // The document's generations, newest first.
    static std::vector<BackupGeneration> list(const QString& documentPath);
    // Removes the generations past the newest `limits.generations` and
    // those older than `limits.days` before `now`; returns how many went.
    static int prune(const QString& documentPath, const BackupLimits& limits, const QDateTime& now);
    // Writes the generation's bytes as `target` (whole, atomically); false
    // with `error` set when that fails. Whether `target` may be replaced is
    // the caller's question to ask.
    static bool restore(const BackupGeneration& generation, const QString& target,
                        QString* error = nullptr);
};

} // namespace quantor
