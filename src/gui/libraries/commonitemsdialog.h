#pragma once

#include "engine/libraries/librarytree.h"

#include <QDialog>

#include <functional>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quantor {

class Messages;

// The modal dialog "常用项维护": its own copy of "Source.Sys", edited in
// place and through the pop-up menu (新增项目, 新增文件夹, 重命名, 删除,
// 保存) and by dragging nodes. Every way of closing it saves the tree; a
// save that fails is reported and leaves the old file whole. A format
// error in the file is reported and the nodes before it are kept.
class CommonItemsDialog : public QDialog {
    Q_OBJECT
public:
    // Asks for a text with the text input dialog: false when cancelled.
    using AskText = std::function<bool(QWidget* parent, const QString& caption, const QString& prompt,
                                       QString& text)>;

    CommonItemsDialog(const QString& path, Messages& messages, QWidget* parent = nullptr);

    void addItem();   // "新增项目(&A)"
    void addFolder(); // "新增文件夹(&I)"
    void rename();    // "重命名(&R)"
    void remove();    // "删除(&D)"
    // A drag of `dragged` dropped on `target`; false when refused (onto
    // itself or below itself).
    bool dropNode(QTreeWidgetItem* dragged, QTreeWidgetItem* target);

    void done(int result) override;
    void setAskText(AskText ask) { m_ask = std::move(ask); }
    QTreeWidget* tree() const { return m_tree; }
    QPushButton* closeButton() const { return m_close; }

private:
    void refreshIcons();
    QString m_path;
    Messages& m_messages;
    QTreeWidget* m_tree = nullptr;
    QPushButton* m_close = nullptr;
    AskText m_ask;
};

} // namespace quantor
