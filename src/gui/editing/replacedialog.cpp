/*
 * Builds the modeless find-and-replace window, with two labelled line edits and two option boxes
 * on the left and a column of four buttons on the right. Each action button only emits a signal
 * carrying the field texts at the moment of the click, so the dialog itself searches nothing and
 * changes no text. Cancel only hides the dialog, which is why the edits keep their contents for
 * the next present().
 */
#include "gui/editing/replacedialog.h"

#include "engine/editing/editingtexts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quantor {

ReplaceDialog::ReplaceDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tooltext::ReplaceCaption);
    setModal(false);

    auto* findLabel = new QLabel(tooltext::FindWhat, this);
    m_find = new QLineEdit(this);
    // The buddy ties the label's mnemonic to its edit, so the caption's shortcut moves focus into
    // that field.
    findLabel->setBuddy(m_find);
    auto* replaceLabel = new QLabel(tooltext::ReplaceWith, this);
    m_replace = new QLineEdit(this);
    replaceLabel->setBuddy(m_replace);
    m_wholeWord = new QCheckBox(tooltext::WholeWord, this);
    m_matchCase = new QCheckBox(tooltext::MatchCase, this);

    m_findNext = new QPushButton(tooltext::FindNextButton, this);
    // Find Next is the default button, so Enter in either field emits findNextRequested.
    // Auto-default is turned off on the other buttons so that Find Next stays the Enter target
    // even while one of them has focus.
    m_findNext->setDefault(true);
    m_replaceOne = new QPushButton(tooltext::ReplaceButton, this);
    m_replaceAll = new QPushButton(tooltext::ReplaceAllButton, this);
    auto* cancel = new QPushButton(tooltext::CancelButton, this);
    for (QPushButton* b : {m_replaceOne, m_replaceAll, cancel})
        b->setAutoDefault(false);

    auto* fields = new QGridLayout;
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(m_find, 0, 1);
    fields->addWidget(replaceLabel, 1, 0);
    fields->addWidget(m_replace, 1, 1);
    fields->addWidget(m_wholeWord, 2, 0, 1, 2);
    fields->addWidget(m_matchCase, 3, 0, 1, 2);
    // The stretch row below the checkboxes keeps the fields packed at the top when the dialog
    // grows taller.
    fields->setRowStretch(4, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_findNext);
    buttons->addWidget(m_replaceOne);
    buttons->addWidget(m_replaceAll);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);

    connect(m_findNext, &QPushButton::clicked, this,
            [this] { emit findNextRequested(m_find->text()); });
    connect(m_replaceOne, &QPushButton::clicked, this,
            [this] { emit replaceRequested(m_find->text(), m_replace->text()); });
    connect(m_replaceAll, &QPushButton::clicked, this,
            [this] { emit replaceAllRequested(m_find->text(), m_replace->text()); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::hide);
}

void ReplaceDialog::present() {
    // raise and activateWindow bring an already open dialog to the front, even one lying behind
    // other windows, before the find field takes focus.
    show();
    raise();
    activateWindow();
    m_find->setFocus();
}

QString ReplaceDialog::findText() const { return m_find->text(); }
QString ReplaceDialog::replaceText() const { return m_replace->text(); }
void ReplaceDialog::setFindText(const QString& text) { m_find->setText(text); }
void ReplaceDialog::setReplaceText(const QString& text) { m_replace->setText(text); }

} // namespace quantor
