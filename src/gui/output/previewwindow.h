#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace quantor {

class Messages;
class ReportLayout;
class ReportPageView;

// The print preview "禾木安装算量-打印预览": one page of a paginated report
// at a time, with the buttons to turn pages, show the margin lines, change
// the page setup, print, write a PDF and close, and the status text
// "打印预览： 第%d页 共%d页". The layout and the messages belong to the
// caller. After the page-setup dialog is confirmed, `repaginate` is called
// to apply "Report.ini" again and paginate anew; the first page is shown.
class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    enum Button { Next, Previous, Margins, PageSetup, Print, Pdf, Close, ButtonCount };

    PreviewWindow(ReportLayout& layout, Messages& messages,
                  std::function<void()> repaginate = {}, QWidget* parent = nullptr);

    int currentPage() const;
    QString statusText() const;
    QPushButton* button(Button b) const { return m_buttons[b]; }
    ReportPageView* view() const { return m_view; }

    // The buttons' actions.
    void nextPage();
    void previousPage();
    void toggleMargins();
    void pageSetup();
    // Where "输出PDF" asks for the file; by default the save dialog.
    void setPdfPathChooser(std::function<QString()> choose) { m_choosePdfPath = std::move(choose); }
    void exportPdf();

private:
    void showPage(int page);

    ReportLayout& m_layout;
    Messages& m_messages;
    std::function<void()> m_repaginate;
    std::function<QString()> m_choosePdfPath;
    ReportPageView* m_view = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_buttons[ButtonCount] = {};
};

} // namespace quantor
