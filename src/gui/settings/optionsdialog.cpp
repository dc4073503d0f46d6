/*
 * Builds the options dialog from a copy of Settings and reads the user's choices back from it. The
 * constructor installs the default font and folder choosers, then three tab builders create
 * widgets preloaded from m_shown. Each check box is registered in m_flags and each colour picker
 * in m_colours under its object name, and number and text boxes are kept in members. result()
 * starts from the same copy and overwrites only what the widgets hold, so the string keys it uses
 * must match those given while building the tabs.
 */
#include "gui/settings/optionsdialog.h"

#include "gui/app/filedialogs.h"
#include "gui/settings/colourpicker.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace quantor {

namespace {

// Turns a UTF-16 literal into a QString; the tab tables keep their keys and captions as char16_t
// pointers.
QString t(const char16_t* s) { return QString::fromUtf16(s); }

// A number box's value, or `fallback` when it is empty or outside [low, high].
int numberOf(const QLineEdit* box, int low, int high, int fallback) {
    // toInt fails on an empty box, so "" takes the fallback; "0" in the font size box, below its
    // low bound 1, gives the fallback 10 as well.
    bool ok = false;
    const int v = box->text().toInt(&ok);
    return ok && v >= low && v <= high ? v : fallback;
}

} // namespace

OptionsDialog::OptionsDialog(const Settings& shown, QWidget* parent)
    : QDialog(parent), m_shown(shown) {
    setWindowTitle(QStringLiteral("选项"));
    setObjectName(QStringLiteral("FrmOption"));
    // The choosers are plain members called only from button clicks, so a caller may replace them
    // after construction.
    fontChooser = [](const QFont& start, QWidget* parent) -> std::optional<QFont> {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, start, parent);
        // A cancelled font dialog gives no font, which chooseFont treats as leaving both boxes
        // untouched.
        return ok ? std::optional<QFont>(f) : std::nullopt;
    };
    folderChooser = [](const QString& start, QWidget* parent) {
        return filedialogs::existingFolder(parent, QStringLiteral("请选择一个默认文件夹"), start);
    };
    auto* tabs = new QTabWidget(this);
    tabs->addTab(generalTab(), QStringLiteral(" 常规 "));
    tabs->addTab(coloursTab(), QStringLiteral(" 颜色 "));
    tabs->addTab(printTab(), QStringLiteral(" 打印 "));
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定(&O)"), QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("ok"));
    buttons->addButton(QStringLiteral("取消(&C)"), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
}

QCheckBox* OptionsDialog::addFlag(const QString& key, const QString& caption, bool on,
                                  QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    // The object name doubles as the hash key, so flag(key) and result() find the box by the same
    // string.
    box->setObjectName(key);
    box->setChecked(on);
    // Inserting a key already present replaces the earlier box in the hash, so each key must be
    // used once across all tabs.
    m_flags.insert(key, box);
    return box;
}

QLineEdit* OptionsDialog::numberBox(const QString& key, int value, int digits, QWidget* parent) {
    auto* box = new QLineEdit(QString::number(value), parent);
    box->setObjectName(key);
    // The length limit and the pattern both bound the digit count; the pattern also allows zero
    // digits, so the box may be left empty and result() then falls back. With digits 3 the pattern
    // is "[0-9]{0,3}": "409" is accepted, while "1000" and "-1" cannot be typed.
    box->setMaxLength(digits);
    box->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)), box));
    box->setFixedWidth(60);
    return box;
}

QWidget* OptionsDialog::generalTab() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    const Settings& s = m_shown;

    auto* saveRow = new QHBoxLayout;
    saveRow->addWidget(addFlag(QStringLiteral("AutoSave"), t(u"自动保存"), s.autoSave, page));
    saveRow->addWidget(new QLabel(QStringLiteral("每隔"), page));
    // Four digits allow up to 9999, the top of the range result() accepts for the minutes.
    m_minutes = numberBox(QStringLiteral("Time"), s.autoSaveMinutes, 4, page);
    saveRow->addWidget(m_minutes);
    saveRow->addWidget(new QLabel(QStringLiteral("分钟"), page));
    saveRow->addWidget(addFlag(QStringLiteral("ShowHint"), t(u"每次弹出提示窗口"),
                               s.askBeforeAutoSave, page));
    saveRow->addStretch();
    layout->addLayout(saveRow);

    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(new QLabel(QStringLiteral("字体："), page));
    m_font = new QLineEdit(s.fontName, page);
    m_font->setObjectName(QStringLiteral("Font"));
    // Read-only, so the family changes only through the 改变 button and always holds either the
    // given name or a chooser's answer.
    m_font->setReadOnly(true);
    fontRow->addWidget(m_font);
    auto* change = new QPushButton(QStringLiteral("改变"), page);
    change->setObjectName(QStringLiteral("changeFont"));
    connect(change, &QPushButton::clicked, this, &OptionsDialog::chooseFont);
    fontRow->addWidget(change);
    fontRow->addWidget(new QLabel(QStringLiteral("字号："), page));
    m_size = numberBox(QStringLiteral("Size"), s.fontSize, 3, page);
    fontRow->addWidget(m_size);
    fontRow->addWidget(new QLabel(QStringLiteral("行高："), page));
    m_rowHeight = numberBox(QStringLiteral("RowHeight"), s.rowHeight, 3, page);
    fontRow->addWidget(m_rowHeight);
    fontRow->addStretch();
    layout->addLayout(fontRow);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(QStringLiteral("文件默认路径："), page));
    m_folder = new QLineEdit(s.documentFolder, page);
    m_folder->setObjectName(QStringLiteral("FilePath"));
    // Read-only as well; only the "..." button's chooser can change the folder.
    m_folder->setReadOnly(true);
    folderRow->addWidget(m_folder, 1);
    auto* browse = new QPushButton(QStringLiteral("..."), page);
    browse->setObjectName(QStringLiteral("chooseFolder"));
    connect(browse, &QPushButton::clicked, this, &OptionsDialog::chooseFolder);
    folderRow->addWidget(browse);
    layout->addLayout(folderRow);

    auto* generationsRow = new QHBoxLayout;
    generationsRow->addWidget(new QLabel(QStringLiteral("备份版本保留"), page));
    m_backupGenerations = numberBox(QStringLiteral("BakGenerations"), s.backupGenerations, 3, page);
    generationsRow->addWidget(m_backupGenerations);
    generationsRow->addWidget(new QLabel(QStringLiteral("个，最长"), page));
    // Four digits here against three for the generations box, matching the 9999 and 999 limits
    // result() applies.
    m_backupDays = numberBox(QStringLiteral("BakDays"), s.backupDays, 4, page);
    generationsRow->addWidget(m_backupDays);
    generationsRow->addWidget(new QLabel(QStringLiteral("天(0为不限)"), page));
    generationsRow->addStretch();
    layout->addLayout(generationsRow);

    auto* grid = new QGridLayout;
    const struct {
        const char16_t* key;
        const char16_t* caption;
        bool on;
    } flags[] = {
        {u"CreateBak", u"自动创建工程备份文件", s.createBackups},
        {u"RealTimeCalc", u"实时计算(数据量大时，为了提高性能，可关闭此选项)", s.realTimeCalc},
        {u"AutoMulSign", u"键盘在计算公式中输入*号时，立即自动转换为×", s.typeStarAsTimes},
        {u"AutoDivSign", u"键盘在计算公式中输入/号时，立即自动转换为÷", s.typeSlashAsDivide},
        {u"ErrorInduct", u"开启“计算公式错误感知”功能", s.openDiagnosisOnError},
        {u"ServerNewVer", u"软件启动时检测新版本", s.checkForUpdates},
        {u"RealUpdateSUM", u"实时更新工程量汇总表", s.rebuildSummaryOnShow},
        {u"CellAutoComplete", u"单元格记忆键入", s.cellAutoComplete},
    };
    int row = 0;
    // Each flag spans both grid columns; `row` ends one past the last flag, where the Enter label
    // and box go.
    for (const auto& f : flags)
        grid->addWidget(addFlag(t(f.key), t(f.caption), f.on, page), row++, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("按Enter键移动方向："), page), row, 0);
    m_enterMove = new QComboBox(page);
    m_enterMove->setObjectName(QStringLiteral("MoveCursor"));
    for (const char16_t* c : {u"默认", u"向下", u"向右", u"向上", u"向左"})
        m_enterMove->addItem(t(c));
    // The index and the enum value are cast into each other here and, through cursorMoveOf, in
    // result(), so the item order must follow the enum's order.
    m_enterMove->setCurrentIndex(int(s.enterMove));
    grid->addWidget(m_enterMove, row, 1);
    layout->addLayout(grid);
    layout->addStretch();
    return page;
}

QWidget* OptionsDialog::coloursTab() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    const ColourSettings& c = m_shown.colours;
    const struct {
        const char16_t* key;
        const char16_t* label;
        Colour colour;
    } rows[] = {
        {u"Variable", u"变量列：", c.variable}, {u"Amount", u"数量列：", c.amount},
        {u"Chapter", u"章 *：", c.chapter},     {u"J2Color", u"节* *：", c.j2},
        {u"J3Color", u"小节***：", c.j3},       {u"SUB", u"汇总：", c.sub},
        {u"ExplanColor", u"注释[]：", c.explan},
    };
    for (const auto& r : rows) {
        auto* picker = new ColourPicker(r.colour, page);
        picker->setObjectName(t(r.key));
        // Registered under the same key as its object name, which result() and colourPicker(key)
        // look up.
        m_colours.insert(t(r.key), picker);
        form->addRow(t(r.label), picker);
    }
    return page;
}

QWidget* OptionsDialog::printTab() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    const Settings& s = m_shown;
    // Print options join m_flags too, so result() reads them with the same on() helper as the
    // general ones.
    layout->addWidget(addFlag(QStringLiteral("Multiply"),
                              t(u"打印时自动将\"* 、/ \"转换为\"×、 ÷\""),
                              s.printSignsAsTimesDivide, page));
    layout->addWidget(addFlag(QStringLiteral("Debh"), t(u"只打印有定额编号的项目"),
                              s.printCodedItemsOnly, page));
    layout->addWidget(addFlag(QStringLiteral("PrintColor"), t(u"打印表格背景颜色"),
                              s.printBackgrounds, page));
    layout->addWidget(addFlag(QStringLiteral("PrintSUB"), t(u"只打印SUB汇总项目"),
                              s.printSubtotalRowsOnly, page));
    layout->addWidget(addFlag(QStringLiteral("PrintFBSpan"),
                              t(u"定额编号中*和**所在行，打印时合并当前行单元格"),
                              s.mergeHeadingRowsInPrint, page));
    layout->addStretch();
    return page;
}

void OptionsDialog::chooseFont() {
    // The chooser opens on the shown family at 10 points; the value of the size box is not passed
    // in.
    const std::optional<QFont> f = fontChooser(QFont(m_font->text(), 10), this);
    if (!f)
        return;
    // Only the family is kept from the chosen font; weight, style and the like are dropped.
    m_font->setText(f->family());
    // pointSize() is -1 for a font sized in pixels, and the size box then keeps its value.
    if (f->pointSize() > 0)
        m_size->setText(QString::number(f->pointSize()));
}

void OptionsDialog::chooseFolder() {
    const QString folder = folderChooser(m_folder->text(), this);
    // An empty answer, as from a cancelled browser, keeps the folder already shown.
    if (!folder.isEmpty())
        m_folder->setText(folder);
}

Settings OptionsDialog::result() const {
    // Copying m_shown leaves every setting that has no widget in the dialog unchanged in the
    // result.
    Settings s = m_shown;
    // Each key here must have been registered by addFlag while the tabs were built.
    auto on = [this](const char16_t* key) { return m_flags.value(t(key))->isChecked(); };
    s.autoSave = on(u"AutoSave");
    s.askBeforeAutoSave = on(u"ShowHint");
    s.createBackups = on(u"CreateBak");
    s.realTimeCalc = on(u"RealTimeCalc");
    s.typeStarAsTimes = on(u"AutoMulSign");
    s.typeSlashAsDivide = on(u"AutoDivSign");
    s.openDiagnosisOnError = on(u"ErrorInduct");
    s.checkForUpdates = on(u"ServerNewVer");
    s.rebuildSummaryOnShow = on(u"RealUpdateSUM");
    s.cellAutoComplete = on(u"CellAutoComplete");
    s.printSignsAsTimesDivide = on(u"Multiply");
    s.printCodedItemsOnly = on(u"Debh");
    s.printBackgrounds = on(u"PrintColor");
    s.printSubtotalRowsOnly = on(u"PrintSUB");
    s.mergeHeadingRowsInPrint = on(u"PrintFBSpan");
    // An empty box is no number: the key's default, as when the file holds none.
    s.autoSaveMinutes = numberOf(m_minutes, 0, 9999, 10);
    s.backupGenerations = numberOf(m_backupGenerations, 0, 999, Settings().backupGenerations);
    s.backupDays = numberOf(m_backupDays, 0, 9999, Settings().backupDays);
    // A font of size 0 or a row of height 0 would hide the sheet.
    s.fontSize = numberOf(m_size, 1, 400, 10);
    // The boxes hold up to 999: a font size of 500 is out of range and reads as 10, while a row
    // height of 409 is kept.
    s.rowHeight = numberOf(m_rowHeight, 1, 409, 19);
    s.fontName = m_font->text();
    s.documentFolder = m_folder->text();
    // Maps the combo index back to the enum, the reverse of the cast used in generalTab.
    s.enterMove = cursorMoveOf(m_enterMove->currentIndex());
    ColourSettings& c = s.colours;
    // Keys must match those in coloursTab's table.
    c.variable = m_colours.value(QStringLiteral("Variable"))->colour();
    c.amount = m_colours.value(QStringLiteral("Amount"))->colour();
    c.chapter = m_colours.value(QStringLiteral("Chapter"))->colour();
    c.j2 = m_colours.value(QStringLiteral("J2Color"))->colour();
    c.j3 = m_colours.value(QStringLiteral("J3Color"))->colour();
    c.sub = m_colours.value(QStringLiteral("SUB"))->colour();
    c.explan = m_colours.value(QStringLiteral("ExplanColor"))->colour();
    return s;
}

} // namespace quantor
