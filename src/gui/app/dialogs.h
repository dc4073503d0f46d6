#pragma once

#include <QString>

class QWidget;

namespace quantor {

// The file and input dialogs the main window opens, behind one interface so
// that tests choose files and type answers without a person.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // `filter` in Qt's form ("Name (*.a *.b);;Other (*.c)"). Empty: cancelled.
    virtual QString openFile(QWidget* parent, const QString& title, const QString& folder,
                             const QString& filter) = 0;
    // Asks before replacing an existing file; adds `suffix` when none is typed.
    virtual QString saveFile(QWidget* parent, const QString& title, const QString& folder,
                             const QString& filter, const QString& suffix) = 0;
    // The same with a check box `optionText` in the dialog: `checked` is
    // what it shows at first and, when a file was chosen, the user's choice.
    virtual QString saveFileWithOption(QWidget* parent, const QString& title, const QString& folder,
                                       const QString& filter, const QString& suffix,
                                       const QString& optionText, bool& checked) = 0;
    // The single-line input dialog; false when cancelled.
    virtual bool inputLine(QWidget* parent, const QString& caption, const QString& prompt,
                           QString& text) = 0;
};

// The real dialogs.
class QtDialogs : public Dialogs {
public:
    QString openFile(QWidget* parent, const QString& title, const QString& folder,
                     const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& title, const QString& folder,
                     const QString& filter, const QString& suffix) override;
    QString saveFileWithOption(QWidget* parent, const QString& title, const QString& folder,
                               const QString& filter, const QString& suffix, const QString& optionText,
                               bool& checked) override;
    bool inputLine(QWidget* parent, const QString& caption, const QString& prompt,
                   QString& text) override;
};

} // namespace quantor
