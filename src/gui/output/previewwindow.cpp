/*
 * Shows a ReportLayout page by page in a maximised dialog, with a row of buttons over a
 * ReportPageView and a status line. The view holds the current page; showPage sets it and rewrites
 * the status text, and the Next and Previous buttons are enabled or disabled as the page moves.
 * Page setup edits the settings file, then calls the repaginate callback given by the opener and
 * returns to the first page.
 */
#include "gui/output/previewwindow.h"

#include "gui/output/pagesetupdialog.h"
#include "gui/output/reportpageview.h"
#include "gui/output/reportprinting.h"
#include "print/reportlayout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quantor {

PreviewWindow::PreviewWindow(ReportLayout& layout, Messages& messages,
                             std::function<void()> repaginate, QWidget* parent)
    : QDialog(parent), m_layout(layout), m_messages(messages),
      m_repaginate(std::move(repaginate)) {
    setWindowTitle(QStringLiteral("禾木安装算量-打印预览"));
    setWindowState(Qt::WindowMaximized);
    // The captions follow the button enum order used to index m_buttons, from Next to Close.
    const char16_t* captions[ButtonCount] = {u"下一页(&N)", u"上一页(&P)", u"页边距(&M)",
                                             u"页面设置(&S)", u"打印(&T)", u"输出PDF",
                                             u"关闭(&C)"};
    auto* bar = new QHBoxLayout;
    for (int i = 0; i < ButtonCount; ++i) {
        m_buttons[i] = new QPushButton(QString::fromUtf16(captions[i]));
        // A button does not become the dialog's default when it takes focus, so Enter does not set
        // off the one that last had focus.
        m_buttons[i]->setAutoDefault(false);
        bar->addWidget(m_buttons[i]);
    }
    bar->addStretch();
    m_view = new ReportPageView(&m_layout);
    m_status = new QLabel;
    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->addLayout(bar);
    layoutBox->addWidget(m_view, 1);
    layoutBox->addWidget(m_status);

    connect(m_buttons[Next], &QPushButton::clicked, this, &PreviewWindow::nextPage);
    connect(m_buttons[Previous], &QPushButton::clicked, this, &PreviewWindow::previousPage);
    connect(m_buttons[Margins], &QPushButton::clicked, this, &PreviewWindow::toggleMargins);
    connect(m_buttons[PageSetup], &QPushButton::clicked, this, &PreviewWindow::pageSetup);
    connect(m_buttons[Print], &QPushButton::clicked, this,
            [this] { reportprinting::print(m_layout, this, m_messages); });
    connect(m_buttons[Pdf], &QPushButton::clicked, this,
            &PreviewWindow::exportPdf);
    connect(m_buttons[Close], &QPushButton::clicked, this, &QDialog::accept);

    // Starts on the first page, with nothing before it; Next stays enabled even for a one-page
    // layout and disables itself on its first press.
    m_buttons[Previous]->setEnabled(false);
    showPage(0);
}

int PreviewWindow::currentPage() const { return m_view->page(); }

QString PreviewWindow::statusText() const { return m_status->text(); }

void PreviewWindow::showPage(int page) {
    m_view->setPage(page);
    // Pages are counted from 0 in the view but shown from 1, so page 2 of a five-page layout reads
    // 第3页 共5页.
    m_status->setText(QStringLiteral("打印预览： 第%1页 共%2页").arg(page + 1).arg(m_layout.pageCount()));
}

void PreviewWindow::nextPage() {
    // Pressed on the last page, the button gives up instead of turning.
    if (currentPage() + 1 >= m_layout.pageCount()) {
        m_buttons[Next]->setEnabled(false);
        return;
    }
    showPage(currentPage() + 1);
    m_buttons[Previous]->setEnabled(true);
}

void PreviewWindow::previousPage() {
    if (currentPage() <= 0) {
        m_buttons[Previous]->setEnabled(false);
        return;
    }
    showPage(currentPage() - 1);
    m_buttons[Next]->setEnabled(true);
}

void PreviewWindow::exportPdf() {
    // A chooser set on the window replaces the file dialog; an empty path means the choice was
    // cancelled and nothing is written.
    const QString path =
        m_choosePdfPath ? m_choosePdfPath() : reportprinting::choosePdfPath(this);
    if (!path.isEmpty())
        reportprinting::writePdf(m_layout, path, m_messages);
}

void PreviewWindow::toggleMargins() { m_view->setMarginsShown(!m_view->marginsShown()); }

void PreviewWindow::pageSetup() {
    // No path is given, so the dialog edits the default settings file.
    PageSetupDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only the callback rebuilds the layout, and the page count may change with it, so the window
    // goes back to page 0 and resets both buttons.
    if (m_repaginate)
        m_repaginate();
    m_buttons[Previous]->setEnabled(false);
    m_buttons[Next]->setEnabled(true);
    showPage(0);
}

} // namespace quantor
