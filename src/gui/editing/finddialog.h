#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quantor {

// The find dialog "查找": modeless, one per main window (which owns it and
// forwards its requests to the sheet of the active page). Its whole-word,
// match-case and direction options are shown but change nothing: the search
// always runs down the sheet comparing letter case. Closing only hides it.
class FindDialog : public QDialog {
    Q_OBJECT
public:
    explicit FindDialog(QWidget* parent = nullptr);

    // "查找(&F)": empties the find text, then shows the dialog in front.
    void present();

    QString findText() const;
    void setFindText(const QString& text);
    QLineEdit* findEdit() const { return m_find; }
    QPushButton* findNextButton() const { return m_findNext; }

signals:
    void findNextRequested(const QString& text);

private:
    QLineEdit* m_find = nullptr;
    QCheckBox* m_wholeWord = nullptr;
    QCheckBox* m_matchCase = nullptr;
    QRadioButton* m_up = nullptr;
    QRadioButton* m_down = nullptr;
    QPushButton* m_findNext = nullptr;
};

} // namespace quantor
