/*
 * Offers five preset zooms and a custom percentage as radio buttons and keeps the custom box in
 * step with them. On 确定 it stores the picked value, which zoom() then returns.
 */
#include "gui/output/zoomdialog.h"

#include "engine/app/messages.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace quantor {

namespace {
// These are the preset percentages: Values[i] belongs to m_choices[i], and the last choice, 自定义,
// has no entry here.
const int Values[] = {200, 150, 100, 75, 50};
}

ZoomDialog::ZoomDialog(int zoom, Messages& messages, QWidget* parent)
    : QDialog(parent), m_messages(messages), m_zoom(zoom) {
    setWindowTitle(QStringLiteral("显示比例"));
    auto* group = new QGroupBox(QStringLiteral("缩放"));
    auto* gl = new QVBoxLayout(group);
    for (int i = 0; i < ChoiceCount - 1; ++i) {
        m_choices[i] = new QRadioButton(QStringLiteral("%1%").arg(Values[i]));
        gl->addWidget(m_choices[i]);
    }
    auto* customRow = new QHBoxLayout;
    m_choices[ChoiceCount - 1] = new QRadioButton(QStringLiteral("自定义"));
    // The box always starts with the given zoom, whether it is a preset or not.
    m_custom = new QLineEdit(QString::number(zoom));
    m_custom->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_custom));
    customRow->addWidget(m_choices[ChoiceCount - 1]);
    customRow->addWidget(m_custom);
    customRow->addWidget(new QLabel(QStringLiteral("%")));
    gl->addLayout(customRow);

    // An opening zoom that matches no preset checks 自定义: 75 checks the fourth button, while 120
    // checks 自定义 with 120 in the box.
    int chosen = ChoiceCount - 1;
    for (int i = 0; i < ChoiceCount - 1; ++i)
        if (Values[i] == zoom)
            chosen = i;
    m_choices[chosen]->setChecked(true);
    for (int i = 0; i < ChoiceCount - 1; ++i) {
        const int value = Values[i];
        connect(m_choices[i], &QRadioButton::clicked, this,
                [this, value] { m_custom->setText(QString::number(value)); });
    }
    // textEdited fires only on typing, not on the setText of a preset click, so only typing
    // switches to 自定义.
    connect(m_custom, &QLineEdit::textEdited, this,
            [this] { m_choices[ChoiceCount - 1]->setChecked(true); });

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &ZoomDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* box = new QVBoxLayout(this);
    box->addWidget(group);
    box->addWidget(buttons);
}

void ZoomDialog::accept() {
    // A checked preset wins over whatever the box holds.
    for (int i = 0; i < ChoiceCount - 1; ++i)
        if (m_choices[i]->isChecked()) {
            m_zoom = Values[i];
            QDialog::accept();
            return;
        }
    bool ok = false;
    const int value = m_custom->text().toInt(&ok);
    // The validator lets only digits through, so this fails on an empty box or on more digits than
    // an int holds; the warning keeps the dialog open.
    if (!ok) {
        m_messages.warning(QStringLiteral("'%1' 不是有效的整数值").arg(m_custom->text()));
        return;
    }
    m_zoom = value;
    QDialog::accept();
}

} // namespace quantor
