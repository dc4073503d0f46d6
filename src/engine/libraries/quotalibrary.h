#pragma once

#include "engine/libraries/itemline.h"
#include "engine/pinyin/namesearch.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace quantor {

struct QuotaChapter {
    QString id;       // compared as text: "01" is not "1"
    QString parentId; // exactly "0" for a top-level chapter
    QString name;
};

struct QuotaItem {
    QString sectionId; // the id of the chapter that holds the item
    ItemLine line;
    QString price; // "Price", as written; libraries of the older program have none
};

// One node of the chapter tree as the selector shows it. Chapters whose
// parent comes later in the file, or is missing, are not in the tree (nor
// anything below them).
struct ChapterNode {
    int chapter = -1; // index into QuotaLibrary::chapters()
    int parent = -1;  // index into ChapterTree::nodes, -1 at the top level
    QList<int> children;
};

struct ChapterTree {
    std::vector<ChapterNode> nodes; // parents before children
    QList<int> roots;
};

// A parsed quota library: the chapter table under "Config" and the item
// table "DeList" of one library XML file, in file order, with the lookups
// applying an item needs. A document window owns at most one and drops it
// when another library is selected. Reading never throws; a file that is
// missing or not well-formed leaves nothing loaded and says why.
class QuotaLibrary {
public:
    enum class LoadResult { Loaded, Missing, NotReadable };

    // `error` (when given) receives the message for NotReadable.
    LoadResult load(const QString& path, QString* error = nullptr);
    // The same from bytes; false when the XML is not well-formed.
    bool read(const QByteArray& bytes, QString* reason = nullptr, qint64* line = nullptr);

    // A "Config" element holding a "Chapter" was found; without it the
    // chapter tree is left as it was.
    bool hasChapterTable() const { return m_hasChapterTable; }
    // A "DeList" element was found; without it chapters and searches list nothing.
    bool hasItemTable() const { return m_hasItemTable; }
    const std::vector<QuotaChapter>& chapters() const { return m_chapters; }
    const std::vector<QuotaItem>& items() const { return m_items; }

    ChapterTree chapterTree() const;

    // The items of a chapter node of the tree, in file order; the chapter is
    // found by title (the first chapter with that exact title). Nothing
    // (the list stays as it was) for a node with sub-chapters, a title whose
    // chapter has no id, or a library without an item table.
    std::optional<QList<int>> openChapter(const ChapterTree& tree, int node) const;
    std::optional<QList<int>> itemsOfChapterTitled(const QString& title) const;

    // The item with exactly this code (the last one if several share it).
    const QuotaItem* findCode(const QString& code) const;

    // The chapter whose id is the item's section id (the first of that id).
    const QuotaChapter* chapterOf(const QuotaItem& item) const;

    // Items found by code, pinyin initials, full pinyin or name text,
    // ranked (NameSearch); nothing without an item table.
    std::optional<QList<int>> search(const QString& keyword) const;
    // The same with how each item matched.
    std::vector<NameHit> searchHits(const QString& keyword) const { return m_search.search(keyword); }

private:
    void index();

    bool m_hasChapterTable = false;
    bool m_hasItemTable = false;
    std::vector<QuotaChapter> m_chapters;
    std::vector<QuotaItem> m_items;
    QHash<QString, int> m_chapterByTitle;      // first chapter of each title
    QHash<QString, QList<int>> m_itemsBySection;
    QHash<QString, int> m_itemByCode;          // last item of each code
    QHash<QString, int> m_chapterById;         // first chapter of each id
    NameSearch m_search;                       // codes and names, with their pinyin
};

// The fuzzy search: the keyword as typed in the input dialog with its line
// breaks removed, nothing when it is blank; and the header line listed above
// the hits.
std::optional<QString> searchKeyword(const QString& entered);
QString searchHeaderLine(const QString& keyword);

} // namespace quantor
