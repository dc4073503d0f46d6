#include "engine/libraries/commonitems.h"

#include "engine/fileformat/gbk.h"
#include "engine/fileformat/utf8.h"
#include "engine/fileformat/utf8orgbk.h"
#include "engine/libraries/librarytexts.h"

#include <QFile>
#include <QStringDecoder>

namespace quantor::commonitems {

namespace {

void writeNodes(const std::vector<CommonItem>& nodes, int depth, QString& out) {
    for (const CommonItem& n : nodes) {
        out += QString(depth, u'\t') + n.text + QStringLiteral("\r\n");
        writeNodes(n.children, depth + 1, out);
    }
}

} // namespace

ReadResult read(const QByteArray& bytes) {
    ReadResult result;
    QString text = decodeUtf8OrGbk(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // The open path: the list each level's nodes go into, top level first.
    std::vector<std::vector<CommonItem>*> levels{&result.roots};
    for (int i = 0; i < int(lines.size()); ++i) {
        const QString& line = lines[i];
        int indent = 0;
        while (indent < line.size() && (line[indent] == u'\t' || line[indent] == u' '))
            ++indent;
        int depth = indent;
        const int previous = int(levels.size()) - 2; // level of the node before, -1 at the start
        if (previous < 0)
            depth = 0; // the first line is always a top-level node
        else if (depth > previous + 1 || depth >= MaxDepth) {
            result.errorLine = i + 1;
            result.error = librarytexts::commonItemsFormatError(i + 1, line.trimmed());
            break;
        }
        levels.resize(size_t(depth) + 1);
        levels.back()->push_back({line.mid(indent), {}});
        levels.push_back(&levels.back()->back().children);
    }
    return result;
}

QByteArray write(const std::vector<CommonItem>& roots) {
    QString out;
    writeNodes(roots, 0, out);
    // A few texts come out in GBK as bytes that also read as UTF-8 (or
    // begin with its mark): written so, they would read back as other
    // texts. Such a file is written in UTF-8 with its mark instead.
    const QByteArray gbk = toGbk(out);
    if (decodeUtf8OrGbk(gbk) == fromGbk(gbk))
        return gbk;
    return QByteArrayLiteral("\xEF\xBB\xBF") + out.toUtf8();
}

TreePath addItem(std::vector<CommonItem>& roots, const std::optional<TreePath>& selected, const QString& text) {
    if (selected && selected->size() == 1 && librarytree::nodeAt(roots, *selected))
        return *librarytree::addChild(roots, *selected, CommonItem{text, {}});
    return librarytree::addSibling(roots, selected, CommonItem{text, {}});
}

std::optional<TreePath> drop(std::vector<CommonItem>& roots, const TreePath& dragged, const TreePath& target) {
    if (!librarytree::nodeAt(roots, dragged) || !librarytree::nodeAt(roots, target)
        || librarytree::isSameOrBelow(target, dragged))
        return std::nullopt;
    const TreePath parent = dragged.size() == 1 ? target : target.first(target.size() - 1);
    return librarytree::moveNode(roots, dragged, parent, -1);
}

ReadResult load(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly)) {
        ReadResult r;
        r.errorLine = -1;
        r.error = file.errorString();
        return r;
    }
    return read(file.readAll());
}

librarysave::Result save(const QString& path, const std::vector<CommonItem>& roots, Messages& messages,
                         QString* error) {
    return librarysave::save(
        path, write(roots), [](const QByteArray& bytes) { return read(bytes).ok(); },
        QStringLiteral("常用项文件"), messages, error);
}

} // namespace quantor::commonitems
