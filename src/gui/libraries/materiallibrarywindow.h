#pragma once

#include <QMainWindow>

#include <functional>

class QAction;

namespace quantor {

class MaterialTree;
class Messages;

// The tool window "主材库维护": the main-material tree of "主材库.ZCK",
// editable in place, with 保存 and 导出 and the tree commands. It loads the
// file when created (a missing file gives an empty tree, a damaged one a
// message and an empty tree) and writes it only on 保存, through a
// temporary file, so a failed save leaves the old file whole.
// The main window keeps one instance and shows it again on its command.
class MaterialLibraryWindow : public QMainWindow {
    Q_OBJECT
public:
    // Asks for the export target; an empty answer cancels.
    using AskPath = std::function<QString(QWidget* parent)>;

    MaterialLibraryWindow(const QString& libraryPath, Messages& messages, QWidget* parent = nullptr);

    void save();
    void exportLibrary();
    void setAskExportPath(AskPath ask) { m_askExportPath = std::move(ask); }

    MaterialTree* tree() const { return m_tree; }
    QAction* saveAction() const { return m_save; }
    QAction* exportAction() const { return m_export; }

private:
    QString m_path;
    Messages& m_messages;
    MaterialTree* m_tree = nullptr;
    QAction* m_save = nullptr;
    QAction* m_export = nullptr;
    AskPath m_askExportPath;
};

} // namespace quantor
