#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

namespace quantor {

class Messages;

// Saving a library file the program writes ("主材库.ZCK", "Source.Sys") so
// that a damaged one is never wiped unasked. A holder whose copy came from
// a damaged file holds an empty or partial tree, and saving it would
// replace what could still be rescued by hand. So before the file is
// replaced it is read again: when it is damaged (it cannot be opened, or
// `readsWhole` refuses its bytes) the user is asked through `messages`;
// on Yes the damaged original is first kept beside it under keptPath(),
// and the save goes ahead only once that copy is on disk. A missing file or
// one that reads whole is replaced without a question. Every write is
// atomic: the old file is whole until the new one is.
namespace librarysave {

enum class Result {
    Saved,
    Declined, // the user said No: nothing was written
    Failed,   // `error` says why; the file there is unchanged
};

// `what` names the library in the question ("主材库文件", "常用项文件").
Result save(const QString& path, const QByteArray& bytes,
            const std::function<bool(const QByteArray&)>& readsWhole, const QString& what,
            Messages& messages, QString* error = nullptr);

// Where the damaged original of `path` is kept: beside it, named
// "<name>.已损坏-<yyyyMMdd-HHmmss>.<suffix>" ("主材库.已损坏-20250102-153000.ZCK"),
// with "-2", "-3", … added when that name is taken.
QString keptPath(const QString& path, const QDateTime& when);

} // namespace librarysave
} // namespace quantor
