#pragma once

#include <QString>

// A file of the source tree, wherever the tests run from: the build sets
// QUANTOR_SOURCE_DIR to the repository root.
inline QString sourceFile(const char* relative) {
    return QStringLiteral(QUANTOR_SOURCE_DIR "/") + QString::fromUtf8(relative);
}
