/*
 * Builds the project overview form, fills it from a stored record, and turns its edits back into a
 * record. The constructor lays out one labelled row for each overview field, then splits the
 * incoming record and puts each value into its row. record() reads the rows back in the same field
 * order and joins them. The constructor and record() match values to rows only through the
 * overview field indices.
 */
#include "gui/document/projectoverviewdialog.h"

#include "engine/document/document.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace quantor {

namespace {
const char16_t* const Labels[] = {u"工程名称：", u"建设单位：", u"施工单位：", u"设计单位：",
                                  u"建筑面积：", u"建筑高度：", u"结构形式：", u"编 制 人：",
                                  u"审 核 人：", u"编制日期："};

} // namespace

ProjectOverviewDialog::ProjectOverviewDialog(const QString& record, QWidget* parent)
    : QDialog(parent), m_structure(new QComboBox(this)), m_date(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("工程概况"));
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(QStringLiteral("此处输入工程概况用于报表打印"), this);
    layout->addWidget(note);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    for (int i = 0; i < overview::FieldCount; ++i) {
        grid->addWidget(new QLabel(QString::fromUtf16(Labels[i]), this), i, 0);
        // Null placeholders keep m_fields indexed by field number, so m_fields[i] is the edit box
        // of field i in the loops below.
        if (i == overview::Structure) {
            m_fields.append(nullptr);
            m_structure->setEditable(true);
            m_structure->addItems({QStringLiteral("框架"), QStringLiteral("砖混"),
                                   QStringLiteral("框剪"), QStringLiteral("剪力墙")});
            // This is the default for a new overview; a stored record replaces it further down.
            m_structure->setCurrentText(QStringLiteral("框架"));
            grid->addWidget(m_structure, i, 1);
        } else if (i == overview::Date) {
            m_fields.append(nullptr);
            auto* row = new QHBoxLayout;
            row->addWidget(m_date, 1);
            auto* pick = new QToolButton(this);
            pick->setText(QStringLiteral("…"));
            pick->setPopupMode(QToolButton::InstantPopup);
            auto* menu = new QMenu(pick);
            auto* calendar = new QCalendarWidget(menu);
            auto* holder = new QWidgetAction(menu);
            holder->setDefaultWidget(calendar);
            menu->addAction(holder);
            pick->setMenu(menu);
            // Picking a day writes it in the date box and closes the popup, so one click finishes
            // the pick.
            connect(calendar, &QCalendarWidget::clicked, this, [this, menu](const QDate& d) {
                m_date->setText(overview::dateText(d));
                menu->close();
            });
            auto* today = new QPushButton(QStringLiteral("今天"), this);
            auto* clear = new QPushButton(QStringLiteral("清除"), this);
            connect(today, &QPushButton::clicked, this,
                    [this] { m_date->setText(overview::dateText(QDate::currentDate())); });
            connect(clear, &QPushButton::clicked, m_date, &QLineEdit::clear);
            row->addWidget(pick);
            row->addWidget(today);
            row->addWidget(clear);
            grid->addLayout(row, i, 1);
        } else {
            auto* edit = new QLineEdit(this);
            edit->setMinimumWidth(260);
            m_fields.append(edit);
            grid->addWidget(edit, i, 1);
        }
    }

    // An empty record skips the split and keeps the defaults. Values past FieldCount are ignored,
    // and a short record leaves its trailing boxes empty.
    const QStringList fields = record.isEmpty() ? QStringList() : overview::split(record);
    for (int i = 0; i < fields.size() && i < overview::FieldCount; ++i) {
        if (i == overview::Structure)
            m_structure->setCurrentText(fields[i]);
        else if (i == overview::Date)
            m_date->setText(overview::shownDate(fields[i]));
        else
            m_fields[i]->setText(fields[i]);
    }

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("确定(&O)"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("取消(&C)"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Returns null for an out-of-range index and also for the structure and date slots, which hold
// placeholders.
QLineEdit* ProjectOverviewDialog::field(int index) const {
    return index >= 0 && index < m_fields.size() ? m_fields[index] : nullptr;
}

QString ProjectOverviewDialog::record() const {
    QStringList values;
    for (int i = 0; i < overview::FieldCount; ++i) {
        if (i == overview::Structure)
            values.append(m_structure->currentText());
        else if (i == overview::Date)
            values.append(m_date->text());
        else
            values.append(m_fields[i]->text());
    }
    return overview::join(values);
}

} // namespace quantor
