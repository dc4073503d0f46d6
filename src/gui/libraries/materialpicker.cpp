/*
 * Assembles the drop-down from a MaterialTree, an 编辑状态 check button that drives the tree's editing
 * flag, a search box that calls findText as the text changes, and a context menu. materialPicked
 * is emitted in two ways: the tree's own signal for a double-click, forwarded as it is, and Enter
 * in the search box for the tree's current item.
 */
#include "gui/libraries/materialpicker.h"

#include "engine/libraries/materiallibrary.h"
#include "gui/libraries/materialtree.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace quantor {

MaterialPicker::MaterialPicker(QWidget* parent) : QWidget(parent) {
    m_tree = new MaterialTree(this);
    m_edit = new QToolButton(this);
    m_edit->setText(QStringLiteral("编辑状态"));
    m_edit->setCheckable(true);
    // The button sets the editing flag directly. The add commands below set the flag too, but they
    // leave the button's checked state alone.
    connect(m_edit, &QToolButton::toggled, m_tree, &MaterialTree::setEditing);
    connect(m_tree, &MaterialTree::materialPicked, this, &MaterialPicker::materialPicked);

    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("新增同级(&A)"), this, &MaterialPicker::addSibling);
    menu->addAction(QStringLiteral("新增下级(&C)"), this, &MaterialPicker::addChild);
    menu->addAction(QStringLiteral("删除(&D)"), m_tree, &MaterialTree::removeFocused);
    menu->addAction(QStringLiteral("上移(&U)"), m_tree, &MaterialTree::moveUp);
    menu->addAction(QStringLiteral("下移(&D)"), m_tree, &MaterialTree::moveDown);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(m_tree->viewport()->mapToGlobal(at)); });

    m_search = new QLineEdit(this);
    m_search->setPlaceholderText(QStringLiteral("拼音首字母、全拼或名称"));
    // Empty or whitespace-only text skips the search, so the focus stays where it was.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.trimmed().isEmpty())
            m_tree->findText(text);
    });
    // Picks whatever item is current, whether or not the last search found a match; nothing is
    // emitted without a current item.
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        if (const QTreeWidgetItem* item = m_tree->currentItem())
            emit materialPicked(item->text(0), item->text(1));
    });

    auto* top = new QHBoxLayout;
    top->addWidget(m_edit);
    top->addWidget(m_search, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(m_tree, 1);
}

// The load result and any error text are ignored; the tree shows whatever `roots` holds
// afterwards.
void MaterialPicker::load(const QString& path) {
    std::vector<MaterialNode> roots;
    materiallibrary::load(path, roots);
    m_tree->setNodes(roots);
}

// A sibling is always added (at the top level when nothing is focused), so editing is always
// switched on.
void MaterialPicker::addSibling() {
    m_tree->addSibling();
    m_tree->setEditing(true);
}

void MaterialPicker::addChild() {
    // Checked here first, so a child command that would add nothing does not switch editing on.
    if (!m_tree->currentItem())
        return;
    m_tree->addChild();
    m_tree->setEditing(true);
}

} // namespace quantor
