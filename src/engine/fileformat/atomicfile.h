#pragma once

#include <QByteArrayView>
#include <QString>

namespace quantor {

// Replaces the file at `path` with `data` so that a crash or a full disk at
// any moment leaves either the old file or the new one, never a mixture: the
// data goes into a new temporary file beside the target, is flushed to disk,
// and the temporary file is renamed over the target. An existing target
// keeps its permissions; a symbolic link at `path` stays and its target is
// replaced. On failure the target is untouched, the temporary
// file is removed and `error` (when given) receives the system's reason.
bool replaceFileAtomically(const QString& path, QByteArrayView data, QString* error = nullptr);

} // namespace quantor
