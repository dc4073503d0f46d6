/*
 * Shows each Messages box as a modal QMessageBox over the window that boxParent picks, widened to
 * fit its caption, with the program's own button captions and the clicked button mapped back to an
 * Answer.
 */
#include "gui/app/qtmessages.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

namespace quantor {

namespace {

QMessageBox::Icon iconOf(Messages::Icon icon) {
    switch (icon) {
    case Messages::Warning: return QMessageBox::Warning;
    case Messages::Error: return QMessageBox::Critical;
    case Messages::Information: break;
    }
    // Information, and any value the switch does not list, gets the information icon.
    return QMessageBox::Information;
}

} // namespace

// A box as narrow as "查找完毕!" would leave no room for its caption beside the
// title bar's buttons: it is at least as wide as the caption needs.
int QtMessages::minimumWidth(const QString& caption) {
    const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
    // A caption 100 pixels wide in the title-bar font gives 300; any caption up to 80 pixels gets
    // the floor of 280.
    return std::max(280, fm.horizontalAdvance(caption) + 200);
}

QWidget* QtMessages::boxParent() const {
    // A modal widget comes first, so a box raised from inside a dialog opens over that dialog.
    QWidget* active = QApplication::activeModalWidget();
    if (!active)
        active = QApplication::activeWindow();
    // The active window is used only when it is m_parent or one of its descendants; any other
    // window, or none, gives m_parent, which is null once that widget is destroyed.
    for (QWidget* w = active; w; w = w->parentWidget())
        if (w == m_parent)
            return active;
    return m_parent;
}

Messages::Answer QtMessages::show(const Box& box) {
    QMessageBox mb(iconOf(box.icon), box.caption, box.text, QMessageBox::NoButton, boxParent());
    // Paths and addresses in a box can be selected and copied.
    mb.setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A spacer in a new bottom row spanning every column holds the box at minimumWidth.
    if (auto* grid = qobject_cast<QGridLayout*>(mb.layout()))
        grid->addItem(new QSpacerItem(minimumWidth(box.caption), 0, QSizePolicy::Minimum,
                                      QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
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
    // Escape means cancel when there is a cancel button, else no.
    mb.setEscapeButton(cancel ? cancel : no);
    mb.exec();
    if (mb.clickedButton() == yes)
        return Yes;
    // A Yes/No box closed any other way counts as No; with a cancel button, anything but yes or no
    // counts as Cancel.
    if (mb.clickedButton() == no || !cancel)
        return No;
    return Cancel;
}

} // namespace quantor
