#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quantor {

// The small modal window behind the two input dialogs: a prompt, an input
// box holding the given text (all of it selected) and the buttons 确定 and
// 取消, laid out in dialog units of 9-point 宋体 (a horizontal unit is a
// quarter of the average letter width, a vertical one an eighth of the
// letter height), fixed in size and centred on the screen.
class InputDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { MultiLine, SingleLine };

    InputDialog(Kind kind, const QString& caption, const QString& prompt, const QString& text,
                QWidget* parent = nullptr);

    // The box's content; lines of the multi-line box joined by CR LF.
    QString text() const;

    // Pixels of a number of dialog units.
    int horizontalUnits(int units) const;
    int verticalUnits(int units) const;

    QLabel* promptLabel() const { return m_prompt; }
    QWidget* inputBox() const;
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    int m_unitX = 1; // average letter width
    int m_unitY = 1; // letter height
    QLabel* m_prompt = nullptr;
    QPlainTextEdit* m_multiLine = nullptr;
    QLineEdit* m_singleLine = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

// The text input dialog (multi-line): true when OK was pressed, `text` then
// holds the box's content; otherwise `text` is left as it was.
bool textInputDialog(QWidget* parent, const QString& caption, const QString& prompt,
                     QString& text);
// The single-line input dialog; the prompt is shown followed by "：".
bool singleLineInputDialog(QWidget* parent, const QString& caption, const QString& prompt,
                           QString& text);

} // namespace quantor
