/*
 * Builds the three-tab page-setup form and moves its values between the controls and a
 * ProfileFile. The constructor first fills every control it sets from ReportIni::dialogDesign()
 * and then, only if the file exists, overwrites them through load. accept reloads the file, lets
 * store write all keys into it and saves it. The ten text boxes are addressed by index through
 * TextKeys and textValues, which must stay in the same order as text().
 */
#include "gui/output/pagesetupdialog.h"

#include "engine/app/profilefile.h"
#include "engine/app/programfolder.h"
#include "engine/output/report/reportini.h"
#include "gui/app/qtmessages.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quantor {

namespace {

const QString PageInfo = QStringLiteral("PageInfo");
const QString ReportFormat = QStringLiteral("ReportFormat");
const QString ReportCaption = QStringLiteral("ReportCaption");

// The keys of the ten text boxes, in the order of PageSetupDialog::text().
const struct {
    // Refers to one of the namespace-scope strings above; they are defined earlier in this file
    // and so are initialised before this table.
    const QString& section;
    const char16_t* key;
} TextKeys[10] = {
    {ReportFormat, u"CaptionFont"},   {ReportFormat, u"CaptionSize"},
    {ReportFormat, u"HeadFont"},      {ReportFormat, u"HeadSize"},
    {ReportFormat, u"ContentFont"},   {ReportFormat, u"ContentSize"},
    {ReportFormat, u"HeadRowHeight"}, {ReportFormat, u"ContentHeight"},
    {ReportCaption, u"ListCaption"},  {ReportCaption, u"SumCaption"},
};

// Turns the ten text settings of a ReportIni into box texts in TextKeys order, with the numeric
// ones formatted by QString::number.
QStringList textValues(const ReportIni& r) {
    return {r.captionFont,
            QString::number(r.captionSize),
            r.headFont,
            QString::number(r.headSize),
            r.contentFont,
            QString::number(r.contentSize),
            QString::number(r.headRowHeight),
            QString::number(r.contentHeight),
            r.listCaption,
            r.sumCaption};
}

} // namespace

PageSetupDialog::PageSetupDialog(QWidget* parent, QString path)
    : QDialog(parent),
      m_path(path.isEmpty() ? ProgramFolder::configFile(ReportIniFileName) : std::move(path)) {
    setWindowTitle(QStringLiteral("页面设置"));
    auto* tabs = new QTabWidget(this);

    // " 页面 "
    auto* page = new QWidget;
    auto* marginBox = new QGroupBox(QStringLiteral("页边距(毫米)"));
    auto* marginGrid = new QGridLayout(marginBox);
    const char16_t* labels[6] = {u"上边距：", u"下边距：", u"左边距：",
                                 u"右边距：", u"页眉高：", u"页脚高："};
    // The six margins fill a three-row grid of label and box pairs: i / 2 is the row and (i % 2) *
    // 2 the label column, so i = 3 (右边距) lands in row 1 with its label in column 2 and its box in
    // column 3.
    for (int i = 0; i < 6; ++i) {
        m_margins[i] = new QDoubleSpinBox;
        m_margins[i]->setRange(0, 500);
        m_margins[i]->setDecimals(1);
        marginGrid->addWidget(new QLabel(QString::fromUtf16(labels[i])), i / 2, (i % 2) * 2);
        marginGrid->addWidget(m_margins[i], i / 2, (i % 2) * 2 + 1);
    }
    m_centerH = new QCheckBox(QStringLiteral("水平居中"));
    m_centerV = new QCheckBox(QStringLiteral("垂直居中"));
    m_portrait = new QRadioButton(QStringLiteral("纵向"));
    m_landscape = new QRadioButton(QStringLiteral("横向"));
    auto* orientation = new QGroupBox(QStringLiteral("方向"));
    auto* orientationRow = new QHBoxLayout(orientation);
    orientationRow->addWidget(m_portrait);
    orientationRow->addWidget(m_landscape);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(marginBox);
    pageLayout->addWidget(orientation);
    pageLayout->addWidget(m_centerH);
    pageLayout->addWidget(m_centerV);
    pageLayout->addStretch();
    tabs->addTab(page, QStringLiteral(" 页面 "));

    // " 综合 "
    auto* general = new QWidget;
    auto* form = new QFormLayout(general);
    m_border = new QCheckBox(QStringLiteral("外边框线加粗"));
    m_extend = new QCheckBox(QStringLiteral("表格满页打印"));
    m_twips = new QSpinBox;
    m_twips->setRange(0, 200);
    m_twips->setSuffix(QStringLiteral(" Twips"));
    form->addRow(m_border);
    form->addRow(m_extend);
    form->addRow(QStringLiteral("线条大小："), m_twips);
    // Digits and dots only, so a size such as 10.5 can be typed.
    auto* numbers = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]*")), this);
    for (int i = 0; i < 10; ++i)
        m_texts[i] = new QLineEdit;
    // The three sizes and the two row heights; font names and report titles stay free text.
    for (int i : {1, 3, 5, 6, 7})
        m_texts[i]->setValidator(numbers);
    const char16_t* fontLabels[3][2] = {
        {u"标题字体：", u"标题字号："}, {u"表头字体：", u"表头字号："}, {u"内容字体：", u"内容字号："}};
    // Row f pairs name box 2f with size box 2f + 1, e.g. f = 1 takes m_texts[2] and m_texts[3]
    // (表头); the lambda captures f by value so each 改变 button edits its own pair.
    for (int f = 0; f < 3; ++f) {
        auto* row = new QHBoxLayout;
        row->addWidget(m_texts[2 * f]);
        row->addWidget(new QLabel(QString::fromUtf16(fontLabels[f][1])));
        row->addWidget(m_texts[2 * f + 1]);
        auto* change = new QPushButton(QStringLiteral("改变"));
        row->addWidget(change);
        connect(change, &QPushButton::clicked, this,
                [this, f] { chooseFont(m_texts[2 * f], m_texts[2 * f + 1]); });
        form->addRow(QString::fromUtf16(fontLabels[f][0]), row);
    }
    form->addRow(QStringLiteral("表头行高："), m_texts[6]);
    form->addRow(QStringLiteral("内容行高："), m_texts[7]);
    tabs->addTab(general, QStringLiteral(" 综合 "));

    // " 报表标题 "
    auto* titles = new QWidget;
    auto* titleForm = new QFormLayout(titles);
    titleForm->addRow(QStringLiteral("工程量明细-报表标题"), m_texts[8]);
    titleForm->addRow(QStringLiteral("工程量汇总-报表标题"), m_texts[9]);
    tabs->addTab(titles, QStringLiteral(" 报表标题 "));

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("确定(&O)"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消(&C)"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);

    // The design values, which stay when there is no file.
    const ReportIni design = ReportIni::dialogDesign();
    const int margins[6] = {design.up, design.down, design.left, design.right, design.header, design.footer};
    for (int i = 0; i < 6; ++i)
        m_margins[i]->setValue(margins[i]);
    // Portrait is the default; load switches to landscape when the file says so. The centring
    // boxes are not set here and start unchecked unless a file sets them.
    m_portrait->setChecked(true);
    m_border->setChecked(design.heavyBorder);
    m_extend->setChecked(design.extendToPage);
    m_twips->setValue(design.lineTwips);
    const QStringList values = textValues(design);
    for (int i = 0; i < 10; ++i)
        m_texts[i]->setText(values[i]);

    // Without a file the design values above stay in the controls.
    if (QFileInfo::exists(m_path)) {
        ProfileFile file(m_path);
        file.load();
        load(file);
    }
}

void PageSetupDialog::load(const ProfileFile& file) {
    // The parsed values fill the non-text controls and serve as the defaults for the text boxes
    // below.
    const ReportIni r = ReportIni::readForDialog(file);
    const int margins[6] = {r.up, r.down, r.left, r.right, r.header, r.footer};
    for (int i = 0; i < 6; ++i)
        m_margins[i]->setValue(margins[i]);
    m_centerH->setChecked(r.centerHorizontally);
    m_centerV->setChecked(r.centerVertically);
    (r.portrait ? m_portrait : m_landscape)->setChecked(true);
    m_border->setChecked(r.heavyBorder);
    m_extend->setChecked(r.extendToPage);
    m_twips->setValue(r.lineTwips);
    // The boxes show the file's texts as they are ("10.5" included).
    const QStringList defaults = textValues(r);
    // Each text is read raw from the file, and only a key absent from the file falls back to r's
    // value.
    for (int i = 0; i < 10; ++i)
        m_texts[i]->setText(file.value(TextKeys[i].section, QString::fromUtf16(TextKeys[i].key),
                                       defaults[i]));
}

void PageSetupDialog::store(ProfileFile& file) const {
    // Starts from a default-constructed ReportIni; only the fields set below come from the
    // controls before r.write.
    ReportIni r;
    int* margins[6] = {&r.up, &r.down, &r.left, &r.right, &r.header, &r.footer};
    for (int i = 0; i < 6; ++i)
        *margins[i] = qRound(m_margins[i]->value());
    r.centerHorizontally = m_centerH->isChecked();
    r.centerVertically = m_centerV->isChecked();
    r.portrait = m_portrait->isChecked();
    r.heavyBorder = m_border->isChecked();
    r.extendToPage = m_extend->isChecked();
    r.lineTwips = m_twips->value();
    r.write(file);
    // The ten text keys are set after r.write, so for those keys the box texts, as typed, are what
    // ends up in the file.
    for (int i = 0; i < 10; ++i)
        file.setValue(TextKeys[i].section, QString::fromUtf16(TextKeys[i].key), m_texts[i]->text());
}

void PageSetupDialog::accept() {
    ProfileFile file(m_path);
    file.load(); // keeps the lines of other sections
    store(file);
    // On a failed save the warning names the path and the dialog stays open, since QDialog::accept
    // is not reached.
    if (!file.save()) {
        QtMessages(this).warning(QStringLiteral("无法保存页面设置到文件 %1。").arg(m_path));
        return;
    }
    QDialog::accept();
}

void PageSetupDialog::chooseFont(QLineEdit* name, QLineEdit* size) {
    bool ok = false;
    QFont preset(name->text());
    const double points = size->text().toDouble();
    if (points > 0)
        preset.setPointSizeF(points);
    const QFont chosen = QFontDialog::getFont(&ok, preset, this);
    // Cancelling the font dialog leaves both boxes unchanged.
    if (!ok)
        return;
    name->setText(chosen.family());
    // Written back as a whole number of points, so a fractional size chosen in the font dialog
    // does not come back with its fraction.
    size->setText(QString::number(chosen.pointSize()));
}

} // namespace quantor
