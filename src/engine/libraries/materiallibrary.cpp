/*
 * Turns the main-material tree into XML bytes and back, and loads and saves it as a file. write
 * recurses through writeNodes, and read recurses through readNodes, which counts the depth so that
 * over-deep files are refused. load and save wrap these with file checks and messages, and save
 * hands read to librasave as a check on the bytes it is about to store.
 */
#include "engine/libraries/materiallibrary.h"

#include "engine/libraries/librarytexts.h"
#include "engine/libraries/libraryxml.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace quantor::materiallibrary {

namespace {

void writeNodes(QXmlStreamWriter& w, const std::vector<MaterialNode>& nodes) {
    for (const MaterialNode& n : nodes) {
        w.writeStartElement(QStringLiteral("Node"));
        w.writeAttribute(QStringLiteral("Name"), n.name);
        w.writeAttribute(QStringLiteral("Unit"), n.unit);
        writeNodes(w, n.children);
        w.writeEndElement();
    }
}

// Reads the children of the current element, to its end tag.
void readNodes(QXmlStreamReader& r, std::vector<MaterialNode>& out, int depth) {
    // readNextStartElement returns false at this element's end tag, so each recursive call
    // consumes exactly its own subtree and the caller resumes with the next sibling.
    while (r.readNextStartElement()) {
        // The check comes after a child's start tag is read, so a node at depth MaxDepth raises
        // the error. After raiseError every further read fails, which ends the loops of all outer
        // levels.
        if (depth >= MaxDepth) {
            r.raiseError(QStringLiteral("节点层次超过 %1 层").arg(MaxDepth));
            return;
        }
        MaterialNode node;
        for (const QXmlStreamAttribute& a : r.attributes()) {
            if (a.name().compare(u"Name", Qt::CaseInsensitive) == 0)
                node.name = a.value().toString();
            else if (a.name().compare(u"Unit", Qt::CaseInsensitive) == 0)
                node.unit = a.value().toString();
        }
        // Children are read before the node is pushed, so `out` only ever receives complete nodes.
        readNodes(r, node.children, depth + 1);
        out.push_back(std::move(node));
    }
}

} // namespace

QByteArray write(const std::vector<MaterialNode>& roots) {
    // The body goes to a QString and is encoded as UTF-8 separately, so the writer adds no
    // declaration of its own and the hand-written one stays.
    QByteArray bytes("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"GB2312\"?>");
    QString body;
    QXmlStreamWriter w(&body);
    w.writeStartElement(QStringLiteral("GJKPrject"));
    writeNodes(w, roots);
    w.writeEndElement();
    return bytes + body.toUtf8();
}

bool read(const QByteArray& bytes, std::vector<MaterialNode>& roots, QString* reason) {
    roots.clear();
    QXmlStreamReader r;
    setLibraryXml(r, bytes);
    if (r.readNextStartElement()) {
        // The root name is compared with its exact case, unlike the node attributes.
        if (r.name() != u"GJKPrject") {
            if (reason)
                *reason = QStringLiteral("根元素是“%1”，不是主材库的“GJKPrject”").arg(r.name());
            return false;
        }
        readNodes(r, roots, 0);
    }
    // Reading on to the end catches malformed content after the tree as well.
    while (!r.atEnd() && !r.hasError())
        r.readNext();
    if (r.hasError()) {
        roots.clear();
        if (reason)
            *reason = QStringLiteral("第 %1 行：%2").arg(r.lineNumber()).arg(r.errorString());
        return false;
    }
    return true;
}

LoadResult load(const QString& path, std::vector<MaterialNode>& roots, QString* error) {
    roots.clear();
    if (!QFileInfo(path).isFile())
        return LoadResult::Missing;
    QFile file(path);
    QString reason;
    if (!file.open(QIODevice::ReadOnly))
        reason = file.errorString();
    else if (read(file.readAll(), roots, &reason))
        return LoadResult::Loaded;
    // An open failure and a parse failure both reach here with `reason` set, and both are reported
    // through the same message.
    if (error)
        *error = librarytexts::materialLibraryNotReadable(path, reason);
    return LoadResult::NotReadable;
}

librarysave::Result save(const QString& path, const std::vector<MaterialNode>& roots, Messages& messages,
                         QString* error) {
    // The lambda passes on only read's result; the parsed tree left in `probe` is not used.
    std::vector<MaterialNode> probe;
    return librarysave::save(
        path, write(roots), [&probe](const QByteArray& bytes) { return read(bytes, probe); },
        QStringLiteral("主材库文件"), messages, error);
}

} // namespace quantor::materiallibrary
