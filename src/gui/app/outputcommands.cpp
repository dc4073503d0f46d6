/*
 * Turns the main window's output commands and its 格式 toolbar into work on the active document
 * window. Preview, print and PDF go through buildReport, which fills the document's shared staging
 * sheet doc.print from the detail, summary or reverse-lookup sheet and paginates that sheet into a
 * ReportLayout. print and exportPdf clear the staging sheet afterwards; previews leave it filled.
 * Most format commands read the active sheet's current cell or column and hand their change to the
 * active sheet's history. The toolbar keeps its controls in one shared FormatBar, which the
 * control handlers and the window-activation handler all capture.
 */
#include "gui/app/outputcommands.h"

#include "engine/app/messages.h"
#include "engine/output/excel/excelexport.h"
#include "engine/output/report/reportbuilder.h"
#include "engine/sheet/shownstyle.h"
#include "gui/app/dialogs.h"
#include "engine/app/profilefile.h"
#include "gui/app/mainwindow.h"
#include "gui/app/shellcommands.h"
#include "gui/app/toolcommands.h"
#include "gui/document/documentwindow.h"
#include "engine/editing/sheethistory.h"
#include "engine/output/format/cellformat.h"
#include "gui/editing/inputdialogs.h"
#include "gui/output/cellformatdialog.h"
#include "gui/output/columnsetupdialog.h"
#include "gui/output/excelimportdialog.h"
#include "gui/output/pagesetupdialog.h"
#include "gui/output/previewwindow.h"
#include "gui/output/reportprinting.h"
#include "gui/output/zoomdialog.h"
#include "gui/sheetgrid/sheetgrid.h"
#include "print/reportlayout.h"
#include "engine/output/report/reporttexts.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinterInfo>
#include <QToolBar>

#include <memory>

namespace quantor::outputcommands {

namespace {

// Copies the print switches in the order the PrintOptions aggregate declares its members, so
// reordering either struct silently changes which flag means what.
PrintOptions printOptions(const Settings& s) {
    return {s.printSubtotalRowsOnly, s.mergeHeadingRowsInPrint, s.printSignsAsTimesDivide,
            s.printBackgrounds, s.colours};
}

ReportSource activeSource(DocumentWindow& w) {
    // Only the summary page prints the summary sheet; every other page of the window prints the
    // detail sheet.
    return w.currentPage() == Page::Summary ? ReportSource::Summary : ReportSource::Detail;
}

// Whether any data row holds a text; an empty lookup has nothing to print.
bool hasContent(const Sheet& sheet) {
    // Scanning starts past the fixed rows and columns, so captions there do not count: a sheet
    // holding only fixed cells returns false.
    for (int row = sheet.fixedRows(); row < sheet.rowCount(); ++row)
        for (int col = sheet.fixedColumns(); col < sheet.columnCount(); ++col)
            if (!sheet.text(col, row).isEmpty())
                return true;
    return false;
}

// Builds the report of the window's active page in its staging sheet and
// paginates it; null after the reason was shown.
std::unique_ptr<ReportLayout> buildReport(MainWindow& m, DocumentWindow& w, ReportSource source) {
    Document& doc = w.document();
    ReportBuilder::Input in;
    in.source = source;
    in.options = printOptions(m.settings());
    // The report settings are read again on every build, so ini edits made between two previews
    // take effect.
    in.ini = ReportIni::load();
    in.overviewRecord = doc.overviewRecord;
    // The reverse lookup is checked for content here and built without the options or messages;
    // for the other two sources, ReportBuilder::build does its own checks and reports its own
    // reason.
    if (source == ReportSource::ReverseLookup) {
        if (!hasContent(doc.reverseLookup)) {
            m.messages().information(reporttexts::NothingToPrint);
            return nullptr;
        }
        ReportBuilder::buildReverseLookup(doc.reverseLookup, doc.print, in.ini);
    } else {
        const Sheet& sheet = source == ReportSource::Summary ? doc.summary : doc.detail;
        if (!ReportBuilder::build(sheet, doc.print, in, m.messages()))
            return nullptr;
    }
    // The layout paginates the staging sheet that the builders just filled, not the source sheet,
    // so later edits to the source do not reach these pages.
    auto layout = std::make_unique<ReportLayout>(doc.print, in.options);
    // On a pagination failure the layout's own error is shown and the layout is dropped.
    if (!layout->paginate()) {
        m.messages().warning(layout->error());
        return nullptr;
    }
    return layout;
}

QString pdfPath(MainWindow& m, DocumentWindow& w) {
    const QFileInfo doc(w.caption());
    // The suggestion keeps the caption's folder and base name: a caption of site.v2.qd gives
    // site.v2.pdf, since completeBaseName drops only the last suffix.
    const QString suggested = doc.absoluteDir().filePath(doc.completeBaseName() + QStringLiteral(".pdf"));
    // An empty result means no path was chosen; exportPdf then writes nothing.
    return m.dialogs().saveFile(&m, QStringLiteral("输出PDF"), suggested,
                                QStringLiteral("PDF 文件 (*.pdf)"), QStringLiteral("pdf"));
}

// The preview of pages built in the window's staging sheet.
void showPreview(MainWindow& m, DocumentWindow& w, std::unique_ptr<ReportLayout> layout) {
    // A null layout means buildReport already showed why, so no preview opens.
    if (!layout)
        return;
    ReportLayout& l = *layout;
    Sheet& staging = w.document().print;
    // The reload callback reapplies the current ini to the staging sheet and repaginates the same
    // layout in place, warning on failure; its references stay valid while this function runs,
    // which outlives the local window.
    PreviewWindow window(l, m.messages(), [&m, &l, &staging] {
        ReportBuilder::applyIni(staging, ReportIni::load());
        if (!l.paginate())
            m.messages().warning(l.error());
    }, &m);
    // Saving as PDF from the preview offers the same suggested path as exportPdf.
    window.setPdfPathChooser([&m, &w] { return pdfPath(m, w); });
    // The pages are the document's staging sheet: the preview closes with it.
    m.tools().boundWindows().exec(window, &w);
    // The staging sheet keeps its content until its next use.
}

// A failed build ends at the message it showed; showPreview then returns at once.
void preview(MainWindow& m, DocumentWindow& w, ReportSource source) {
    showPreview(m, w, buildReport(m, w, source));
}

} // namespace

void exportExcel(MainWindow& m) {
    DocumentWindow* w = m.activeDocumentWindow();
    if (!w)
        return;
    const QFileInfo doc(w->caption());
    ExcelExport::Options options;
    // The option starts from the stored setting and is passed to the dialog by reference, so the
    // checkbox can change it.
    options.numbers = m.settings().exportNumbers;
    const QString path = m.dialogs().saveFileWithOption(
        &m, QStringLiteral("导出到Excel"), doc.absoluteDir().filePath(doc.completeBaseName() + QStringLiteral(".xls")),
        QStringLiteral("Excel 97-2003 工作簿 (*.xls);;Excel 工作簿 (*.xlsx)"), QStringLiteral("xls"),
        QStringLiteral("小计和工程量按数值导出(可在Excel中计算)"), options.numbers);
    if (path.isEmpty())
        return;
    // Only a changed choice is stored, and only its one key in section System is written to the
    // file.
    if (options.numbers != m.settings().exportNumbers) {
        m.editableSettings().exportNumbers = options.numbers;
        m.shell().writeConfig([&m](ProfileFile& f) {
            m.settings().writeKey(f, QStringLiteral("System"), QStringLiteral("ExportNumbers"));
        });
    }
    // The progress bar starts at the first callback, when the maximum is known; an export that
    // never reports progress never starts it.
    bool started = false;
    const ExcelResult result = ExcelExport::write(
        w->document(), ExcelExport::projectName(w->caption()), path,
        [&m, &started](int value, int maximum) {
            if (!started) {
                m.progressStarted(maximum);
                started = true;
            }
            m.progressMoved(value);
        },
        options);
    // The progress bar goes away also after a failure: the message says what happened.
    m.progressFinished();
    // A successful export shows nothing; only a failure shows result.message.
    if (!result.ok)
        m.messages().warning(result.message);
}

void importExcel(MainWindow& m) {
    DocumentWindow* w = m.activeDocumentWindow();
    if (!w)
        return;
    // The dialog starts on the active window's detail history and calculator; the callback given
    // to exec retargets it to the window it receives, or to nulls when that is null.
    ExcelImportDialog dialog(w->detailHistory(), w->calc(), m.messages(), &m);
    m.tools().boundWindows().exec(dialog, w, [&dialog](DocumentWindow* doc) {
        dialog.setTarget(doc ? &doc->detailHistory() : nullptr, doc ? &doc->calc() : nullptr);
    });
}

// The only command in this file that runs without a document window.
void pageSetup(MainWindow& m) {
    PageSetupDialog dialog(&m);
    dialog.exec();
}

void printPreview(MainWindow& m) {
    if (DocumentWindow* w = m.activeDocumentWindow())
        preview(m, *w, activeSource(*w));
}

void print(MainWindow& m) {
    DocumentWindow* w = m.activeDocumentWindow();
    if (!w)
        return;
    // Without a printer there is no point in building the pages first.
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        m.messages().show({reporttexts::NoPrinter, reporttexts::NoPrinterCaption,
                           Messages::Warning, Messages::OkButton});
        return;
    }
    // A failed build has already shown its reason and prints nothing, but the staging sheet is
    // cleared in both cases.
    if (std::unique_ptr<ReportLayout> layout = buildReport(m, *w, activeSource(*w)))
        reportprinting::print(*layout, &m, m.messages());
    w->document().print.clear();
}

void exportPdf(MainWindow& m) {
    DocumentWindow* w = m.activeDocumentWindow();
    if (!w)
        return;
    std::unique_ptr<ReportLayout> layout = buildReport(m, *w, activeSource(*w));
    // The path is asked for only after the report has been built, so a failed build never shows
    // the save dialog.
    if (layout) {
        const QString path = pdfPath(m, *w);
        if (!path.isEmpty())
            reportprinting::writePdf(*layout, path, m.messages());
    }
    w->document().print.clear();
}

void previewTable(MainWindow& m, DocumentWindow& w, const Sheet& table, const QString& caption) {
    // Only the table's content is checked here; unlike buildReport, the table is built without the
    // document's overview record or messages.
    if (!hasContent(table)) {
        m.messages().information(reporttexts::NothingToPrint);
        return;
    }
    Sheet& staging = w.document().print;
    ReportBuilder::buildTable(table, staging, ReportIni::load(), caption);
    auto layout = std::make_unique<ReportLayout>(staging, printOptions(m.settings()));
    // A pagination failure shows the layout's error and opens no preview.
    if (!layout->paginate()) {
        m.messages().warning(layout->error());
        return;
    }
    // The staging sheet stays filled, as after any other preview.
    showPreview(m, w, std::move(layout));
}

void printReverseLookup(MainWindow& m) {
    if (DocumentWindow* w = m.activeDocumentWindow())
        preview(m, *w, ReportSource::ReverseLookup);
}

void cellFormat(MainWindow& m) {
    DocumentWindow* w = m.activeDocumentWindow();
    if (!w)
        return;
    const Sheet& sheet = w->activeSheet();
    // The dialog opens on the look of the active sheet's current cell; the choice goes to that
    // sheet's history only when the dialog is accepted.
    CellFormatDialog dialog(cellformat::lookOf(sheet, sheet.currentColumn(), sheet.currentRow()), &m);
    if (dialog.exec() == QDialog::Accepted)
        cellformat::applyChoice(w->activeHistory(), dialog.choice());
}

void rowHeight(MainWindow& m) {
    DocumentWindow* w = m.activeDocumentWindow();
    if (!w)
        return;
    // The box starts at 19 every time, not at the current row height, and the text is passed to
    // setRowHeights unparsed.
    QString text = QStringLiteral("19");
    if (textInputDialog(&m, QStringLiteral("设置行高"), QStringLiteral("请输入新的行高值(像素)-[默认19像素]"),
                        text))
        cellformat::setRowHeights(w->activeHistory(), text);
}

void columnCaption(MainWindow& m) {
    DocumentWindow* w = m.activeDocumentWindow();
    if (!w)
        return;
    Sheet& detail = w->document().detail;
    const int col = detail.currentColumn();
    // A column that is not a caption column ends the command without a message.
    if (!cellformat::isCaptionColumn(col))
        return;
    // The detail sheet is used whichever page is active, and the box starts at the column's
    // current caption.
    QString text = detail.caption(col);
    if (textInputDialog(&m, QStringLiteral("设置列标题"), QStringLiteral("请输入新的列标题:"), text))
        cellformat::setColumnCaption(w->detailHistory(), col, text);
}

void columnSetup(MainWindow& m) {
    DocumentWindow* w = m.activeDocumentWindow();
    if (!w)
        return;
    ColumnSetupDialog dialog(w->activeSheet(), &m);
    // Visibility changes only when exec returns true and a box was clicked, so accepting the
    // dialog untouched changes nothing.
    if (m.tools().boundWindows().exec(dialog, w) && dialog.anyBoxClicked())
        cellformat::setColumnsVisible(w->activeHistory(), dialog.visible());
}

void zoom(MainWindow& m) {
    DocumentWindow* w = m.activeDocumentWindow();
    if (!w)
        return;
    // The dialog starts at the detail sheet's zoom; an accepted value is set on both detail and
    // summary so they stay equal, and it is set directly on the sheets, not through a history.
    ZoomDialog dialog(w->document().detail.zoom(), m.messages(), &m);
    if (!m.tools().boundWindows().exec(dialog, w))
        return;
    cellformat::setZoom(w->document().detail, dialog.zoom());
    cellformat::setZoom(w->document().summary, dialog.zoom());
}

namespace {

// The 格式 toolbar's controls.
struct FormatBar {
    QComboBox* font = nullptr;
    QComboBox* size = nullptr;
    QAction* bold = nullptr;
    QAction* italic = nullptr;
    QAction* underline = nullptr;
    // Left, centre and right, by the index that showCell and the alignment handlers share.
    QAction* align[3] = {};
    QAction* fill = nullptr;
    QAction* colour = nullptr;
};

// Shows the current cell of the active sheet in the toolbar.
void showCell(const FormatBar& b, DocumentWindow& w) {
    const Sheet& sheet = w.activeSheet();
    const int col = sheet.currentColumn(), row = sheet.currentRow();
    // An invalid current cell leaves the whole toolbar as it was.
    if (!sheet.isValid(col, row))
        return;
    const CellStyle style = shownStyle(sheet, col, row);
    const FontSpec font = shownFont(sheet, style); // as the grid draws it
    {
        // Signals of both boxes are blocked while they are set, so showing a cell does not look
        // like a user choice to anything connected to them.
        const QSignalBlocker blockFont(b.font), blockSize(b.size);
        // An empty font name or a zero height leaves that box at its previous text.
        if (!font.name.isEmpty())
            b.font->setCurrentText(font.name);
        if (font.height != 0)
            b.size->setCurrentText(QString::number(font.points()));
    }
    // A font with strike-out leaves the style buttons as they were.
    if (!(font.styleBits & fontstyle::StrikeOut)) {
        b.bold->setChecked(font.styleBits & fontstyle::Bold);
        b.italic->setChecked(font.styleBits & fontstyle::Italic);
        b.underline->setChecked(font.styleBits & fontstyle::Underline);
    }
    // As drawn: the general alignment puts numbers right and texts left.
    HAlign h = style.hAlign;
    // For General the cell's text decides: 12.5 converts to a double and lights the right button,
    // abc lights the left one.
    if (h == HAlign::General) {
        bool number = false;
        sheet.text(col, row).toDouble(&number);
        h = number ? HAlign::Right : HAlign::Left;
    }
    // Any other alignment maps to -1 and leaves all three buttons as they were.
    const int pressed = h == HAlign::Left ? 0 : h == HAlign::Center ? 1 : h == HAlign::Right ? 2 : -1;
    if (pressed >= 0)
        for (int i = 0; i < 3; ++i)
            b.align[i]->setChecked(i == pressed);
}

} // namespace

void buildFormatToolbar(MainWindow& m, QToolBar& toolbar) {
    QToolBar* bar = &toolbar;
    // The controls live in a shared FormatBar, so the handlers below keep it alive after this
    // function returns.
    auto b = std::make_shared<FormatBar>();
    b->font = new QComboBox(bar);
    b->font->addItems(QFontDatabase::families());
    // Editable, so that a sheet font this system lacks is still named.
    b->font->setEditable(true);
    b->font->setCurrentText(m.settings().fontName);
    bar->addWidget(b->font);
    b->size = new QComboBox(bar);
    for (int s : {2, 4, 6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        b->size->addItem(QString::number(s));
    b->size->setCurrentText(QString::number(m.settings().fontSize));
    // Made editable after the current text is set, so any other size can also be typed in.
    b->size->setEditable(true);
    bar->addWidget(b->size);
    // Adds an action with the resource icon :/icons/<icon>.svg and the caption as its text.
    auto button = [bar](const char16_t* caption, const char* icon, bool checkable) {
        QAction* a = bar->addAction(QIcon(QLatin1String(":/icons/%1.svg").arg(QLatin1String(icon))),
                                    QString::fromUtf16(caption));
        a->setCheckable(checkable);
        return a;
    };
    bar->addSeparator();
    b->bold = button(u"加粗", "format-text-bold", true);
    b->italic = button(u"倾斜", "format-text-italic", true);
    b->underline = button(u"下划线", "format-text-underline", true);
    bar->addSeparator();
    b->align[0] = button(u"左对齐", "format-justify-left", true);
    b->align[1] = button(u"居中", "format-justify-center", true);
    b->align[2] = button(u"右对齐", "format-justify-right", true);
    bar->addSeparator();
    b->fill = button(u"填充颜色", "format-fill-color", false);
    b->colour = button(u"字体颜色", "format-text-color", false);

    MainWindow* main = &m;
    // Runs `change` on the active sheet's history: one undo step.
    auto format = [main](const std::function<void(SheetHistory&)>& change) {
        if (DocumentWindow* w = main->activeDocumentWindow())
            change(w->activeHistory());
    };
    QObject::connect(b->font, &QComboBox::textActivated, bar, [format](const QString& name) {
        format([&name](SheetHistory& h) { cellformat::setFontName(h, name); });
    });
    QObject::connect(b->size, &QComboBox::textActivated, bar, [format](const QString& text) {
        const int points = cellformat::sizeFromText(text, 0);
        format([points](SheetHistory& h) { cellformat::setFontSize(h, points); });
    });
    auto styleButtons = [format, b] {
        // The style is taken from all three buttons together: clicking one with bold and underline
        // checked sends Bold|Underline as one change.
        const quint8 bits = quint8((b->bold->isChecked() ? fontstyle::Bold : 0) |
                                   (b->italic->isChecked() ? fontstyle::Italic : 0) |
                                   (b->underline->isChecked() ? fontstyle::Underline : 0));
        format([bits](SheetHistory& h) { cellformat::setFontStyle(h, bits); });
    };
    for (QAction* a : {b->bold, b->italic, b->underline})
        QObject::connect(a, &QAction::triggered, bar, styleButtons);
    // Static, so the handlers can use it without capturing it.
    static const HAlign aligns[3] = {HAlign::Left, HAlign::Center, HAlign::Right};
    for (int i = 0; i < 3; ++i)
        QObject::connect(b->align[i], &QAction::triggered, bar, [format, b, i] {
            // Checking the clicked button and unchecking the other two keeps exactly one pressed,
            // since each action is checkable on its own.
            for (int j = 0; j < 3; ++j)
                b->align[j]->setChecked(j == i);
            format([i](SheetHistory& h) { cellformat::setHorizontalAlignment(h, aligns[i]); });
        });
    QObject::connect(b->fill, &QAction::triggered, bar, [format, main] {
        const QColor c = QColorDialog::getColor(Qt::white, main, QString(),
                                                QColorDialog::DontUseNativeDialog);
        // A cancelled colour dialog returns an invalid colour, and nothing changes.
        if (!c.isValid())
            return;
        const Colour colour = rgbColour(c.red(), c.green(), c.blue());
        format([colour](SheetHistory& h) { cellformat::setBackground(h, colour); });
        // After a fill, focus goes back to the active grid.
        if (DocumentWindow* w = main->activeDocumentWindow())
            w->activeGrid()->setFocus();
    });
    QObject::connect(b->colour, &QAction::triggered, bar, [format, main] {
        const QColor c = QColorDialog::getColor(Qt::black, main);
        if (!c.isValid())
            return;
        const Colour colour = rgbColour(c.red(), c.green(), c.blue());
        format([colour](SheetHistory& h) { cellformat::setFontColour(h, colour); });
    });

    // The toolbar follows the current cell of each window's active sheet.
    if (auto* area = m.findChild<QMdiArea*>()) {
        QObject::connect(area, &QMdiArea::subWindowActivated, bar, [b, bar](QMdiSubWindow* sub) {
            auto* w = sub ? qobject_cast<DocumentWindow*>(sub->widget()) : nullptr;
            if (!w)
                return;
            // The property marks a window as connected, so activating it again does not add a
            // second connection that would run showCell twice per change.
            if (!w->property("formatToolbarWired").toBool()) {
                w->setProperty("formatToolbarWired", true);
                QObject::connect(w, &DocumentWindow::activeSheetCellChanged, bar,
                                 [b, w] { showCell(*b, *w); });
            }
            // The cell is shown at once on activation, not only at the next cell change.
            showCell(*b, *w);
        });
    }
}

} // namespace quantor::outputcommands
