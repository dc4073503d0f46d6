/*
 * Implements the Dialogs interface for real use. Each call is forwarded to the filedialogs
 * functions or to the single-line input dialog; the only added logic is handling the check box for
 * a save with an option.
 */
#include "gui/app/dialogs.h"

#include "gui/app/filedialogs.h"
#include "gui/editing/inputdialogs.h"

namespace quantor {

QString QtDialogs::openFile(QWidget* parent, const QString& title, const QString& folder,
                            const QString& filter) {
    return filedialogs::openFile(parent, title, folder, filter);
}

QString QtDialogs::saveFile(QWidget* parent, const QString& title, const QString& folder,
                            const QString& filter, const QString& suffix) {
    return filedialogs::saveFile(parent, title, folder, filter, suffix);
}

QString QtDialogs::saveFileWithOption(QWidget* parent, const QString& title, const QString& folder,
                                      const QString& filter, const QString& suffix,
                                      const QString& optionText, bool& checked) {
    // The option starts from the caller's value and is copied back only when a path comes back, so
    // cancelling leaves `checked` as the caller set it.
    filedialogs::SaveOption option{optionText, checked};
    const QString path = filedialogs::saveFile(parent, title, folder, filter, suffix, &option);
    if (!path.isEmpty())
        checked = option.checked;
    return path;
}

bool QtDialogs::inputLine(QWidget* parent, const QString& caption, const QString& prompt,
                          QString& text) {
    return singleLineInputDialog(parent, caption, prompt, text);
}

} // namespace quantor
