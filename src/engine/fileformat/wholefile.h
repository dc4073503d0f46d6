#pragma once

#include <QByteArray>

class QFile;

namespace quantor {

// Reads an open file from its position to its end into `bytes`, sized once
// from the file's size: QIODevice::readAll() grows its buffer in steps and
// can end up holding half as much again as the file. False when the read
// fails (the reason is the file's errorString()).
bool readWholeFile(QFile& file, QByteArray& bytes);

} // namespace quantor
