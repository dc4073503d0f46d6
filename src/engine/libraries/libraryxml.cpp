#include "engine/libraries/libraryxml.h"

#include "engine/fileformat/gbk.h"

#include <QXmlStreamReader>

namespace quantor {

namespace {

bool declaresUtf8(const QByteArray& bytes) {
    // Only the declaration is wanted; Latin-1 keeps every byte, and the
    // reader stops at the first token.
    QXmlStreamReader reader(QString::fromLatin1(bytes.left(512)));
    reader.readNext();
    return reader.tokenType() == QXmlStreamReader::StartDocument
           && reader.documentEncoding() == u"UTF-8";
}

} // namespace

QString decodeLibraryXml(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (declaresUtf8(bytes))
        return QString::fromUtf8(bytes);
    return fromGbk(bytes);
}

bool isElement(const QXmlStreamReader& reader, QStringView name) {
    return reader.name().compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace quantor
