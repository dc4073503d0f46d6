#pragma once

#include "engine/libraries/itemline.h"

#include <QObject>
#include <QPointer>

class QFrame;
class QLineEdit;
class QMimeData;
class QToolButton;

namespace quantor {

class CommonItemsTree;
class DocumentWindow;
class MaterialPicker;
class Messages;
class QuotaLibraryPane;
class SheetGrid;

// The reference libraries of one document window: its " 定额库 " and
// " 常用项 " tabs, the main-material drop-down on the detail sheet's name
// cell, and the roads by which items reach the sheets (Enter on a code, a
// double-click, a drop). Each window holds its own copies, loaded once on a
// one-shot timer after the window is first shown; missing files leave them
// empty without a word, a damaged common-items file is reported (and the
// quota library selector then stays empty, as after any failed load step).
// Every sheet change made here is one undo step of that sheet's history.
// A child of the document window; of() finds it.
class DocumentLibraries : public QObject {
    Q_OBJECT
public:
    DocumentLibraries(DocumentWindow& window, Messages& messages);
    static DocumentLibraries* of(DocumentWindow* window);

    // The loader's tick: common items, then the library selector.
    void load();
    bool isLoaded() const { return m_loaded; }

    // A double-click on an item line: the current row of the active sheet,
    // or a row inserted there when it is not empty.
    void applyItem(const ItemLine& item);
    // Enter in the code column of `grid`'s editor; true when the key is
    // swallowed (a code not found while a library is selected).
    bool codeEntered(SheetGrid& grid);
    // A drop on one of the sheets; false when the data is none of ours.
    bool dropped(SheetGrid& grid, int col, int row, const QMimeData* data);
    // "查找定额(&F)" with the text the input dialog gave.
    void findQuota(const QString& entered);
    // "添加为常用项(&Y)".
    void addCommonItems();
    // A project item list entry chosen: the current detail row (direct
    // from the detail page only).
    void applyProjectItem(const ItemLine& entry);
    // The material drop-down: opens it under the name cell; a pick writes
    // name and unit into the current detail row.
    void openMaterials();
    void materialPicked(const QString& name, const QString& unit);

    QuotaLibraryPane* quotaPane() const { return m_quota; }
    CommonItemsTree* commonItems() const { return m_common; }
    // Above the common items: focuses the best match as the user types,
    // Enter applies it as a double-click does.
    QLineEdit* commonItemsSearch() const { return m_commonSearch; }
    MaterialPicker* materialPicker() const { return m_picker; }
    QToolButton* materialButton() const { return m_materialButton; }
    QFrame* materialPopup() const { return m_materialPopup; }

signals:
    // A project item list entry was dropped on the summary sheet: the list
    // lets it go.
    void projectItemUsed(const QString& entry);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void editorOpened(SheetGrid* grid, int col);
    void placeMaterialButton();

    DocumentWindow& m_window;
    Messages& m_messages;
    QuotaLibraryPane* m_quota = nullptr;
    CommonItemsTree* m_common = nullptr;
    QLineEdit* m_commonSearch = nullptr;
    QFrame* m_materialPopup = nullptr;
    MaterialPicker* m_picker = nullptr;
    QToolButton* m_materialButton = nullptr;
    bool m_loadStarted = false;
    bool m_loaded = false;
};

} // namespace quantor
