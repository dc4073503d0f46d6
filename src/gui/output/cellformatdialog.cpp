#include "gui/output/cellformatdialog.h"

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

QColor toQColor(Colour c) { return QColor(colourRed(c), colourGreen(c), colourBlue(c)); }
Colour fromQColor(const QColor& c) { return rgbColour(c.red(), c.green(), c.blue()); }

void paintSwatch(QPushButton* button, Colour c) {
    button->setStyleSheet(QStringLiteral("background-color: %1").arg(toQColor(c).name()));
}

} // namespace

CellFormatDialog::CellFormatDialog(QWidget* parent) : QDialog(parent) {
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
        m_choice.fontName = f.family();
        updatePreview();
    });
    connect(m_style, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { chooseFontStyle(m_style->row(item)); });
    // Only choosing an item of the list takes effect, not typing.
    connect(m_size, &QComboBox::activated, this,
            [this](int index) { chooseSize(m_size->itemText(index)); });
    connect(m_underline, &QComboBox::activated, this, &CellFormatDialog::chooseUnderline);
    connect(m_fontColour, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(toQColor(m_choice.fontColour), this);
        if (c.isValid())
            setFontColour(c);
    });
    connect(m_background, &QPushButton::clicked, this, [this] {
        const QColor c = QColorDialog::getColor(toQColor(m_choice.background), this);
        if (c.isValid())
            setBackground(c);
    });
    connect(standard, &QPushButton::clicked, this, &CellFormatDialog::standardFont);
    connect(m_hAlign, &QComboBox::currentIndexChanged, this, [this](int i) {
        static const HAlign values[] = {HAlign::Left, HAlign::Center, HAlign::Right};
        m_choice.hAlign = i <= 0 ? std::nullopt : std::optional(values[i - 1]);
        updatePreview();
    });
    connect(m_vAlign, &QComboBox::currentIndexChanged, this, [this](int i) {
        static const VAlign values[] = {VAlign::Top, VAlign::Center, VAlign::Bottom};
        m_choice.vAlign = i <= 0 ? std::nullopt : std::optional(values[i - 1]);
        updatePreview();
    });
    connect(m_wrap, &QCheckBox::toggled, this, [this](bool on) { m_choice.wrap = on; });
    connect(m_lock, &QCheckBox::toggled, this, [this](bool on) { m_choice.locked = on; });

    syncControls();
}

void CellFormatDialog::chooseFontStyle(int item) {
    if (item == 0)
        m_choice.styleBits &= quint8(~(fontstyle::Bold | fontstyle::Italic));
    else if (item == 1)
        m_choice.styleBits |= fontstyle::Bold;
    else if (item == 2)
        m_choice.styleBits |= fontstyle::Italic;
    updatePreview();
}

void CellFormatDialog::chooseSize(const QString& text) {
    m_choice.fontSize = cellformat::sizeFromText(text, 9);
    updatePreview();
}

void CellFormatDialog::chooseUnderline(int item) {
    m_choice.styleBits &= quint8(~(fontstyle::Underline | fontstyle::StrikeOut));
    if (item == 1)
        m_choice.styleBits |= fontstyle::Underline;
    else if (item == 2)
        m_choice.styleBits |= fontstyle::StrikeOut;
    updatePreview();
}

void CellFormatDialog::setFontColour(const QColor& c) {
    m_choice.fontColour = fromQColor(c);
    updatePreview();
}

void CellFormatDialog::setBackground(const QColor& c) {
    m_choice.background = fromQColor(c);
    updatePreview();
}

void CellFormatDialog::standardFont() {
    const CellFormatChoice fresh;
    m_choice.fontName = fresh.fontName;
    m_choice.fontSize = fresh.fontSize;
    m_choice.styleBits = 0;
    m_choice.fontColour = fresh.fontColour;
    syncControls();
}

void CellFormatDialog::syncControls() {
    {
        const QSignalBlocker block(m_font);
        m_font->setCurrentFont(QFont(m_choice.fontName));
    }
    m_size->setCurrentText(QString::number(m_choice.fontSize));
    m_underline->setCurrentIndex(m_choice.styleBits & fontstyle::Underline   ? 1
                                 : m_choice.styleBits & fontstyle::StrikeOut ? 2
                                                                             : 0);
    updatePreview();
}

void CellFormatDialog::updatePreview() {
    QFont f(m_choice.fontName);
    f.setPointSize(std::max(1, m_choice.fontSize));
    f.setBold(m_choice.styleBits & fontstyle::Bold);
    f.setItalic(m_choice.styleBits & fontstyle::Italic);
    f.setUnderline(m_choice.styleBits & fontstyle::Underline);
    f.setStrikeOut(m_choice.styleBits & fontstyle::StrikeOut);
    m_preview->setFont(f);
    QPalette p = m_preview->palette();
    p.setColor(QPalette::WindowText, toQColor(m_choice.fontColour));
    p.setColor(QPalette::Window, toQColor(m_choice.background));
    m_preview->setPalette(p);
    // "默认" shows as centred, both ways.
    Qt::Alignment a = Qt::AlignHCenter | Qt::AlignVCenter;
    if (m_choice.hAlign == HAlign::Left)
        a = (a & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
    else if (m_choice.hAlign == HAlign::Right)
        a = (a & ~Qt::AlignHorizontal_Mask) | Qt::AlignRight;
    if (m_choice.vAlign == VAlign::Top)
        a = (a & ~Qt::AlignVertical_Mask) | Qt::AlignTop;
    else if (m_choice.vAlign == VAlign::Bottom)
        a = (a & ~Qt::AlignVertical_Mask) | Qt::AlignBottom;
    m_preview->setAlignment(a);
    paintSwatch(m_fontColour, m_choice.fontColour);
    paintSwatch(m_background, m_choice.background);
}

} // namespace quantor
