/*
 * Loads a quota library's XML into a chapter table and an item table, and builds lookups over
 * them. read walks the root's children: the first Config supplies the chapter table from its first
 * Chapter element, and the first DeList supplies the items. Each Index entry in either table is
 * read through readValues. After a successful read, index fills the title, id, code, section and
 * search lookups that the query methods rely on. A failed read resets the object, so queries see
 * either a whole library or an empty one. chapterTree links chapters by parent id.
 */
#include "engine/libraries/quotalibrary.h"

#include "engine/libraries/librarytexts.h"
#include "engine/libraries/libraryxml.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace quantor {

namespace {

// Reads the direct children of the current element whose names are in
// `names` into `values` (the first of each name wins); other children are
// skipped. Ends on the element's end tag.
template <int N>
void readValues(QXmlStreamReader& r, const QStringView (&names)[N], QString* (&&values)[N]) {
    // `seen` makes a repeated field keep its first value; later copies are skipped like unknown
    // children.
    bool seen[N] = {};
    while (r.readNextStartElement()) {
        int k = 0;
        // k ends at N when the child's name, compared case-insensitively, is none of the wanted
        // fields.
        while (k < N && !isElement(r, names[k]))
            ++k;
        // IncludeChildElements gathers the text of nested markup too, so a field with child
        // elements still yields its text and leaves the reader on the field's end tag.
        if (k < N && !seen[k]) {
            seen[k] = true;
            *values[k] = r.readElementText(QXmlStreamReader::IncludeChildElements);
        } else {
            r.skipCurrentElement();
        }
    }
}

} // namespace

// The object is reset before anything else, so a missing or unreadable file leaves an empty
// library.
QuotaLibrary::LoadResult QuotaLibrary::load(const QString& path, QString* error) {
    *this = QuotaLibrary();
    QFile file(path);
    if (!QFileInfo(path).isFile())
        return LoadResult::Missing;
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = librarytexts::libraryNotReadable(path, 0, file.errorString());
        return LoadResult::NotReadable;
    }
    QString reason;
    qint64 line = 0;
    if (!read(file.readAll(), &reason, &line)) {
        if (error)
            *error = librarytexts::libraryNotReadable(path, line, reason);
        return LoadResult::NotReadable;
    }
    return LoadResult::Loaded;
}

bool QuotaLibrary::read(const QByteArray& bytes, QString* reason, qint64* line) {
    *this = QuotaLibrary();
    QXmlStreamReader r;
    setLibraryXml(r, bytes);
    static constexpr QStringView chapterFields[] = {u"ID", u"PID", u"Name"};
    static constexpr QStringView itemFields[] = {u"SectionID", u"debh", u"Name", u"Units", u"Price"};

    bool configSeen = false;
    if (r.readNextStartElement()) { // the root, whatever its name
        // Only direct children of the root are considered. Anything other than the first Config
        // and the first DeList is skipped whole.
        while (r.readNextStartElement()) {
            if (!configSeen && isElement(r, u"Config")) {
                configSeen = true;
                // The chapter table is the first "Chapter" anywhere below
                // "Config", depth first.
                int depth = 0;
                // `depth` counts the open elements inside Config other than the chapter table, and
                // an end tag met at depth 0 is Config's own. The chapter table's inner loop
                // consumes its own end tag, so it never changes `depth`.
                while (!r.atEnd()) {
                    r.readNext();
                    if (r.isStartElement()) {
                        // A later Chapter counts as an ordinary element, and its Index children
                        // are not read.
                        if (!m_hasChapterTable && isElement(r, u"Chapter")) {
                            m_hasChapterTable = true;
                            while (r.readNextStartElement()) {
                                if (!isElement(r, u"Index")) {
                                    r.skipCurrentElement();
                                    continue;
                                }
                                QuotaChapter c;
                                readValues(r, chapterFields, {&c.id, &c.parentId, &c.name});
                                m_chapters.push_back(std::move(c));
                            }
                        } else {
                            ++depth;
                        }
                    } else if (r.isEndElement()) {
                        // Because of the post-decrement, the test sees the depth from before this
                        // end tag closed its element.
                        if (depth-- == 0)
                            break;
                    }
                }
            } else if (!m_hasItemTable && isElement(r, u"DeList")) {
                // An empty DeList still counts as an item table, so search and
                // itemsOfChapterTitled give empty lists rather than nothing.
                m_hasItemTable = true;
                while (r.readNextStartElement()) {
                    if (!isElement(r, u"Index")) {
                        r.skipCurrentElement();
                        continue;
                    }
                    QuotaItem item;
                    readValues(r, itemFields,
                               {&item.sectionId, &item.line.code, &item.line.name, &item.line.unit, &item.price});
                    m_items.push_back(std::move(item));
                }
            } else {
                r.skipCurrentElement();
            }
        }
    }
    // The rest of the file must be well-formed too.
    while (!r.atEnd() && !r.hasError())
        r.readNext();
    // Any error, even one after both tables, discards everything that was read.
    if (r.hasError()) {
        if (reason)
            *reason = r.errorString();
        if (line)
            *line = r.lineNumber();
        *this = QuotaLibrary();
        return false;
    }
    // index runs only after a successful read, on the empty maps left by the reset.
    index();
    return true;
}

void QuotaLibrary::index() {
    // In the title map and the id map the first chapter wins, so later duplicates cannot be
    // reached by title or by id.
    m_chapterByTitle.reserve(qsizetype(m_chapters.size()));
    for (int i = 0; i < int(m_chapters.size()); ++i)
        if (!m_chapterByTitle.contains(m_chapters[size_t(i)].name))
            m_chapterByTitle.insert(m_chapters[size_t(i)].name, i);
    for (int i = 0; i < int(m_chapters.size()); ++i)
        if (!m_chapterById.contains(m_chapters[size_t(i)].id))
            m_chapterById.insert(m_chapters[size_t(i)].id, i);
    m_itemByCode.reserve(qsizetype(m_items.size()));
    m_search.reserve(int(m_items.size()));
    for (int i = 0; i < int(m_items.size()); ++i) {
        const QuotaItem& item = m_items[size_t(i)];
        // Item indices per section id, in file order.
        m_itemsBySection[item.sectionId].append(i);
        // insert replaces an existing entry, so for a repeated code the last item wins, unlike the
        // chapter maps.
        m_itemByCode.insert(item.line.code, i);
        m_search.add(item.line.code, item.line.name);
    }
}

ChapterTree QuotaLibrary::chapterTree() const {
    ChapterTree tree;
    tree.nodes.reserve(m_chapters.size());
    // Keys are matched without regard to case; a parent must come first.
    QHash<QString, int> nodeByKey;
    // Chapters are taken in file order, so a chapter listed before its parent, or under an unknown
    // parent id, is left out of the tree along with its own children.
    for (int i = 0; i < int(m_chapters.size()); ++i) {
        const QuotaChapter& c = m_chapters[size_t(i)];
        int parent = -1;
        // Only a parent id of exactly "0" marks a top-level chapter.
        if (c.parentId != u"0") {
            const auto it = nodeByKey.constFind(c.parentId.toCaseFolded());
            if (it == nodeByKey.cend())
                continue;
            parent = *it;
        }
        const int node = int(tree.nodes.size());
        tree.nodes.push_back({i, parent, {}});
        if (parent < 0)
            tree.roots.append(node);
        else
            tree.nodes[size_t(parent)].children.append(node);
        // A repeated id, once case-folded, points later children at the latest chapter with that
        // id.
        nodeByKey.insert(c.id.toCaseFolded(), node);
    }
    return tree;
}

std::optional<QList<int>> QuotaLibrary::openChapter(const ChapterTree& tree, int node) const {
    // Only leaf nodes open; a chapter with children gives nothing.
    if (node < 0 || node >= int(tree.nodes.size()) || !tree.nodes[size_t(node)].children.isEmpty())
        return std::nullopt;
    // The leaf is resolved by its title, so two chapters sharing a title both show the items of
    // the first chapter with that title.
    return itemsOfChapterTitled(m_chapters[size_t(tree.nodes[size_t(node)].chapter)].name);
}

std::optional<QList<int>> QuotaLibrary::itemsOfChapterTitled(const QString& title) const {
    const auto it = m_chapterByTitle.constFind(title);
    if (it == m_chapterByTitle.cend())
        return std::nullopt;
    const QString& id = m_chapters[size_t(*it)].id;
    // A chapter whose id has no items gives an empty list.
    if (id.isEmpty() || !m_hasItemTable)
        return std::nullopt;
    return m_itemsBySection.value(id);
}

const QuotaItem* QuotaLibrary::findCode(const QString& code) const {
    const auto it = m_itemByCode.constFind(code);
    return it == m_itemByCode.cend() ? nullptr : &m_items[size_t(*it)];
}

std::optional<QList<int>> QuotaLibrary::search(const QString& keyword) const {
    if (!m_hasItemTable)
        return std::nullopt;
    QList<int> hits;
    // Hits keep the order in which m_search returns them; only their item indices are kept.
    for (const NameHit& hit : m_search.search(keyword))
        hits.append(hit.index);
    return hits;
}

const QuotaChapter* QuotaLibrary::chapterOf(const QuotaItem& item) const {
    // The lookup is by exact chapter id, unlike chapterTree's case-folded matching, and the first
    // chapter with the id wins.
    const auto it = m_chapterById.constFind(item.sectionId);
    return it == m_chapterById.cend() ? nullptr : &m_chapters[size_t(*it)];
}

std::optional<QString> searchKeyword(const QString& entered) {
    // Blank or all-whitespace input gives nothing. Otherwise only the line breaks are removed;
    // other spaces and a lone carriage return stay.
    if (entered.trimmed().isEmpty())
        return std::nullopt;
    QString keyword = entered;
    // Lines typed into the input dialog are joined without a break.
    keyword.remove(QStringLiteral("\r\n"));
    keyword.remove(u'\n');
    return keyword;
}

QString searchHeaderLine(const QString& keyword) {
    return QStringLiteral("\\查找关键词【") + keyword + QStringLiteral("】对应的定额\\");
}

} // namespace quantor
