#pragma once

#include "engine/libraries/itemline.h"

#include <optional>

#include <QWidget>

class QListWidget;
class QMimeData;
class QPushButton;

namespace quantor {

class Sheet;

// The tool window "工程项目明细表": a snapshot of the distinct
// code\name\unit entries of the detail sheet, taken on opening and on
// 刷新(&R). It only reads the sheet it was given (the active document's
// detail sheet, given anew when the window moves to another document; the
// main window keeps one instance, kept above the others).
//
// What it emits: entryChosen on 选择(&S) or a double-click (the document
// window writes it into the current detail row, direct, when the detail
// sheet is active). Its list drags entries as MimeType (with the entry as
// text); the detail sheet accepts that drag and writes the row under the
// drop point, the summary sheet hands it to the quantity summary.
class ProjectItemListWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* MimeType = "application/x-quantor-project-item";
    static constexpr int RowHeight = 21;

    explicit ProjectItemListWindow(const Sheet* detail, QWidget* parent = nullptr);

    void setSheet(const Sheet* detail) { m_detail = detail; }
    void refresh();
    // Left = screen width - window width - 20, top 76.
    void placeOnScreen();
    static std::optional<ItemLine> entryFromMimeData(const QMimeData* data);

    QListWidget* list() const { return m_list; }
    QPushButton* chooseButton() const { return m_choose; }

signals:
    void entryChosen(const quantor::ItemLine& entry);

private:
    void chooseSelected();
    const Sheet* m_detail = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_choose = nullptr;
};

} // namespace quantor
