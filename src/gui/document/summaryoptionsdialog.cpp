/*
 * A dialog that picks one summary mode from a checkable list and one sort option from three radio
 * buttons, starting from the values it is given. The list's check boxes are made to act as one
 * choice: itemChanged unticks every other entry when one is ticked, and ticks an entry again when
 * it is unticked. m_ticking keeps the dialog's own check changes from re-entering that handler.
 * mode() and sort() read the choice back by position, so the order of the labels must match the
 * enums' numbering.
 */
#include "gui/document/summaryoptionsdialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quantor {

namespace {
const char16_t* const ModeLabels[] = {
    u"【工程整体汇总】：将名称相同的项(不区分系统)汇总",
    u"【按系统汇总】：将*分部或系统内相同名称项汇在一起",
    u"【提取SUB汇总】：将SUB汇总项提取到汇总页",
    u"【按编号汇总】：将定额编号相同的行汇总在一起",
};
const char16_t* const SortLabels[] = {u"不排序", u"项目名称", u"定额编号"};
} // namespace

SummaryOptionsDialog::SummaryOptionsDialog(SummaryMode mode, SummarySort sort, QWidget* parent)
    : QDialog(parent), m_modes(new QListWidget(this)), m_sorts(new QButtonGroup(this)) {
    setWindowTitle(QStringLiteral("自动汇总"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("请选择一种汇总方式："), this));
    for (const char16_t* label : ModeLabels) {
        auto* item = new QListWidgetItem(QString::fromUtf16(label), m_modes);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    m_modes->setMinimumWidth(420);
    // The list is sized to show exactly four rows without scrolling: four row heights, the frame
    // on both sides and a small margin.
    m_modes->setFixedHeight(m_modes->sizeHintForRow(0) * 4 + 2 * m_modes->frameWidth() + 4);
    layout->addWidget(m_modes);
    // Clicking a line ticks it, as ticking its box does.
    connect(m_modes, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        item->setCheckState(Qt::Checked);
    });
    // Each check change, including those made in itemChanged itself and in the click handler
    // above, comes back through this signal.
    connect(m_modes, &QListWidget::itemChanged, this, &SummaryOptionsDialog::itemChanged);

    auto* box = new QGroupBox(QStringLiteral("排序"), this);
    auto* row = new QHBoxLayout(box);
    // Button ids 0 to 2 are the positions in SortLabels, which sort() casts back to SummarySort.
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(QString::fromUtf16(SortLabels[i]), box);
        m_sorts->addButton(radio, i);
        row->addWidget(radio);
    }
    layout->addWidget(box);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定(&O)"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("取消(&C)"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // This runs after the signals are connected, so ticking the starting mode goes through
    // itemChanged like a user's tick.
    setMode(mode);
    setSort(sort);
}

void SummaryOptionsDialog::itemChanged(QListWidgetItem* item) {
    // Re-entered from the setCheckState calls below; those changes are the dialog's own and must
    // not be handled as ticks.
    if (m_ticking)
        return;
    m_ticking = true;
    if (item->checkState() == Qt::Checked) {
        for (int i = 0; i < m_modes->count(); ++i)
            if (m_modes->item(i) != item)
                m_modes->item(i)->setCheckState(Qt::Unchecked);
    } else {
        // The ticked entry stays ticked when clicked again.
        item->setCheckState(Qt::Checked);
    }
    m_ticking = false;
}

// The lines of the list and the sort buttons are in the order of the
// modes' and sort options' numbers.
SummaryMode SummaryOptionsDialog::mode() const {
    for (int i = 0; i < m_modes->count(); ++i)
        if (m_modes->item(i)->checkState() == Qt::Checked)
            return SummaryMode(i);
    return SummaryMode::WholeProject;
}

// checkedId() is -1 when no button is checked; std::max turns that into option 0.
SummarySort SummaryOptionsDialog::sort() const { return SummarySort(std::max(0, m_sorts->checkedId())); }

void SummaryOptionsDialog::setMode(SummaryMode mode) {
    // A mode outside the list leaves the ticks as they are.
    if (int(mode) >= 0 && int(mode) < m_modes->count())
        m_modes->item(int(mode))->setCheckState(Qt::Checked);
}

void SummaryOptionsDialog::setSort(SummarySort sort) {
    // An id with no button falls back to the first button, so a sort option ends up checked.
    if (QAbstractButton* b = m_sorts->button(int(sort)))
        b->setChecked(true);
    else if (QAbstractButton* first = m_sorts->button(0))
        first->setChecked(true);
}

} // namespace quantor
