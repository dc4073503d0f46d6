#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

class QXmlStreamReader;

namespace quantor {

// The text of a library XML file (quota libraries, "主材库.ZCK"). A file
// that begins with the UTF-8 byte-order mark is UTF-8 whatever its
// declaration says; without the mark it is UTF-8 only when its declaration
// names the encoding "UTF-8" exactly, and is otherwise taken in the system
// code page (GBK), as the older program did. The declaration's own encoding
// name is not honoured beyond that (the main-material library declares
// "GB2312" over UTF-8 text).
QString decodeLibraryXml(const QByteArray& bytes);

// A reader over the file by those rules. UTF-8 files whose declaration
// agrees are handed over as bytes, which spares large libraries two
// conversions; the rest is decoded first.
void setLibraryXml(QXmlStreamReader& reader, const QByteArray& bytes);

// Element names in library files are matched without regard to case.
bool isElement(const QXmlStreamReader& reader, QStringView name);

} // namespace quantor
