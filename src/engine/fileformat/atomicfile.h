#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

class QIODevice;

namespace quantor {

// Replaces the file at `path` with `data` so that a crash or a full disk at
// any moment leaves either the old file or the new one, never a mixture: the
// data goes into a new temporary file beside the target, is flushed to disk,
// and the temporary file is renamed over the target. An existing target
// keeps its permissions; a symbolic link at `path` stays and its target is
// replaced. On failure the target is untouched, the temporary
// file is removed and `error` (when given) receives the system's reason.
bool replaceFileAtomically(const QString& path, QByteArrayView data, QString* error = nullptr);

// The same with the data written by `write` into the temporary file as it
// is made, for data too large to hold in memory whole. `write` answers false
// when it could not write it all (the device's errorString(), or its own
// reason through the QString* when given, says why).
using FileWriter = std::function<bool(QIODevice& file, QString* reason)>;
bool replaceFileAtomically(const QString& path, const FileWriter& write, QString* error = nullptr);

// A writer that copies the file at `source` whole: the system copies it
// inside the kernel where it can, else in chunks through a small buffer.
FileWriter copyOfFile(const QString& source);

} // namespace quantor
