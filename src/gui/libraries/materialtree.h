#pragma once

#include "engine/libraries/librarytree.h"
#include "engine/libraries/materiallibrary.h"

#include <QTreeWidget>

namespace quantor {

// The main-material tree with its columns "名称" and "单位"; the widget is
// the holder's copy of the library (the maintenance window's, or a
// document window's drop-down on the item-name cell). The tree commands
// act on the focused node and do nothing without one.
//
// What it emits: materialPicked(name, unit) on a double-click on a node
// (the document window writes them into the current detail row directly,
// fits the row height and closes the drop-down).
class MaterialTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit MaterialTree(QWidget* parent = nullptr);

    void setNodes(const std::vector<MaterialNode>& roots);
    std::vector<MaterialNode> nodes() const;
    // Both columns editable in place (the maintenance window from the start,
    // the drop-down after "编辑状态" or an add command).
    void setEditing(bool on);
    bool isEditing() const { return m_editing; }

    void addSibling();  // "新增同级(&A)"
    void addChild();    // "新增下级(&C)"
    void removeFocused(); // "删除(&D)"
    void moveUp();      // "上移(&U)"
    void moveDown();    // "下移(&D)"

    // Focuses the node that best matches `query` (pinyin initials, full
    // pinyin or text, searchTree); false, and the focus left, when none does.
    bool findText(const QString& query);

    // Both columns as wide as their widest text shown and their caption;
    // done on every change of the texts, of what is expanded and of the font.
    void fitColumns();

signals:
    void materialPicked(const QString& name, const QString& unit);

protected:
    void changeEvent(QEvent* event) override;

private:
    QTreeWidgetItem* makeItem(const MaterialNode& node);
    void focusPath(const TreePath& path);
    bool m_editing = false;
};

} // namespace quantor
