#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace quantor {

class MaterialTree;

// The drop-down of the item-name cell in a document window: that window's
// own copy of the main-material tree (never saved), the check button
// "编辑状态" and the pop-up menu 新增同级(&A), 新增下级(&C), 删除(&D),
// 上移(&U), 下移(&D), and a search box beside the button that focuses the
// best match as the user types (pinyin initials, full pinyin or text; Enter
// picks it). The columns start read-only; the button switches
// in-place editing, and the add commands switch it on without moving the
// button.
//
// What it emits: materialPicked(name, unit) on a double-click on a node;
// the document window writes them into 项目名称 and 单位 of the current
// detail row (direct), fits the row, closes the drop-down and focuses the
// sheet. It shows the button beside the name cell itself.
class MaterialPicker : public QWidget {
    Q_OBJECT
public:
    explicit MaterialPicker(QWidget* parent = nullptr);

    // A missing or damaged "主材库.ZCK" leaves the tree empty, silently.
    void load(const QString& path);

    MaterialTree* tree() const { return m_tree; }
    QToolButton* editButton() const { return m_edit; }
    QLineEdit* searchBox() const { return m_search; }
    void addSibling();
    void addChild();

signals:
    void materialPicked(const QString& name, const QString& unit);

private:
    MaterialTree* m_tree = nullptr;
    QToolButton* m_edit = nullptr;
    QLineEdit* m_search = nullptr;
};

} // namespace quantor
