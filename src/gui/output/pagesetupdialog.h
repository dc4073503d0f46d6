#pragma once

#include <QDialog>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace quantor {

class ProfileFile;

// The page-setup dialog "页面设置": margins, centring and orientation on
// " 页面 ", border, stretching, line width, report fonts and row heights on
// " 综合 ", the two report titles on " 报表标题 ". It edits "Report.ini" in
// the settings folder (or the file given): filled from it on creation when it
// exists, written by "确定(&O)" only. A file that cannot be written is
// reported through the message box and the dialog stays open.
class PageSetupDialog : public QDialog {
    Q_OBJECT
public:
    explicit PageSetupDialog(QWidget* parent = nullptr, QString path = QString());

    // Fills the controls from `file` with the dialog's defaults.
    void load(const ProfileFile& file);
    // Writes every key into `file`.
    void store(ProfileFile& file) const;

    // The controls, for tests.
    QDoubleSpinBox* margin(int index) const { return m_margins[index]; } // up, down, left, right, header, footer
    QCheckBox* centerHorizontally() const { return m_centerH; }
    QCheckBox* centerVertically() const { return m_centerV; }
    QRadioButton* portrait() const { return m_portrait; }
    QRadioButton* landscape() const { return m_landscape; }
    QCheckBox* heavyBorder() const { return m_border; }
    QCheckBox* extend() const { return m_extend; }
    QSpinBox* lineTwips() const { return m_twips; }
    // captionFont, captionSize, headFont, headSize, contentFont, contentSize,
    // headRowHeight, contentHeight, listCaption, sumCaption
    QLineEdit* text(int index) const { return m_texts[index]; }

    void accept() override;

private:
    void chooseFont(QLineEdit* name, QLineEdit* size);

    QString m_path;
    QDoubleSpinBox* m_margins[6] = {};
    QCheckBox* m_centerH = nullptr;
    QCheckBox* m_centerV = nullptr;
    QRadioButton* m_portrait = nullptr;
    QRadioButton* m_landscape = nullptr;
    QCheckBox* m_border = nullptr;
    QCheckBox* m_extend = nullptr;
    QSpinBox* m_twips = nullptr;
    QLineEdit* m_texts[10] = {};
};

} // namespace quantor
