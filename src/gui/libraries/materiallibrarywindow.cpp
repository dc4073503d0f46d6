/*
 * Builds the maintenance window around a MaterialTree that is editable from the start, with
 * toolbar buttons and a context menu wired straight to the tree's commands. The constructor loads
 * the library file into the tree. Save hands the tree's current nodes to materiallibrary::save and
 * reports the result. Export copies the file as it is on disk to a target given by
 * m_askExportPath, which setAskExportPath can replace.
 */
#include "gui/libraries/materiallibrarywindow.h"

#include "engine/app/messages.h"
#include "engine/fileformat/atomicfile.h"
#include "engine/libraries/librarytexts.h"
#include "engine/libraries/materiallibrary.h"
#include "gui/app/filedialogs.h"
#include "gui/libraries/materialtree.h"

#include <QFile>
#include <QMenu>
#include <QToolBar>

namespace quantor {

namespace {

// The dialog asks before overwriting an existing file.
QString askExportPath(QWidget* parent) {
    // The default asker: a save dialog filtered to the ZCK format with "ZCK" as its default
    // suffix. exportLibrary treats an empty result as a cancel.
    return filedialogs::saveFile(parent, QStringLiteral("导出钢材库"), QString(), QStringLiteral("禾木主材库(*.ZCK)"),
                                 QStringLiteral("ZCK"));
}

} // namespace

MaterialLibraryWindow::MaterialLibraryWindow(const QString& libraryPath, Messages& messages, QWidget* parent)
    : QMainWindow(parent), m_path(libraryPath), m_messages(messages), m_askExportPath(askExportPath) {
    setWindowTitle(QStringLiteral("主材库维护"));
    m_tree = new MaterialTree(this);
    // Turned on before setNodes at the end of the constructor, so every item built from the file
    // is created editable, since makeItem reads the flag.
    m_tree->setEditing(true);
    setCentralWidget(m_tree);

    QToolBar* bar = addToolBar(QStringLiteral("主材库"));
    bar->setMovable(false);
    m_save = bar->addAction(QStringLiteral("保存"), this, &MaterialLibraryWindow::save);
    m_export = bar->addAction(QStringLiteral("导出"), this, &MaterialLibraryWindow::exportLibrary);
    bar->addSeparator();
    // The toolbar has no move commands; 上移 and 下移 are only in the context menu.
    bar->addAction(QStringLiteral("新增同级"), m_tree, &MaterialTree::addSibling);
    bar->addAction(QStringLiteral("新增下级"), m_tree, &MaterialTree::addChild);
    bar->addAction(QStringLiteral("删除"), m_tree, &MaterialTree::removeFocused);

    // Parented to the window, built once and reused for every request. The click position is
    // mapped from the viewport, because a scroll area reports customContextMenuRequested in
    // viewport coordinates.
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("新增同级(&A)"), m_tree, &MaterialTree::addSibling);
    menu->addAction(QStringLiteral("新增下级(&C)"), m_tree, &MaterialTree::addChild);
    menu->addAction(QStringLiteral("删除"), m_tree, &MaterialTree::removeFocused);
    menu->addAction(QStringLiteral("上移(&U)"), m_tree, &MaterialTree::moveUp);
    menu->addAction(QStringLiteral("下移(&D)"), m_tree, &MaterialTree::moveDown);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& at) { menu->popup(m_tree->viewport()->mapToGlobal(at)); });

    std::vector<MaterialNode> roots;
    QString error;
    // Only a NotReadable result is reported. Any other result fills the tree with whatever `roots`
    // holds.
    if (materiallibrary::load(m_path, roots, &error) == materiallibrary::LoadResult::NotReadable)
        m_messages.error(error);
    m_tree->setNodes(roots);
    resize(420, 560);
}

void MaterialLibraryWindow::save() {
    QString error;
    // Saves the tree's nodes, which include edits not yet written. A Declined result ends without
    // any message.
    switch (materiallibrary::save(m_path, m_tree->nodes(), m_messages, &error)) {
    case librarysave::Result::Saved: m_messages.information(librarytexts::materialSaved()); break;
    case librarysave::Result::Failed: m_messages.error(error); break;
    case librarysave::Result::Declined: break;
    }
}

void MaterialLibraryWindow::exportLibrary() {
    const QString target = m_askExportPath(this);
    if (target.isEmpty())
        return;
    // The file as last saved; edits not yet saved are not exported.
    QFile source(m_path);
    // A library file that cannot be opened ends the export without a message.
    if (!source.open(QIODevice::ReadOnly))
        return;
    QString reason;
    // On failure the message names the target and the reason the write gave.
    if (replaceFileAtomically(target, source.readAll(), &reason))
        m_messages.information(librarytexts::materialExported());
    else
        m_messages.error(librarytexts::cannotSave(target, reason));
}

} // namespace quantor
