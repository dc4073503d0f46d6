/*
 * A single modeless window that checks one detail row's formula with diagnoseFormula, shows the
 * message and colors the suspicious span red. On apply it writes the edited text back through the
 * sheet's history. open() reuses the window in current, or builds one and runs diagnose once it is
 * shown. Through retire, or a null history from setHistory, the window can outlive its document
 * without touching it: apply then only closes.
 */
#include "gui/editing/diagnosiswindow.h"

#include "engine/calc/diagnosis.h"
#include "engine/document/columns.h"
#include "engine/editing/sheethistory.h"

#include <QLabel>
#include <QTextCursor>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace quantor {

namespace {
QPointer<DiagnosisWindow> current;
}

DiagnosisWindow* DiagnosisWindow::instance() {
    return current.data();
}

void DiagnosisWindow::retire() {
    // current is cleared only when it points to this window, so a newer window stays registered.
    if (current == this)
        current = nullptr;
    m_history = nullptr;
    hide();
    deleteLater();
}

DiagnosisWindow* DiagnosisWindow::open(SheetHistory& history, int row, QWidget* parent) {
    // An existing window keeps its own row and text: the row passed in is ignored and no new
    // diagnosis runs.
    if (current) {
        current->setWindowState(current->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        current->show();
        current->raise();
        return current;
    }
    auto* w = new DiagnosisWindow(history, row, parent);
    w->show();
    w->diagnose();
    return w;
}

DiagnosisWindow::DiagnosisWindow(SheetHistory& history, int row, QWidget* parent)
    : QDialog(parent), m_history(&history), m_row(row),
      m_editor(new QTextEdit(this)), m_message(new QLineEdit(this)) {
    current = this;
    setAttribute(Qt::WA_DeleteOnClose);
    // It opens while the user types formulas: the keys stay with the sheet.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setModal(false);
    setWindowTitle(QStringLiteral("计算公式智能查错"));
    const Sheet& sheet = history.sheet();
    // An invalid cell leaves m_text empty, so the editor starts blank.
    if (sheet.isValid(detailcol::Formula, row))
        m_text = sheet.text(detailcol::Formula, row);
    m_editor->setAcceptRichText(false);
    m_editor->setPlainText(m_text);
    m_message->setReadOnly(true);

    auto* applyButton = new QPushButton(QStringLiteral("应用"), this);
    auto* closeButton = new QPushButton(QStringLiteral("关闭"), this);
    connect(applyButton, &QPushButton::clicked, this, &DiagnosisWindow::apply);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    // Neither button is an auto-default, so Enter triggers neither of them.
    applyButton->setAutoDefault(false);
    closeButton->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("计算公式："), this));
    layout->addWidget(m_editor, 1);
    layout->addWidget(new QLabel(QStringLiteral("错误感知："), this));
    layout->addWidget(m_message);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(applyButton);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);
    resize(420, 260);
}

DiagnosisWindow::~DiagnosisWindow() = default;

int DiagnosisWindow::column() { return detailcol::Formula; }

QString DiagnosisWindow::message() const {
    return m_message->text();
}

void DiagnosisWindow::diagnose() {
    const Diagnosis d = diagnoseFormula(m_text);
    m_message->setText(d.message);
    m_message->setCursorPosition(0);
    if (d.marked())
        mark(d.position, d.length);
}

void DiagnosisWindow::mark(int position, int length) {
    QTextCursor c(m_editor->document());
    const int end = int(m_editor->document()->characterCount()) - 1; // without the final paragraph mark
    // position is 1-based: position 3 with length 2 on "a+b*c" colors "b*", offsets 2 to 4. Both
    // ends are clamped into the text, so a span past the end colors nothing.
    const int from = std::clamp(position - 1, 0, end);
    const int to = std::clamp(position - 1 + length, 0, end);
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    QTextCharFormat red;
    red.setForeground(Qt::red);
    c.mergeCharFormat(red);
    m_editor->setTextCursor(c);
    // The editor's turn when the user comes to the window; the window
    // itself is not activated for it.
    m_editor->setFocus();
}

void DiagnosisWindow::apply() {
    if (!m_history) {
        close();
        return;
    }
    // Line breaks typed in the editor are dropped and the lines joined, then outer spaces are
    // trimmed: "a+\nb " becomes "a+b".
    const QString text = m_editor->toPlainText().split(u'\n').join(QString()).trimmed();
    undoableCellInput(m_history, detailcol::Formula, m_row, text);
    // The cell is made current and the signal is sent before close, because closing deletes the
    // window (WA_DeleteOnClose).
    m_history->sheet().setCurrentCell(detailcol::Formula, m_row);
    emit applied(detailcol::Formula, m_row);
    close();
}

} // namespace quantor
