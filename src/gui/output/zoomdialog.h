#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace quantor {

class Messages;

// "显示比例": 200 %, 150 %, 100 %, 75 %, 50 % or a custom percentage. Opens
// on the given zoom; "确定" closes only with a number (an empty or
// non-numeric custom value is reported through `messages`).
class ZoomDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int ChoiceCount = 6; // the five values and "自定义"

    ZoomDialog(int zoom, Messages& messages, QWidget* parent = nullptr);

    int zoom() const { return m_zoom; }
    QRadioButton* choice(int index) const { return m_choices[index]; }
    QLineEdit* customBox() const { return m_custom; }
    void accept() override;

private:
    Messages& m_messages;
    int m_zoom = 100;
    QRadioButton* m_choices[ChoiceCount] = {};
    QLineEdit* m_custom = nullptr;
};

} // namespace quantor
