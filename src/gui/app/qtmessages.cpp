#include "gui/app/qtmessages.h"

#include <QMessageBox>
#include <QPushButton>

namespace quantor {

namespace {

QMessageBox::Icon iconOf(Messages::Icon icon) {
    switch (icon) {
    case Messages::Warning: return QMessageBox::Warning;
    case Messages::Error: return QMessageBox::Critical;
    case Messages::Information: break;
    }
    return QMessageBox::Information;
}

} // namespace

Messages::Answer QtMessages::show(const Box& box) {
    QMessageBox mb(iconOf(box.icon), box.caption, box.text, QMessageBox::NoButton, m_parent);
    if (box.buttons == OkButton) {
        mb.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
        mb.exec();
        return Ok;
    }
    QPushButton* yes = mb.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
    QPushButton* no = mb.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
    QPushButton* cancel = box.buttons == YesNoCancel
                              ? mb.addButton(QStringLiteral("取消"), QMessageBox::RejectRole)
                              : nullptr;
    mb.setDefaultButton(yes);
    mb.setEscapeButton(cancel ? cancel : no);
    mb.exec();
    if (mb.clickedButton() == yes)
        return Yes;
    if (mb.clickedButton() == no || !cancel)
        return No;
    return Cancel;
}

} // namespace quantor
