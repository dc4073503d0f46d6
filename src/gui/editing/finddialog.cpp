/*
 * A modeless find dialog that only collects the search text and options; the searching is left to
 * whatever handles findNextRequested. That signal carries the field's current text on each click
 * of the find-next button. Cancel hides the dialog instead of closing it. present() reuses the
 * dialog, clears the text and gives the field focus.
 */
#include "gui/editing/finddialog.h"

#include "engine/editing/editingtexts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace quantor {

FindDialog::FindDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tooltext::FindCaption);
    setModal(false);

    auto* label = new QLabel(tooltext::FindWhat, this);
    m_find = new QLineEdit(this);
    label->setBuddy(m_find);
    m_wholeWord = new QCheckBox(tooltext::WholeWord, this);
    m_matchCase = new QCheckBox(tooltext::MatchCase, this);
    auto* direction = new QGroupBox(tooltext::Direction, this);
    m_up = new QRadioButton(tooltext::DirectionUp, direction);
    m_down = new QRadioButton(tooltext::DirectionDown, direction);
    // Searching starts in the downward direction.
    m_down->setChecked(true);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(m_up);
    directionLayout->addWidget(m_down);

    m_findNext = new QPushButton(tooltext::FindNextButton, this);
    // As the default button, find-next is pressed by Enter in the field; cancel is kept from
    // taking over as the default.
    m_findNext->setDefault(true);
    auto* cancel = new QPushButton(tooltext::CancelButton, this);
    cancel->setAutoDefault(false);

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(label);
    findRow->addWidget(m_find, 1);
    auto* options = new QHBoxLayout;
    auto* checks = new QVBoxLayout;
    checks->addWidget(m_wholeWord);
    checks->addWidget(m_matchCase);
    options->addLayout(checks);
    options->addWidget(direction);
    auto* fields = new QVBoxLayout;
    fields->addLayout(findRow);
    fields->addLayout(options);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_findNext);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);

    connect(m_findNext, &QPushButton::clicked, this,
            [this] { emit findNextRequested(m_find->text()); });
    // Hidden, not closed, so the options are kept for the next present().
    connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
}

void FindDialog::present() {
    // Each present() starts with an empty field, whatever was typed before.
    m_find->clear();
    show();
    raise();
    // The window is activated as well as raised, so typing goes straight into the field.
    activateWindow();
    m_find->setFocus();
}

QString FindDialog::findText() const { return m_find->text(); }

void FindDialog::setFindText(const QString& text) { m_find->setText(text); }

} // namespace quantor
