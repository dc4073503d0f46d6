#pragma once

#include "engine/output/format/cellformat.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace quantor {

// "设置单元格格式": font, style, size, underline and colour on "字体",
// alignments, background, wrapping and locking on "综合", with a preview
// text that follows every control. It opens on the look of the current
// cell and collects only what the user changes; the caller applies that
// (cellformat::applyChoice) when the dialog is accepted.
class CellFormatDialog : public QDialog {
    Q_OBJECT
public:
    explicit CellFormatDialog(const CellLook& look, QWidget* parent = nullptr);

    const CellFormatChoice& choice() const { return m_choice; }
    // What the controls and the preview show.
    const CellLook& look() const { return m_look; }

    // The controls' actions, also for tests.
    void chooseFontStyle(int item);   // 0 常规, 1 加粗, 2 倾斜
    void chooseSize(const QString& text);
    void chooseUnderline(int item);   // 0 无, 1 单下划线, 2 删除线
    void setFontColour(const QColor& c);
    void setBackground(const QColor& c);
    void standardFont();              // "标准字体"

    QFontComboBox* fontBox() const { return m_font; }
    QComboBox* sizeBox() const { return m_size; }
    QComboBox* horizontalBox() const { return m_hAlign; }
    QComboBox* verticalBox() const { return m_vAlign; }
    QCheckBox* wrapBox() const { return m_wrap; }
    QCheckBox* lockBox() const { return m_lock; }
    QLabel* preview() const { return m_preview; }

private:
    void setStyleBits(quint8 bits, quint8 chosen);
    void updatePreview();
    void syncControls();

    CellLook m_look;
    CellFormatChoice m_choice;
    QFontComboBox* m_font = nullptr;
    QListWidget* m_style = nullptr;
    QComboBox* m_size = nullptr;
    QComboBox* m_underline = nullptr;
    QPushButton* m_fontColour = nullptr;
    QComboBox* m_hAlign = nullptr;
    QComboBox* m_vAlign = nullptr;
    QPushButton* m_background = nullptr;
    QCheckBox* m_wrap = nullptr;
    QCheckBox* m_lock = nullptr;
    QLabel* m_preview = nullptr;
};

} // namespace quantor
