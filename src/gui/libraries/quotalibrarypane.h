#pragma once

#include "engine/libraries/itemline.h"
#include "engine/libraries/quotalibrary.h"

#include <QIcon>
#include <QWidget>

#include <optional>

class QComboBox;
class QLineEdit;
class QMimeData;
class QTreeWidget;
class QTreeWidgetItem;

namespace quantor {

class Messages;

// The " 定额库 " tab of a document window: the library selector, the search
// box (each keystroke lists the best hits by code, pinyin initials, full
// pinyin or name), the chapter tree and the item list ("双击(拖拉)可以套定额"). It owns the loaded
// library (at most one, dropped when another is selected). A missing
// library file loads nothing silently; a damaged one is reported through
// `messages`; either way the trees keep what they showed.
//
// What it emits: itemActivated on a double-click in the item list (the
// document window applies the item to the active sheet); a drag from the
// item list carries the item as MimeType (and the item line as text), read
// back with itemFromMimeData. While a tree fills, progressStarted/Moved/
// Finished drive the main window's progress bar.
class QuotaLibraryPane : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* MimeType = "application/x-quantor-item-line";

    explicit QuotaLibraryPane(Messages& messages, QWidget* parent = nullptr);

    // The folder "定额库" among the libraries (ProgramFolder::dataFile).
    void setLibraryFolder(const QString& folder) { m_folder = folder; }
    const QString& libraryFolder() const { return m_folder; }
    // The entries of the folder's "DEKList.ini", in file order. What was
    // selected stays selected and loaded while the list still names it (in
    // any letter case); a library gone from the list gives way to the first
    // entry, and with no entry nothing stays selected. Nothing selected
    // before (the first fill) leaves nothing selected. Returns the entry now
    // selected, empty for none.
    QString fillSelector();
    // Loads the library of a selector entry and rebuilds the chapter tree
    // (the selector calls it when the user picks an entry).
    void selectLibrary(int index);
    // Lists the items of a chapter without sub-chapters.
    void openChapter(QTreeWidgetItem* chapter);
    // Lists the items found for `keyword` (QuotaLibrary::search, best
    // first) under one header line; at most `limit` of them when given.
    void search(const QString& keyword, int limit = -1);

    const QuotaLibrary* library() const { return m_loaded ? &m_library : nullptr; }
    bool isLibrarySelected() const;
    // The item of the selected item-list line; a search header gives its
    // text as the name.
    std::optional<ItemLine> selectedItem() const;
    static std::optional<ItemLine> itemFromMimeData(const QMimeData* data);

    QComboBox* selector() const { return m_selector; }
    QLineEdit* searchBox() const { return m_searchBox; }
    QTreeWidget* chapterTree() const { return m_chapters; }
    QTreeWidget* itemList() const { return m_items; }

signals:
    void itemActivated(const quantor::ItemLine& item);
    void progressStarted(int maximum);
    void progressMoved(int value);
    void progressFinished();

private:
    void addItemLine(QTreeWidgetItem* parent, const ItemLine& line);
    static ItemLine itemOf(const QTreeWidgetItem* node);

    Messages& m_messages;
    QString m_folder;
    QLineEdit* m_searchBox = nullptr;
    QuotaLibrary m_library;
    ChapterTree m_tree;
    bool m_loaded = false;
    QIcon m_itemIcon;
    QComboBox* m_selector = nullptr;
    QTreeWidget* m_chapters = nullptr;
    QTreeWidget* m_items = nullptr;
};

} // namespace quantor
