/*
 * Chooses how a library file's bytes reach a QXmlStreamReader. The byte-order mark at the start
 * and the declared encoding together decide among three paths: passing the raw bytes through,
 * decoding them as UTF-8, or decoding them through fromGbk.
 */
#include "engine/libraries/libraryxml.h"

#include "engine/fileformat/gbk.h"

#include <QXmlStreamReader>

namespace quantor {

namespace {

// The encoding the declaration names, empty without one.
QString declaredEncoding(const QByteArray& bytes) {
    // Only the declaration is wanted; Latin-1 keeps every byte, and the
    // reader stops at the first token.
    const qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    QXmlStreamReader reader(QString::fromLatin1(bytes.mid(start, 512)));
    reader.readNext();
    // Any other first token gives the empty result, which counts as no declaration.
    return reader.tokenType() == QXmlStreamReader::StartDocument ? reader.documentEncoding().toString()
                                                                  : QString();
}

// The match is exact and case-sensitive, so a file without the mark that declares "utf-8" is
// decoded as GBK.
bool declaresUtf8(const QByteArray& bytes) { return declaredEncoding(bytes) == u"UTF-8"; }

} // namespace

QString decodeLibraryXml(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (declaresUtf8(bytes))
        return QString::fromUtf8(bytes);
    return fromGbk(bytes);
}

void setLibraryXml(QXmlStreamReader& reader, const QByteArray& bytes) {
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    const QString declared = declaredEncoding(bytes);
    // With the mark, the bytes go straight to the reader only when the declaration is absent or
    // names UTF-8 in any case, because the reader would otherwise follow the declared name. A mark
    // under "GB2312" is decoded to text first.
    if ((bom && (declared.isEmpty() || declared.compare(u"UTF-8", Qt::CaseInsensitive) == 0))
        || (!bom && declared == u"UTF-8"))
        reader.addData(bytes);
    else
        reader.addData(decodeLibraryXml(bytes));
}

bool isElement(const QXmlStreamReader& reader, QStringView name) {
    return reader.name().compare(name, Qt::CaseInsensitive) == 0;
}

} // namespace quantor
