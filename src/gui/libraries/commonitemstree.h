#pragma once

#include "engine/libraries/commonitems.h"

#include <QTreeWidget>

namespace quantor {

class Messages;

// The " 常用项 " tab of a document window (its own copy of "Source.Sys"):
// top-level nodes show folder icons, deeper ones item icons. A format error
// in the file is reported and the nodes before it are kept.
//
// What it emits: itemActivated(text) on a double-click on any node (the
// document window appends the text to the current cell of the active
// sheet, see applyitem::appendToCurrentCell).
class CommonItemsTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit CommonItemsTree(Messages& messages, QWidget* parent = nullptr);

    // False after a format error (the document window then skips filling
    // the quota library selector); a missing file is no error.
    bool load(const QString& path);
    void setItems(const std::vector<CommonItem>& roots);
    std::vector<CommonItem> items() const;

    // "添加为常用项(&Y)": the texts as new top-level nodes, the message, then
    // the whole tree saved to `path` (a failure is reported).
    void addTexts(const QStringList& texts, const QString& path);

    // Focuses the node that best matches `query` (pinyin initials, full
    // pinyin or text, searchTree); false, and the focus left, when none does.
    bool findText(const QString& query);

signals:
    void itemActivated(const QString& text);

private:
    QTreeWidgetItem* makeItem(const CommonItem& node, int depth);
    Messages& m_messages;
};

// Shared by the tab and the maintenance dialog.
CommonItem commonItemOf(const QTreeWidgetItem* item);

} // namespace quantor
