#pragma once

#include "engine/app/settings.h"

#include <QDialog>
#include <QFont>
#include <QHash>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace quantor {

class ColourPicker;

// The modal dialog "选项": the tabs 常规, 颜色 and 打印 over the keys of the
// sections System and Color. It shows the values it is given and, when
// confirmed, answers them through result(); writing the file and applying
// the values is its caller's (ShellCommands). Number boxes take digits
// only; a box left empty or out of range reads as the key's default.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit OptionsDialog(const Settings& shown, QWidget* parent = nullptr);

    Settings result() const;

    // Stand-ins for the font dialog and the folder browser (tests replace them).
    std::function<std::optional<QFont>(const QFont& start, QWidget* parent)> fontChooser;
    std::function<QString(const QString& start, QWidget* parent)> folderChooser;

    QCheckBox* flag(const QString& key) const { return m_flags.value(key); }
    ColourPicker* colourPicker(const QString& key) const { return m_colours.value(key); }

private:
    QWidget* generalTab();
    QWidget* coloursTab();
    QWidget* printTab();
    QCheckBox* addFlag(const QString& key, const QString& caption, bool on, QWidget* parent);
    QLineEdit* numberBox(const QString& key, int value, int digits, QWidget* parent);
    void chooseFont();
    void chooseFolder();

    Settings m_shown;
    QHash<QString, QCheckBox*> m_flags;
    QHash<QString, ColourPicker*> m_colours;
    QLineEdit* m_minutes = nullptr;
    QLineEdit* m_backupGenerations = nullptr;
    QLineEdit* m_backupDays = nullptr;
    QLineEdit* m_font = nullptr;
    QLineEdit* m_size = nullptr;
    QLineEdit* m_rowHeight = nullptr;
    QLineEdit* m_folder = nullptr;
    QComboBox* m_enterMove = nullptr;
};

} // namespace quantor
