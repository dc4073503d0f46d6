/*
 * Implements the quota library pane. fillSelector reads the folder's library list into the combo
 * box; selectLibrary loads one entry into m_library and rebuilds the chapter tree from its
 * ChapterTree. Clicking a chapter, or typing in the search box, refills the item list from
 * m_library's items. m_loaded gates openChapter and search, so neither does anything until a load
 * has succeeded. Every item-list line stores its code, name and unit in data roles: a double-click
 * turns them back into an ItemLine for itemActivated, and a drag packs them into a QDataStream
 * that itemFromMimeData unpacks. Each fill is bracketed by progressStarted and progressFinished.
 */
#include "gui/libraries/quotalibrarypane.h"

#include "engine/app/messages.h"
#include "engine/libraries/librarylist.h"
#include "gui/libraries/librarytreeitems.h"

#include <QComboBox>
#include <QDataStream>
#include <QDir>
#include <QLineEdit>
#include <QMimeData>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quantor {

namespace {

// ChapterNodeRole and CodeRole share Qt::UserRole. This does not clash, because the first is used
// only in the chapter tree and the others only in the item list.
constexpr int ChapterNodeRole = Qt::UserRole;
constexpr int CodeRole = Qt::UserRole;
constexpr int NameRole = Qt::UserRole + 1;
constexpr int UnitRole = Qt::UserRole + 2;
// Progress is reported at node positions 0, 256, 512, …; 1000 nodes give four reports.
constexpr int ProgressStride = 256;
// A keystroke lists the best hits only: filling the list with thousands of
// lines would take longer than a frame, and nobody reads that far.
constexpr int SearchBoxHits = 500;

// The item list drags its lines with their fields, so that a name holding
// a backslash arrives whole.
class ItemLineList : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    // Only this one MIME type is offered for drags.
    QStringList mimeTypes() const override { return {QString::fromLatin1(QuotaLibraryPane::MimeType)}; }
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override {
        if (items.isEmpty())
            return nullptr;
        // Only the first selected line is packed into the drag.
        const QTreeWidgetItem* node = items.first();
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Written in the order code, name, unit; itemFromMimeData reads the fields back in that
        // same order.
        out << node->data(0, CodeRole).toString() << node->data(0, NameRole).toString()
            << node->data(0, UnitRole).toString();
        auto* data = new QMimeData;
        data->setData(QString::fromLatin1(QuotaLibraryPane::MimeType), bytes);
        // The display text goes along for drop targets that take only plain text.
        data->setText(node->text(0));
        return data;
    }
};

// Only nodes with children get a folder icon, open or closed to match their state; leaves are left
// as they are.
void setFolderIcon(QTreeWidgetItem* item) {
    if (item->childCount() > 0)
        item->setIcon(0, item->isExpanded() ? librarytreeitems::openFolderIcon()
                                            : librarytreeitems::closedFolderIcon());
}

} // namespace

QuotaLibraryPane::QuotaLibraryPane(Messages& messages, QWidget* parent)
    : QWidget(parent), m_messages(messages) {
    // Fetched once and reused for every item line.
    m_itemIcon = librarytreeitems::itemIcon();
    m_selector = new QComboBox(this);
    m_selector->setEditable(false);
    m_searchBox = new QLineEdit(this);
    m_searchBox->setPlaceholderText(QStringLiteral("编号、拼音首字母、全拼或名称"));
    m_searchBox->setClearButtonEnabled(true);
    m_items = new ItemLineList(this);
    m_chapters = new QTreeWidget(this);
    // Both trees use fixed 17px rows; uniform row heights let the view skip measuring each row.
    for (QTreeWidget* tree : {m_items, m_chapters}) {
        tree->setHeaderHidden(true);
        tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tree->setUniformRowHeights(true);
        tree->setStyleSheet(QStringLiteral("QTreeView::item { height: 17px; }"));
    }
    m_items->setToolTip(QStringLiteral("双击(拖拉)可以套定额"));
    m_items->setDragEnabled(true);
    // The item list only gives drags and never accepts drops.
    m_items->setDragDropMode(QAbstractItemView::DragOnly);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_items);
    splitter->addWidget(m_chapters);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_selector);
    layout->addWidget(m_searchBox);
    layout->addWidget(splitter, 1);

    // Index -1 comes from a cleared box. It is ignored, so clearing never drops the loaded
    // library.
    connect(m_selector, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            selectLibrary(index);
    });
    // A blank or whitespace-only text, including clearing the box, runs no search and leaves the
    // list as it was.
    connect(m_searchBox, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.trimmed().isEmpty())
            search(text, SearchBoxHits);
    });
    connect(m_chapters, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { openChapter(item); });
    connect(m_chapters, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { openChapter(item); });
    connect(m_chapters, &QTreeWidget::itemExpanded, this, setFolderIcon);
    connect(m_chapters, &QTreeWidget::itemCollapsed, this, setFolderIcon);
    // A search header is activated like any other line, with its header text split into fields.
    connect(m_items, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { emit itemActivated(itemOf(item)); });
}

// The previous name is remembered only when an entry was selected.
QString QuotaLibraryPane::fillSelector() {
    const QString before = isLibrarySelected() ? m_selector->currentText() : QString();
    const QStringList names =
        librarylist::read(QDir(m_folder).filePath(QString::fromUtf16(librarylist::ListFileName)));
    {
        // Signals are blocked so that clearing and refilling the box does not call selectLibrary;
        // index -1 leaves nothing selected.
        const QSignalBlocker block(m_selector);
        m_selector->clear();
        m_selector->addItems(names);
        m_selector->setCurrentIndex(-1);
    }
    // On the first fill nothing stays selected, even when the list has entries.
    if (before.isEmpty())
        return {};
    if (const int same = int(names.indexOf(before)); same >= 0) {
        // The loaded library stays: the same file, nothing to read again.
        const QSignalBlocker block(m_selector);
        m_selector->setCurrentIndex(same);
        return before;
    }
    // The old library is gone and the list is empty, so the library is dropped; the trees are not
    // touched here.
    if (names.isEmpty()) {
        m_library = QuotaLibrary();
        m_tree = ChapterTree();
        m_loaded = false;
        return {};
    }
    // A match differing only in letter case wins, otherwise the first entry. Example: "Anzhuang"
    // before and "ANZHUANG" now fails indexOf, matches here, and is loaded again.
    int index = 0;
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(before, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    selectLibrary(index);
    return m_selector->currentText();
}

bool QuotaLibraryPane::isLibrarySelected() const { return m_selector->currentIndex() >= 0; }

void QuotaLibraryPane::selectLibrary(int index) {
    // Dropped before loading, so a failed or missing load leaves no library and m_loaded false,
    // while the trees keep their lines.
    m_library = QuotaLibrary();
    m_tree = ChapterTree();
    m_loaded = false;
    if (index < 0 || index >= m_selector->count())
        return;
    {
        // Blocked so that setting the index does not call selectLibrary again through
        // currentIndexChanged.
        const QSignalBlocker block(m_selector);
        m_selector->setCurrentIndex(index);
    }
    QString error;
    const QString path = librarylist::libraryPath(m_folder, m_selector->itemText(index));
    switch (m_library.load(path, &error)) {
    case QuotaLibrary::LoadResult::Missing:
        return;
    case QuotaLibrary::LoadResult::NotReadable:
        m_messages.error(error);
        return;
    case QuotaLibrary::LoadResult::Loaded:
        break;
    }
    m_loaded = true;
    // A library without a chapter table counts as loaded, so search works, but the chapter tree is
    // not rebuilt.
    if (!m_library.hasChapterTable())
        return;
    m_tree = m_library.chapterTree();

    m_chapters->setUpdatesEnabled(false);
    m_chapters->clear();
    // The maximum is the last chapter index; progressMoved reports node.chapter, an index into the
    // same chapters.
    emit progressStarted(int(m_library.chapters().size()) - 1);
    // made is indexed by node position, and made[node.parent] must already exist, so a parent has
    // to come before its children in m_tree.nodes.
    std::vector<QTreeWidgetItem*> made(m_tree.nodes.size(), nullptr);
    for (size_t n = 0; n < m_tree.nodes.size(); ++n) {
        const ChapterNode& node = m_tree.nodes[n];
        auto* item = node.parent < 0 ? new QTreeWidgetItem(m_chapters) : new QTreeWidgetItem(made[size_t(node.parent)]);
        item->setText(0, m_library.chapters()[size_t(node.chapter)].name);
        // The node position is stored so that openChapter can pass it back to
        // m_library.openChapter.
        item->setData(0, ChapterNodeRole, int(n));
        made[n] = item;
        if (n % ProgressStride == 0)
            emit progressMoved(node.chapter);
    }
    // Icons are set only after every node is added, because setFolderIcon depends on childCount.
    for (QTreeWidgetItem* item : made)
        setFolderIcon(item);
    m_chapters->setUpdatesEnabled(true);
    emit progressFinished();
    m_chapters->setFocus();
}

void QuotaLibraryPane::openChapter(QTreeWidgetItem* chapter) {
    if (!chapter || !m_loaded)
        return;
    const auto items = m_library.openChapter(m_tree, chapter->data(0, ChapterNodeRole).toInt());
    // When no list comes back, the item list keeps its previous lines.
    if (!items)
        return;
    emit progressStarted(int(m_library.items().size()) - 1);
    m_items->setUpdatesEnabled(false);
    m_items->clear();
    // Chapter items are listed at top level, with no header line.
    for (int i : *items)
        addItemLine(nullptr, m_library.items()[size_t(i)].line);
    m_items->setUpdatesEnabled(true);
    emit progressFinished();
}

void QuotaLibraryPane::search(const QString& keyword, int limit) {
    if (!m_loaded)
        return;
    auto hits = m_library.search(keyword);
    // No result at all leaves the list unchanged; an empty result still shows the header with no
    // lines under it.
    if (!hits)
        return;
    // A negative limit keeps every hit. The box passes 500, so 1200 hits are cut to the 500 best.
    if (limit >= 0 && hits->size() > limit)
        hits->resize(limit);
    emit progressStarted(int(m_library.items().size()) - 1);
    m_items->setUpdatesEnabled(false);
    m_items->clear();
    auto* header = new QTreeWidgetItem(m_items);
    // The header line gets its own split fields, so selectedItem, a double-click or a drag on it
    // yields fields like any other line.
    const ItemLine headerLine = ItemLine::split(searchHeaderLine(keyword));
    header->setText(0, searchHeaderLine(keyword));
    header->setData(0, CodeRole, headerLine.code);
    header->setData(0, NameRole, headerLine.name);
    header->setData(0, UnitRole, headerLine.unit);
    header->setIcon(0, librarytreeitems::openFolderIcon());
    for (int i : *hits)
        addItemLine(header, m_library.items()[size_t(i)].line);
    header->setExpanded(true);
    m_items->setUpdatesEnabled(true);
    emit progressFinished();
}

void QuotaLibraryPane::addItemLine(QTreeWidgetItem* parent, const ItemLine& line) {
    // A null parent puts the line at top level.
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_items);
    item->setText(0, line.text());
    item->setData(0, CodeRole, line.code);
    item->setData(0, NameRole, line.name);
    item->setData(0, UnitRole, line.unit);
    item->setIcon(0, m_itemIcon);
}

// Reverses addItemLine; a role that was never set reads as an empty string.
ItemLine QuotaLibraryPane::itemOf(const QTreeWidgetItem* node) {
    return {node->data(0, CodeRole).toString(), node->data(0, NameRole).toString(),
            node->data(0, UnitRole).toString()};
}

std::optional<ItemLine> QuotaLibraryPane::selectedItem() const {
    const QTreeWidgetItem* item = m_items->currentItem();
    // A current item can exist without being selected, so both are required.
    if (!item || !item->isSelected())
        return std::nullopt;
    return itemOf(item);
}

std::optional<ItemLine> QuotaLibraryPane::itemFromMimeData(const QMimeData* data) {
    const QString type = QString::fromLatin1(MimeType);
    if (!data || !data->hasFormat(type))
        return std::nullopt;
    QDataStream in(data->data(type));
    ItemLine line;
    in >> line.code >> line.name >> line.unit;
    // Truncated or malformed data gives no line rather than a partial one.
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return line;
}

} // namespace quantor
