/*
 * Builds the two-choice sort dialog. Both radio buttons share one group box, so Qt keeps them
 * exclusive, with the name button checked at construction. column() turns the checked button into
 * a summary column.
 */
#include "gui/libraries/summarysortdialog.h"

#include "engine/document/columns.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quantor {

SummarySortDialog::SummarySortDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("排序"));
    auto* group = new QGroupBox(QStringLiteral("排序条件"), this);
    m_code = new QRadioButton(QStringLiteral("定额编号"), group);
    m_name = new QRadioButton(QStringLiteral("项目名称"), group);
    m_name->setChecked(true);
    auto* choices = new QVBoxLayout(group);
    choices->addWidget(m_code);
    choices->addWidget(m_name);

    auto* ok = new QPushButton(QStringLiteral("确定(&O)"), this);
    auto* cancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
}

// Anything other than the code button being checked gives summarycol::Name.
int SummarySortDialog::column() const { return m_code->isChecked() ? summarycol::Code : summarycol::Name; }

} // namespace quantor
