/*
 * Implements the read-only common-items tab. Nodes are built from CommonItem trees with icons
 * chosen by depth, and commonItemOf reads the widget back into CommonItem values for saving and
 * searching. Loading, adding texts and searching all go through the commonitems and searchTree
 * engine functions, and the widget only mirrors their data.
 */
#include "gui/libraries/commonitemstree.h"

#include "engine/libraries/treesearch.h"

#include "engine/app/messages.h"
#include "engine/libraries/librarytexts.h"
#include "gui/libraries/librarytreeitems.h"

namespace quantor {

CommonItem commonItemOf(const QTreeWidgetItem* item) {
    // Only the node's text is kept; children are read recursively in widget order.
    CommonItem node{item->text(0), {}};
    for (int i = 0; i < item->childCount(); ++i)
        node.children.push_back(commonItemOf(item->child(i)));
    return node;
}

CommonItemsTree::CommonItemsTree(Messages& messages, QWidget* parent)
    : QTreeWidget(parent), m_messages(messages) {
    setHeaderHidden(true);
    // With no edit triggers, a double-click emits itemActivated instead of opening an editor.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item)
            emit itemActivated(item->text(0));
    });
    auto folderIcon = [](QTreeWidgetItem* item) {
        // Only top-level nodes switch between open and closed folder icons; deeper nodes keep the
        // item icon.
        if (!item->parent())
            item->setIcon(0, item->isExpanded() ? librarytreeitems::openFolderIcon()
                                                : librarytreeitems::closedFolderIcon());
    };
    connect(this, &QTreeWidget::itemExpanded, this, folderIcon);
    connect(this, &QTreeWidget::itemCollapsed, this, folderIcon);
}

QTreeWidgetItem* CommonItemsTree::makeItem(const CommonItem& node, int depth) {
    auto* item = new QTreeWidgetItem({node.text});
    item->setIcon(0, depth == 0 ? librarytreeitems::closedFolderIcon() : librarytreeitems::itemIcon());
    for (const CommonItem& child : node.children)
        item->addChild(makeItem(child, depth + 1));
    return item;
}

bool CommonItemsTree::load(const QString& path) {
    const commonitems::ReadResult result = commonitems::load(path);
    // The roots that were read are shown even when the file had an error.
    setItems(result.roots);
    if (!result.ok())
        m_messages.error(result.error);
    return result.ok();
}

void CommonItemsTree::setItems(const std::vector<CommonItem>& roots) {
    clear();
    for (const CommonItem& node : roots)
        addTopLevelItem(makeItem(node, 0));
}

std::vector<CommonItem> CommonItemsTree::items() const {
    std::vector<CommonItem> roots;
    for (int i = 0; i < topLevelItemCount(); ++i)
        roots.push_back(commonItemOf(topLevelItem(i)));
    return roots;
}

void CommonItemsTree::addTexts(const QStringList& texts, const QString& path) {
    // New texts are appended at top level, so they get folder icons like the other roots.
    for (const QString& text : texts)
        addTopLevelItem(makeItem({text, {}}, 0));
    m_messages.information(librarytexts::commonItemsAdded());
    QString error;
    if (commonitems::save(path, items(), m_messages, &error) == librarysave::Result::Failed)
        m_messages.error(error);
}

bool CommonItemsTree::findText(const QString& query) {
    // Paths from the snapshot match the widget because items() walks the same nodes in the same
    // order. Only the first hit is used.
    const std::vector<TreePath> hits = searchTree(items(), query, [](const CommonItem& node) { return node.text; });
    if (hits.empty())
        return false;
    if (QTreeWidgetItem* item = librarytreeitems::itemAt(this, hits.front())) {
        setCurrentItem(item);
        scrollToItem(item);
    }
    return true;
}

} // namespace quantor
