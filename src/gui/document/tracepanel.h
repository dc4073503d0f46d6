#pragma once

#include <QDockWidget>
#include <QPointer>

class QCheckBox;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace quantor {

class DocumentWindow;

// "引用追踪": a dockable panel on the current row of a document window's
// detail sheet, listing the rows it reads and the rows that read it (with
// "逐级追踪", through any number of others), each with row number, name and
// value, the rows of a cycle through it, and the document's cyclic rows as
// the last recalculation found them. On the summary page it lists the
// detail rows behind the current line (its reverse lookup). A double click
// on a row shows it in the detail sheet. Follows the row as the cursor
// moves; given no document window, it shows nothing.
class TracePanel : public QDockWidget {
    Q_OBJECT
public:
    explicit TracePanel(QWidget* parent = nullptr);

    void setDocumentWindow(DocumentWindow* window);
    DocumentWindow* documentWindow() const { return m_window; }
    void refresh();

    QTreeWidget* tree() const { return m_tree; }
    QCheckBox* transitiveBox() const { return m_transitive; }
    QLabel* cycleLabel() const { return m_cycle; }
    // The detail rows listed under "读取" or "被读取".
    QList<int> listedRows(bool reads) const;

private:
    void jumpTo(QTreeWidgetItem* item);

    QPointer<DocumentWindow> m_window;
    QList<QMetaObject::Connection> m_connections;
    QTreeWidget* m_tree;
    QCheckBox* m_transitive;
    QLabel* m_title;
    QLabel* m_cycle;
};

} // namespace quantor
