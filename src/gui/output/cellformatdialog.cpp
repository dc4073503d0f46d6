/*
 * Implements the cell format dialog over two CellLook values. m_look starts as the given look and
 * is what the controls and the preview show. Each change the user makes through a control writes
 * the same value into m_choice, and for style bits also marks them in styleChosen. syncControls
 * loads m_look into the controls with their signals blocked, so values set by code never reach
 * m_choice. standardFont writes both looks and then calls syncControls. Every change ends in
 * updatePreview, which renders m_look on the sample label and paints the two colour buttons.
 */
#include "gui/output/cellformatdialog.h"

#include "gui/sheetgrid/screencolour.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quantor {

namespace {

// Alpha is dropped; only red, green and blue are kept.
Colour fromQColor(const QColor& c) { return rgbColour(c.red(), c.green(), c.blue()); }

// The choices of the alignment boxes, by index; "默认" is the general
// horizontal alignment and the centred vertical one, as cells draw them.
constexpr HAlign HAligns[] = {HAlign::General, HAlign::Left, HAlign::Center, HAlign::Right};
// Entries 0 (默认) and 2 (居中) both give VAlign::Center, and vAlignIndex maps Center back to 0, so a
// centred cell shows as 默认.
constexpr VAlign VAligns[] = {VAlign::Center, VAlign::Top, VAlign::Center, VAlign::Bottom};

// General, and any value not listed, shows as 默认.
int hAlignIndex(HAlign a) { return a == HAlign::Left ? 1 : a == HAlign::Center ? 2 : a == HAlign::Right ? 3 : 0; }
int vAlignIndex(VAlign a) { return a == VAlign::Top ? 1 : a == VAlign::Bottom ? 3 : 0; }

} // namespace

CellFormatDialog::CellFormatDialog(const CellLook& look, QWidget* parent) : QDialog(parent), m_look(look) {
    setWindowTitle(QStringLiteral("设置单元格格式"));
    auto* tabs = new QTabWidget;

    auto* fontPage = new QWidget;
    auto* fontForm = new QFormLayout(fontPage);
    m_font = new QFontComboBox;
    fontForm->addRow(QStringLiteral("字体："), m_font);
    m_style = new QListWidget;
    m_style->addItems({QStringLiteral("常规"), QStringLiteral("加粗"), QStringLiteral("倾斜")});
    m_style->setMaximumHeight(70);
    fontForm->addRow(QStringLiteral("字  形："), m_style);
    m_size = new QComboBox;
    m_size->setEditable(true);
    for (int s : {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        m_size->addItem(QString::number(s));
    fontForm->addRow(QStringLiteral("字号："), m_size);
    m_underline = new QComboBox;
    m_underline->addItems({QStringLiteral("无"), QStringLiteral("单下划线"), QStringLiteral("删除线")});
    fontForm->addRow(QStringLiteral("下划线："), m_underline);
    m_fontColour = new QPushButton;
    fontForm->addRow(QStringLiteral("颜色："), m_fontColour);
    auto* standard = new QPushButton(QStringLiteral("标准字体"));
    fontForm->addRow(QString(), standard);
    tabs->addTab(fontPage, QStringLiteral("字体"));

    auto* otherPage = new QWidget;
    auto* otherForm = new QFormLayout(otherPage);
    m_hAlign = new QComboBox;
    m_hAlign->addItems({QStringLiteral("默认"), QStringLiteral("居左"), QStringLiteral("居中"),
                        QStringLiteral("居右")});
    otherForm->addRow(QStringLiteral("水平对齐："), m_hAlign);
    m_vAlign = new QComboBox;
    m_vAlign->addItems({QStringLiteral("默认"), QStringLiteral("靠上"), QStringLiteral("居中"),
                        QStringLiteral("靠下")});
    otherForm->addRow(QStringLiteral("垂直对齐："), m_vAlign);
    m_background = new QPushButton;
    otherForm->addRow(QStringLiteral("背景颜色"), m_background);
    m_wrap = new QCheckBox(QStringLiteral("自动换行"));
    m_lock = new QCheckBox(QStringLiteral("锁定单元格"));
    otherForm->addRow(m_wrap);
    otherForm->addRow(m_lock);
    tabs->addTab(otherPage, QStringLiteral("综合"));

    m_preview = new QLabel(QStringLiteral("禾木安装算量软件"));
    m_preview->setMinimumHeight(60);
    m_preview->setAutoFillBackground(true);
    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    auto* box = new QVBoxLayout(this);
    box->addWidget(tabs);
    box->addWidget(m_preview);
    box->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_font, &QFontComboBox::currentFontChanged, this, [this](const QFont& f) {
        m_look.fontName = f.family();
        m_choice.fontName = f.family();
        updatePreview();
    });
    // The row numbers 0, 1 and 2 match the three cases of chooseFontStyle.
    connect(m_style, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseFontStyle(m_style->row(item)); });
    // Only choosing an item of the list takes effect, not typing.
    connect(m_size, &QComboBox::activated, this,
            [this](int index) { chooseSize(m_size->itemText(index)); });
    connect(m_underline, &QComboBox::activated, this, &CellFormatDialog::chooseUnderline);
    connect(m_fontColour, &QPushButton::clicked, this, [this] {
        // The picker starts at the current colour. A cancelled picker returns an invalid colour,
        // which changes nothing.
        const QColor c = QColorDialog::getColor(screenColour(m_look.fontColour, palette()), this);
        if (c.isValid())
            setFontColour(c);
    });
    connect(m_background, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(screenColour(m_look.background, palette()), this);
        if (c.isValid())
            setBackground(c);
    });
    connect(standard, &QPushButton::clicked, this, &CellFormatDialog::standardFont);
    connect(m_hAlign, &QComboBox::currentIndexChanged, this, [this](int i) {
        // -1 comes from an emptied box; returning here keeps HAligns from being indexed with it.
        if (i < 0)
            return;
        m_look.hAlign = HAligns[i];
        m_choice.hAlign = HAligns[i];
        updatePreview();
    });
    connect(m_vAlign, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0)
            return;
        m_look.vAlign = VAligns[i];
        m_choice.vAlign = VAligns[i];
        updatePreview();
    });
    // Wrap and lock change no part of the preview, so it is not redrawn.
    connect(m_wrap, &QCheckBox::toggled, this, [this](bool on) {
        m_look.wrap = on;
        m_choice.wrap = on;
    });
    connect(m_lock, &QCheckBox::toggled, this, [this](bool on) {
        m_look.locked = on;
        m_choice.locked = on;
    });

    // Fills the controls from the given look; no choice is recorded.
    syncControls();
}

// Only the bits in chosen are replaced. Example: a look with Bold|Underline and
// setStyleBits(Italic, Italic) gives Bold|Underline|Italic; setStyleBits(0, Bold|Italic) on that
// gives Underline. styleChosen only gains bits.
void CellFormatDialog::setStyleBits(quint8 bits, quint8 chosen) {
    m_look.styleBits = quint8((m_look.styleBits & ~chosen) | (bits & chosen));
    m_choice.styleBits = quint8((m_choice.styleBits & ~chosen) | (bits & chosen));
    m_choice.styleChosen |= chosen;
}

void CellFormatDialog::chooseFontStyle(int item) {
    // 常规 clears both bold and italic. 加粗 sets bold and leaves italic as it was, and 倾斜 does the
    // reverse.
    if (item == 0)
        setStyleBits(0, fontstyle::Bold | fontstyle::Italic);
    else if (item == 1)
        setStyleBits(fontstyle::Bold, fontstyle::Bold);
    else if (item == 2)
        setStyleBits(fontstyle::Italic, fontstyle::Italic);
    updatePreview();
}

void CellFormatDialog::chooseSize(const QString& text) {
    const int points = cellformat::sizeFromText(text, 9);
    m_look.fontSize = points;
    m_choice.fontSize = points;
    updatePreview();
}

void CellFormatDialog::chooseUnderline(int item) {
    // Underline and strike-out are one choice: 无 clears both, 单下划线 sets Underline and clears
    // StrikeOut, and 删除线 does the opposite.
    const quint8 bits = item == 1 ? fontstyle::Underline : item == 2 ? fontstyle::StrikeOut : 0;
    setStyleBits(bits, fontstyle::Underline | fontstyle::StrikeOut);
    updatePreview();
}

void CellFormatDialog::setFontColour(const QColor& c) {
    m_look.fontColour = fromQColor(c);
    m_choice.fontColour = m_look.fontColour;
    updatePreview();
}

void CellFormatDialog::setBackground(const QColor& c) {
    m_look.background = fromQColor(c);
    m_choice.background = m_look.background;
    updatePreview();
}

void CellFormatDialog::standardFont() {
    // The standard font is 宋体 at 9 points in black with no style bits; background, alignment, wrap
    // and lock stay as they are.
    m_look.fontName = QStringLiteral("宋体");
    m_look.fontSize = 9;
    m_look.fontColour = rgbColour(0, 0, 0);
    m_choice.fontName = m_look.fontName;
    m_choice.fontSize = m_look.fontSize;
    m_choice.fontColour = m_look.fontColour;
    setStyleBits(0, fontstyle::Bold | fontstyle::Italic | fontstyle::Underline | fontstyle::StrikeOut);
    // These values were set by code, so the controls are brought up to match them without
    // recording more choices.
    syncControls();
}

// The controls show the look; setting them is no choice of the user's.
void CellFormatDialog::syncControls() {
    {
        const QSignalBlocker block(m_font);
        m_font->setCurrentFont(QFont(m_look.fontName));
        // A font this system lacks (宋体 on most desktops) is named as the cell has it.
        if (m_font->isEditable() && m_font->currentText() != m_look.fontName)
            m_font->setEditText(m_look.fontName);
    }
    for (QWidget* box : std::initializer_list<QWidget*>{m_size, m_underline, m_hAlign, m_vAlign, m_wrap, m_lock})
        box->blockSignals(true);
    // A size of 0 or less shows an empty size box.
    m_size->setCurrentText(m_look.fontSize > 0 ? QString::number(m_look.fontSize) : QString());
    // When both bits are set, underline wins over strike-out.
    m_underline->setCurrentIndex(m_look.styleBits & fontstyle::Underline   ? 1
                                 : m_look.styleBits & fontstyle::StrikeOut ? 2
                                                                           : 0);
    m_hAlign->setCurrentIndex(hAlignIndex(m_look.hAlign));
    m_vAlign->setCurrentIndex(vAlignIndex(m_look.vAlign));
    m_wrap->setChecked(m_look.wrap);
    m_lock->setChecked(m_look.locked);
    for (QWidget* box : std::initializer_list<QWidget*>{m_size, m_underline, m_hAlign, m_vAlign, m_wrap, m_lock})
        box->blockSignals(false);
    updatePreview();
}

void CellFormatDialog::updatePreview() {
    QFont f(m_look.fontName);
    // A size of 0 or less is drawn at 1 point, so the preview still gets a usable font.
    f.setPointSize(std::max(1, m_look.fontSize));
    f.setBold(m_look.styleBits & fontstyle::Bold);
    f.setItalic(m_look.styleBits & fontstyle::Italic);
    f.setUnderline(m_look.styleBits & fontstyle::Underline);
    f.setStrikeOut(m_look.styleBits & fontstyle::StrikeOut);
    m_preview->setFont(f);
    // Both colours pass through screenColour with the dialog's palette, the same conversion the
    // colour pickers start from.
    const QColor text = screenColour(m_look.fontColour, palette());
    const QColor background = screenColour(m_look.background, palette());
    QPalette p = m_preview->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Window, background);
    m_preview->setPalette(p);
    // "默认" shows as centred, both ways.
    Qt::Alignment a = Qt::AlignHCenter | Qt::AlignVCenter;
    // General and Center both keep the horizontal centre, and Center keeps the vertical one.
    if (m_look.hAlign == HAlign::Left)
        a = (a & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
    else if (m_look.hAlign == HAlign::Right)
        a = (a & ~Qt::AlignHorizontal_Mask) | Qt::AlignRight;
    if (m_look.vAlign == VAlign::Top)
        a = (a & ~Qt::AlignVertical_Mask) | Qt::AlignTop;
    else if (m_look.vAlign == VAlign::Bottom)
        a = (a & ~Qt::AlignVertical_Mask) | Qt::AlignBottom;
    m_preview->setAlignment(a);
    // Each colour button shows its colour as its background, named in #rrggbb form.
    const auto swatch = [](QPushButton* button, const QColor& c) {
        button->setStyleSheet(QStringLiteral("background-color: %1").arg(c.name()));
    };
    swatch(m_fontColour, text);
    swatch(m_background, background);
}

} // namespace quantor
