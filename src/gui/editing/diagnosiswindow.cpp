#include "gui/editing/diagnosiswindow.h"

#include "engine/calc/diagnosis.h"
#include "engine/editing/sheethistory.h"

#include <QLabel>
#include <QTextCursor>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace quantor {

namespace {
QPointer<DiagnosisWindow> current;
}

DiagnosisWindow* DiagnosisWindow::instance() {
    return current.data();
}

DiagnosisWindow* DiagnosisWindow::open(SheetHistory& history, QWidget* parent) {
    if (current) {
        current->setWindowState(current->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        current->show();
        current->raise();
        return current;
    }
    const Sheet& sheet = history.sheet();
    auto* w = new DiagnosisWindow(history, sheet.currentColumn(), sheet.currentRow(), parent);
    w->show();
    // Once the window is on screen, so that the mark and the focus land.
    QTimer::singleShot(2, w, [w] {
        w->diagnose();
        w->activateWindow();
        w->m_editor->setFocus();
    });
    return w;
}

DiagnosisWindow::DiagnosisWindow(SheetHistory& history, int col, int row, QWidget* parent)
    : QDialog(parent), m_history(history), m_col(col), m_row(row),
      m_editor(new QTextEdit(this)), m_message(new QLineEdit(this)) {
    current = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowTitle(QStringLiteral("计算公式智能查错"));
    const Sheet& sheet = history.sheet();
    if (row >= 0 && row < sheet.rowCount() && col >= 0 && col < sheet.columnCount())
        m_text = sheet.text(col, row);
    m_editor->setAcceptRichText(false);
    m_editor->setPlainText(m_text);
    m_message->setReadOnly(true);

    auto* applyButton = new QPushButton(QStringLiteral("应用"), this);
    auto* closeButton = new QPushButton(QStringLiteral("关闭"), this);
    connect(applyButton, &QPushButton::clicked, this, &DiagnosisWindow::apply);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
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
    const int from = std::clamp(position - 1, 0, end);
    const int to = std::clamp(position - 1 + length, 0, end);
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    QTextCharFormat red;
    red.setForeground(Qt::red);
    c.mergeCharFormat(red);
    m_editor->setTextCursor(c);
    m_editor->setFocus();
}

void DiagnosisWindow::apply() {
    const QString text = m_editor->toPlainText().split(u'\n').join(QString()).trimmed();
    undoableCellInput(&m_history, m_col, m_row, text);
    m_history.sheet().setCurrentCell(m_col, m_row);
    emit applied(m_col, m_row);
    close();
}

} // namespace quantor
