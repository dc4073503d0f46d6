#include "gui/app/dialogs.h"

#include "gui/editing/inputdialogs.h"

#include <QFileDialog>

namespace quantor {

QString QtDialogs::openFile(QWidget* parent, const QString& title, const QString& folder,
                            const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString QtDialogs::saveFile(QWidget* parent, const QString& title, const QString& folder,
                            const QString& filter, const QString& suffix) {
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

bool QtDialogs::inputLine(QWidget* parent, const QString& caption, const QString& prompt,
                          QString& text) {
    return singleLineInputDialog(parent, caption, prompt, text);
}

} // namespace quantor
