#pragma once

#include <QIcon>
#include <QImage>

namespace quantor {

// The program's icon, drawn rather than loaded so that no file can be
// missing: windows, the taskbar, the desktop entry and the document type.
QImage programIconImage(int size);
QIcon programIcon();

} // namespace quantor
