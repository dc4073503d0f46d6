/*
 * Drives the main window's output and formatting commands as a user would, and checks what they
 * leave behind: written files, cell styles, row heights, captions, zoom, settings and undo
 * history. Each fixture test opens a document built from Rows and queues its answers first, as
 * paths in dialogs.files, option answers or an onNextModal handler. It then triggers a Cmd action
 * and reads messages.shown for anything that was reported. Exports are checked by reading the file
 * back: as JSON for the workbook, and as page text for the PDF. Styles are checked both as stored,
 * by cellStyle, and as drawn, by shownStyle and shownFont, where values a cell leaves unset come
 * from its column or its sheet. Two plain tests build ZoomDialog and CellFormatDialog directly,
 * with no window.
 */
#include "tests/engine/output/excel/excelfixture.h"
#include "tests/gui/editing/modal.h"
#include "tests/gui/support/mainwindowfixture.h"
#include "tests/print/printfixture.h"

#include "engine/app/programfolder.h"
#include "engine/app/settings.h"
#include "engine/editing/sheethistory.h"
#include "engine/output/report/reporttexts.h"
#include "engine/sheet/shownstyle.h"
#include "gui/editing/inputdialogs.h"
#include "gui/output/cellformatdialog.h"
#include "gui/output/columnsetupdialog.h"
#include "gui/output/excelimportdialog.h"
#include "gui/output/previewwindow.h"
#include "gui/output/zoomdialog.h"
#include "gui/sheetgrid/sheetgrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolBar>

using namespace quantor;

namespace {

// Fields from column 1 on: chapter, item, section, item.
const char* Rows = "*\t\t给水系统\n"
                   "01-002\t一层\t镀锌钢管DN25\tm\t1.25*2\t2\n"
                   "**\t一层\t支管\n"
                   "\t\t阀门\t个\t3\n";

// Adds two helpers to MainWindowFixture: one opens the Rows document and the other selects a range
// the way a user would.
class OutputCommandsTest : public MainWindowFixture {
protected:
    // Returns the new window, or null after a recorded failure; EXPECT_TRUE is used because
    // ASSERT_TRUE may only appear in functions that return void.
    DocumentWindow* openRows() {
        DocumentWindow* w = open(makeDocument(QStringLiteral("综合楼.AZD"), Rows));
        EXPECT_TRUE(w);
        return w;
    }
    // The current cell goes to the range's top-left corner, so commands that read the current cell
    // and commands that read the selection see the same place; the brace lists below give left,
    // top, right, bottom.
    void select(Sheet& s, CellRange r) {
        s.setCurrentCell(r.left, r.top);
        s.setSelection({r});
    }
};

// Runs four exports in turn: a plain one, one with numbers chosen, a cancelled one that only shows
// how the option is offered, and one into a missing folder.
TEST_F(OutputCommandsTest, ExportWritesAWorkbookAClientReads) {
    openRows();
    const QString out = path(QStringLiteral("综合楼.xls"));
    // Each save dialog takes the next path from dialogs.files, so the path is queued before the
    // command runs.
    dialogs.files.push_back(out);
    main->action(Cmd::ExportExcel)->trigger();
    EXPECT_EQ(dialogs.titles.back(), QStringLiteral("导出到Excel"));
    EXPECT_TRUE(messages.shown.isEmpty());
    // The progress bar must be hidden once the command returns, both after the success here and
    // after the failure at the end.
    EXPECT_FALSE(main->progressBar()->isVisible());
    QString error;
    const QJsonArray book = readBack(out, &error);
    // readBack parses the written file into a JSON array; when that fails, the array is not two
    // entries long and error tells why.
    ASSERT_EQ(book.size(), 2) << error.toStdString();
    const QString detail = QString::fromUtf8(QJsonDocument(book[0].toObject()).toJson());
    // The first entry, turned into JSON text, must hold the document's name and the texts of row 2
    // of Rows, including the formula 1.25*2 as written.
    for (const char* text : {"综合楼", "01-002", "镀锌钢管DN25", "1.25*2"})
        EXPECT_TRUE(detail.contains(QString::fromUtf8(text))) << text;

    // The results as numbers: offered unchecked, and once chosen, remembered
    // in the settings and offered checked the next time.
    const QString offered = QStringLiteral("小计和工程量按数值导出(可在Excel中计算)");
    EXPECT_EQ(dialogs.optionsOffered.back(), offered + QStringLiteral(" [ ]"));
    const QString numbers = path(QStringLiteral("数值.xlsx"));
    dialogs.files.push_back(numbers);
    // The next option prompt is answered true, which chooses numbers.
    dialogs.optionAnswers.push_back(true);
    main->action(Cmd::ExportExcel)->trigger();
    const QJsonArray counted = readBack(numbers, &error);
    ASSERT_EQ(counted.size(), 2) << error.toStdString();
    // With numbers chosen, the entry at index 4 of the first sheet's cells holds at its index 7
    // the number 2.5, the value of 1.25*2.
    EXPECT_EQ(counted[0].toObject()[u"cells"].toArray()[4].toArray()[7].toDouble(), 2.5);
    EXPECT_TRUE(main->settings().exportNumbers);
    // Loading the settings file again shows that the choice reached the disk, not only the running
    // settings.
    EXPECT_TRUE(Settings::load(ProgramFolder::configFile(SettingsFileName)).exportNumbers);
    // An empty path answers the save dialog as cancelled, yet the option is still offered in this
    // run, and the check below reads its mark.
    dialogs.files.push_back(QString()); // cancelled
    main->action(Cmd::ExportExcel)->trigger();
    EXPECT_EQ(dialogs.optionsOffered.back(), offered + QStringLiteral(" [x]"));

    // A folder that does not exist: a clear message, no file.
    const QString bad = path(QStringLiteral("无此目录/a.xlsx"));
    dialogs.files.push_back(bad);
    main->action(Cmd::ExportExcel)->trigger();
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(bad));
    EXPECT_FALSE(main->progressBar()->isVisible());
}

TEST_F(OutputCommandsTest, PreviewShowsPagesOfTheActiveSheet) {
    openRows();
    QString status;
    // The handler is queued before the trigger because the preview runs modally; closing it from
    // inside the handler lets trigger return.
    onNextModal([&](QWidget* w) {
        auto* preview = qobject_cast<PreviewWindow*>(w);
        ASSERT_TRUE(preview);
        status = preview->statusText();
        preview->button(PreviewWindow::Close)->click();
    });
    main->action(Cmd::PrintPreview)->trigger();
    EXPECT_EQ(status, QStringLiteral("打印预览： 第1页 共1页"));
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(OutputCommandsTest, PdfHoldsTheReportAndNeedsNoPrinter) {
    DocumentWindow* w = openRows();
    // The record's fields are separated by |: the first field shows after 工程名称：, and the one at
    // index 7 shows after 编制人：, as the loop below checks.
    w->document().overviewRecord = QStringLiteral("综合楼给排水|||||||王工||2026-12-13");
    const QString out = path(QStringLiteral("综合楼.pdf"));
    dialogs.files.push_back(out);
    // No printer is involved in writing the PDF, so this test runs on machines with none
    // installed.
    main->action(Cmd::ExportPdf)->trigger();
    EXPECT_TRUE(messages.shown.isEmpty());
    const QStringList pages = pdfPages(out);
    ASSERT_EQ(pages.size(), 1);
    for (const char* text : {"工程量计算表", "工程名称：综合楼给排水", "第1页 共1页", "计算公式",
                             "给水系统", "阀门", "编制人：王工"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << text;

    // Cancelling the save dialog writes nothing and says nothing.
    main->action(Cmd::ExportPdf)->trigger();
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(OutputCommandsTest, PrintingToPaperNeedsAPrinter) {
    // The no-printer message can only be checked where no printer exists, so a machine that has
    // one skips the test.
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    openRows();
    main->action(Cmd::Print)->trigger();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(messages.shown[0].text, reporttexts::NoPrinter);
    EXPECT_EQ(messages.shown[0].caption, reporttexts::NoPrinterCaption);
}

TEST_F(OutputCommandsTest, ReverseLookupPrintsWithItsOwnPreview) {
    DocumentWindow* w = openRows();
    auto* button = w->findChild<QPushButton*>(QStringLiteral("打印反查出的明细表"));
    ASSERT_TRUE(button);
    button->click(); // nothing looked up yet
    EXPECT_EQ(messages.texts(), QStringList{reporttexts::NothingToPrint});

    Sheet& lookup = w->document().reverseLookup;
    // A single text in column 3, row 1 of the lookup sheet makes it printable, so the second click
    // opens a preview.
    lookup.setText(3, 1, QStringLiteral("反查行"));
    QString status;
    onNextModal([&](QWidget* modal) {
        auto* preview = qobject_cast<PreviewWindow*>(modal);
        ASSERT_TRUE(preview);
        status = preview->statusText();
        // reject() ends the modal preview, so click() returns and status can be compared.
        preview->reject();
    });
    button->click();
    EXPECT_EQ(status, QStringLiteral("打印预览： 第1页 共1页"));
}

TEST_F(OutputCommandsTest, ImportIsOneUndoStepBelowTheCurrentRow) {
    DocumentWindow* w = openRows();
    Sheet& detail = w->document().detail;
    // The current cell is column 3, row 2, and the import goes in below it, from row 3.
    detail.setCurrentCell(3, 2);
    const int undoBefore = w->detailHistory().undoCount();
    onNextModal([&](QWidget* modal) {
        auto* d = qobject_cast<ExcelImportDialog*>(modal);
        ASSERT_TRUE(d);
        d->openFile(excelFixture(QStringLiteral("import.xlsx")));
        d->mappingGrid()->item(2, 1)->setText(QStringLiteral("C"));
        d->startRowBox()->setValue(2);
        d->endRowBox()->setValue(3);
        // importRows runs inside the handler, so the rows are already in the sheet when trigger
        // returns.
        d->importRows();
    });
    main->action(Cmd::ImportExcel)->trigger();
    // Traced: rows 2 and 3 of the file land in rows 3 and 4, row 5 stays empty, and the old rows 3
    // and 4 move down by three to rows 6 and 7.
    EXPECT_EQ(detail.text(3, 3), QStringLiteral("镀锌钢管"));
    EXPECT_EQ(detail.text(3, 4), QStringLiteral("截止阀"));
    EXPECT_EQ(detail.text(3, 5), QString()); // one empty row stays below the block
    EXPECT_EQ(detail.text(3, 6), QStringLiteral("支管")); // an occupied row is pushed down
    EXPECT_EQ(detail.text(3, 7), QStringLiteral("阀门"));
    // The import is one undo step; std::min keeps the expectation right when the history is
    // already at SheetHistory::MaxCount.
    EXPECT_EQ(w->detailHistory().undoCount(), std::min(undoBefore + 1, int(SheetHistory::MaxCount)));
    // One Undo removes the block and the empty row together, which brings 支管 and 阀门 back to rows 3
    // and 4.
    main->action(Cmd::Undo)->trigger();
    EXPECT_EQ(detail.text(3, 3), QStringLiteral("支管"));
    EXPECT_EQ(detail.text(3, 4), QStringLiteral("阀门"));
}

TEST_F(OutputCommandsTest, CellFormatIsOneUndoStepAndIsSaved) {
    DocumentWindow* w = openRows();
    Sheet& detail = w->document().detail;
    // The selection is columns 2 to 3 and rows 1 to 2, four cells in all.
    select(detail, {2, 1, 3, 2});
    onNextModal([](QWidget* modal) {
        auto* d = qobject_cast<CellFormatDialog*>(modal);
        ASSERT_TRUE(d);
        d->chooseFontStyle(1); // 加粗
        d->chooseFontStyle(2); // 倾斜 as well
        d->chooseSize(QStringLiteral("14"));
        d->horizontalBox()->setCurrentIndex(3); // 居右
        d->wrapBox()->setChecked(true);
        d->accept();
    });
    // The sheet's font name is read before the command, so the check can show that a font name
    // left unchosen stays the sheet's.
    const QString sheetFont = detail.font().name;
    main->action(Cmd::CellFormat)->trigger();
    // The same check runs after the command, after Redo, and on the reopened file.
    const auto check = [&sheetFont](const Sheet& s) {
        const CellStyle& c = s.cellStyle(3, 2);
        EXPECT_EQ(c.font.styleBits, fontstyle::Bold | fontstyle::Italic);
        EXPECT_EQ(c.font.points(), 14);
        EXPECT_EQ(c.font.name, sheetFont); // not chosen: the sheet's
        EXPECT_EQ(c.hAlign, HAlign::Right);
        EXPECT_TRUE(c.wraps());
        EXPECT_EQ(shownStyle(s, 3, 2).background, colours::None); // not chosen: as it was
    };
    check(detail);
    EXPECT_EQ(detail.cellStyle(4, 2).font.styleBits, 0); // outside the selection

    // After Undo, every selected cell is back to style id 0, as it was before the command.
    main->action(Cmd::Undo)->trigger();
    for (int col = 2; col <= 3; ++col)
        for (int row = 1; row <= 2; ++row)
            EXPECT_EQ(detail.cellStyleId(col, row), 0u) << col << "," << row;
    EXPECT_EQ(detail.text(3, 1), QStringLiteral("给水系统")); // texts untouched
    main->action(Cmd::Redo)->trigger();
    check(detail);

    // The caption serves as the file's path when the window is opened again.
    const QString file = w->caption();
    ASSERT_TRUE(main->saveActive());
    main->closeActive();
    process();
    DocumentWindow* again = open(file);
    ASSERT_TRUE(again);
    // The reopened window reads the file from disk, so passing here shows that the styles were
    // saved.
    check(again->document().detail);
}

TEST_F(OutputCommandsTest, FormatToolbarActsOnTheSelection) {
    DocumentWindow* w = openRows();
    Sheet& detail = w->document().detail;
    select(detail, {1, 2, 4, 3});
    // The bold and centre actions are found by their texts among the actions of toolbar 1.
    QToolBar* bar = main->toolbar(1);
    QAction* bold = nullptr;
    QAction* centre = nullptr;
    for (QAction* a : bar->actions()) {
        if (a->text() == QStringLiteral("加粗"))
            bold = a;
        if (a->text() == QStringLiteral("居中"))
            centre = a;
    }
    ASSERT_TRUE(bold && centre);
    ASSERT_TRUE(bold->isEnabled());
    // The undo count is taken before the two actions, each of which is one undo step.
    const int steps = w->detailHistory().undoCount();
    bold->trigger();
    centre->trigger();
    EXPECT_EQ(detail.cellStyle(4, 3).font.styleBits, fontstyle::Bold);
    EXPECT_EQ(shownFont(detail, detail.cellStyle(4, 3)).points(), detail.font().points()); // not 9
    EXPECT_EQ(shownStyle(detail, 2, 2).hAlign, HAlign::Center);
    EXPECT_TRUE(shownStyle(detail, 2, 2).wraps()); // the column's, kept
    EXPECT_EQ(w->detailHistory().undoCount(), std::min(steps + 2, int(SheetHistory::MaxCount)));
    main->action(Cmd::Undo)->trigger(); // the alignment only
    EXPECT_EQ(shownStyle(detail, 2, 2).hAlign, HAlign::Left);
    EXPECT_EQ(detail.cellStyle(2, 2).font.styleBits, fontstyle::Bold);

    // The font-size box: a text that is no number gives 0.
    auto* size = bar->findChildren<QComboBox*>().value(1);
    // The second combo box on the toolbar is the size box, and it must be enabled while a range is
    // selected.
    ASSERT_TRUE(size && size->isEnabled());
    size->setCurrentText(QStringLiteral("16"));
    // Setting the text is followed by textActivated, the signal a user's pick emits, which the
    // toolbar answers by applying the size to the selection.
    emit size->textActivated(QStringLiteral("16"));
    EXPECT_EQ(detail.cellStyle(2, 2).font.points(), 16);

    // The boxes name the font as the grid draws it: a size left to the sheet
    // is the sheet's, and a font this system lacks is still named.
    CellStyle lacking;
    lacking.font.name = QStringLiteral("无此字体");
    // Only the font mask is set, so the name is stored while the size stays with the sheet.
    lacking.setMask = setmask::Font;
    detail.setCellStyle(3, 5, lacking);
    detail.setCurrentCell(3, 5);
    // The signal makes the toolbar read the new current cell into its boxes.
    emit w->activeSheetCellChanged();
    auto* font = bar->findChildren<QComboBox*>().value(0);
    EXPECT_EQ(font->currentText(), QStringLiteral("无此字体"));
    // The size box shows the sheet's points, since the cell sets only its font.
    EXPECT_EQ(size->currentText(), QString::number(detail.font().points()));
    EXPECT_NE(size->currentText(), QStringLiteral("0"));
}

TEST_F(OutputCommandsTest, RowHeightCaptionColumnsAndZoom) {
    DocumentWindow* w = openRows();
    Sheet& detail = w->document().detail;
    // Queues a handler that types the text into the input dialog's box and clicks OK; each command
    // that opens the dialog needs its own call first.
    auto answer = [](const QString& text) {
        onNextModal([text](QWidget* modal) {
            auto* d = qobject_cast<InputDialog*>(modal);
            ASSERT_TRUE(d);
            qobject_cast<QPlainTextEdit*>(d->inputBox())->setPlainText(text);
            d->okButton()->click();
        });
    };
    // The selection is columns 1 to 2 and rows 3 to 7, and a row height applies to each selected
    // row.
    select(detail, {1, 3, 2, 7});
    answer(QStringLiteral("25"));
    main->action(Cmd::RowHeight)->trigger();
    for (int row = 3; row <= 7; ++row)
        EXPECT_EQ(detail.rowHeight(row), 25) << row;
    // Row 8, just below the selection, keeps its height.
    EXPECT_NE(detail.rowHeight(8), 25);
    main->action(Cmd::Undo)->trigger();
    // One Undo takes every selected row back, and row 5 is checked for all of them.
    EXPECT_NE(detail.rowHeight(5), 25);

    // Captions: columns 1, 2, 3 and 6 only, never blank.
    detail.setCurrentCell(5, 1);
    main->action(Cmd::ColumnCaption)->trigger(); // column 5: nothing opens
    EXPECT_EQ(detail.caption(5), QStringLiteral("计算公式"));
    detail.setCurrentCell(2, 1);
    // Three spaces count as blank, so the caption 计算部位 stays.
    answer(QStringLiteral("   "));
    main->action(Cmd::ColumnCaption)->trigger();
    EXPECT_EQ(detail.caption(2), QStringLiteral("计算部位"));
    answer(QStringLiteral("部位\n说明"));
    main->action(Cmd::ColumnCaption)->trigger();
    // Only the start and the end are checked, so how the two lines are joined in the caption is
    // left open.
    EXPECT_TRUE(detail.caption(2).startsWith(QStringLiteral("部位")));
    EXPECT_TRUE(detail.caption(2).endsWith(QStringLiteral("说明")));

    // Column setup: unchecking 计算公式 hides column 5 and leaves it out of the print.
    onNextModal([](QWidget* modal) {
        auto* d = qobject_cast<ColumnSetupDialog*>(modal);
        ASSERT_TRUE(d);
        // The list counts from column 1, so item 4 is column 5.
        d->list()->item(4)->setCheckState(Qt::Unchecked);
        d->accept();
    });
    main->action(Cmd::ColumnSetup)->trigger();
    EXPECT_TRUE(detail.isColumnHidden(5));
    const QString out = path(QStringLiteral("隐藏.pdf"));
    dialogs.files.push_back(out);
    main->action(Cmd::ExportPdf)->trigger();
    const QStringList pages = pdfPages(out);
    ASSERT_EQ(pages.size(), 1);
    // The hidden column's caption is absent from the printed page, while another column's caption,
    // 项目名称, remains.
    EXPECT_FALSE(pages[0].contains(QStringLiteral("计算公式")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("项目名称")));

    // Zoom: 120 % opens as 自定义; 确定 gives both sheets the number.
    detail.setZoom(120);
    onNextModal([](QWidget* modal) {
        auto* d = qobject_cast<ZoomDialog*>(modal);
        ASSERT_TRUE(d);
        // 120 is not a preset, so the last choice is checked, with 120 in its box.
        EXPECT_TRUE(d->choice(ZoomDialog::ChoiceCount - 1)->isChecked());
        EXPECT_EQ(d->customBox()->text(), QStringLiteral("120"));
        d->choice(3)->click(); // 75%
        d->accept();
    });
    main->action(Cmd::Zoom)->trigger();
    EXPECT_EQ(detail.zoom(), 75);
    EXPECT_EQ(w->document().summary.zoom(), 75);
}

TEST_F(OutputCommandsTest, DraggingAHeaderEdgeIsOneUndoStep) {
    DocumentWindow* w = openRows();
    Sheet& detail = w->document().detail;
    SheetGrid* grid = w->detailGrid();
    // The window is sized and process() is run so that the grid is laid out before any edge is
    // measured.
    w->resize(1000, 600);
    process();
    int x = 0;
    // x sums the widths of the visible columns 0 to 3, with hidden ones counting 0, which gives
    // the right edge of column 3 in the viewport; y = 5 lies in the header.
    for (int c = 0; c <= 3; ++c)
        x += detail.isColumnHidden(c) ? 0 : detail.columnWidth(c);
    const int before = detail.columnWidth(3);
    QWidget* port = grid->viewport();
    QTest::mousePress(port, Qt::LeftButton, {}, QPoint(x, 5));
    // The move event is built by hand so that it carries the left button as held, which makes it
    // part of the drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(x + 30, 5), port->mapToGlobal(QPointF(x + 30, 5)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(port, &move);
    QTest::mouseRelease(port, Qt::LeftButton, {}, QPoint(x + 30, 5));
    // Pressing at the edge and releasing 30 pixels to the right widens column 3 by 30.
    EXPECT_EQ(detail.columnWidth(3), before + 30);
    // Undo and Redo each move the width by the whole 30, so the drag counts as one step.
    main->action(Cmd::Undo)->trigger();
    EXPECT_EQ(detail.columnWidth(3), before);
    main->action(Cmd::Redo)->trigger();
    EXPECT_EQ(detail.columnWidth(3), before + 30);
}

TEST(ZoomDialog, EmptyCustomValueKeepsTheDialogOpen) {
    ScriptedMessages messages;
    // The dialog opens on 100, which is preset choice 2.
    ZoomDialog d(100, messages);
    EXPECT_TRUE(d.choice(2)->isChecked());
    d.customBox()->clear();
    d.choice(ZoomDialog::ChoiceCount - 1)->setChecked(true);
    // accept() with the custom choice and an empty box shows one message and leaves result() at
    // Rejected.
    d.accept();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(messages.shown.size(), 1);
}

// With a larger font in the options: the toolbar and the dialog keep it.
TEST_F(OutputCommandsTest, FormatKeepsTheFontOfTheOptions) {
    // The options are changed before the document opens, so its sheet takes 仿宋 at 12 points.
    main->editableSettings().fontName = QStringLiteral("仿宋");
    main->editableSettings().fontSize = 12;
    DocumentWindow* w = openRows();
    Sheet& detail = w->document().detail;
    ASSERT_EQ(detail.font(), FontSpec::fromPoints(QStringLiteral("仿宋"), 12));
    select(detail, {3, 2, 3, 4});
    QToolBar* bar = main->toolbar(1);
    for (QAction* a : bar->actions())
        if (a->text() == QStringLiteral("加粗"))
            a->trigger();
    // The expected shown font is the sheet's font with only Bold added.
    FontSpec bold = detail.font();
    bold.styleBits = fontstyle::Bold;
    for (int row = 2; row <= 4; ++row)
        EXPECT_EQ(shownFont(detail, shownStyle(detail, 3, row)), bold) << row;

    // The dialog opens on the cell and, confirmed unchanged, changes nothing.
    const int steps = w->detailHistory().undoCount();
    const CellStyle before = detail.cellStyle(3, 2);
    onNextModal([](QWidget* modal) {
        auto* d = qobject_cast<CellFormatDialog*>(modal);
        ASSERT_TRUE(d);
        // The dialog shows the cell as drawn: the sheet's 12 points and the bold just applied.
        EXPECT_EQ(d->sizeBox()->currentText(), QStringLiteral("12"));
        EXPECT_EQ(d->look().styleBits, fontstyle::Bold);
        d->accept();
    });
    main->action(Cmd::CellFormat)->trigger();
    EXPECT_EQ(detail.cellStyle(3, 2), before);
    EXPECT_EQ(w->detailHistory().undoCount(), steps);
}

// The dialog keeps what it shows, look(), apart from what the user chose, choice(), so that only
// the chosen fields reach the cells.
TEST(CellFormatDialog, OpensOnTheLookAndCollectsOnlyChanges) {
    CellLook look;
    look.fontName = QStringLiteral("仿宋");
    look.fontSize = 12;
    look.styleBits = fontstyle::Underline;
    look.hAlign = HAlign::Center;
    look.wrap = true;
    CellFormatDialog d(look);
    // c is a reference into the dialog, so each later check reads its state after the calls before
    // it.
    const CellFormatChoice& c = d.choice();
    EXPECT_EQ(d.fontBox()->currentText(), QStringLiteral("仿宋")); // named also where it is not installed
    EXPECT_EQ(d.sizeBox()->currentText(), QStringLiteral("12"));
    EXPECT_EQ(d.horizontalBox()->currentIndex(), 2); // 居中
    EXPECT_EQ(d.verticalBox()->currentIndex(), 0);   // 默认
    EXPECT_TRUE(d.wrapBox()->isChecked());
    EXPECT_FALSE(c.changesAnything()); // showing the look is no choice

    // chooseFontStyle(1) and chooseFontStyle(2) add bold and italic; styleChosen records which
    // bits were chosen, and styleBits records their values.
    d.chooseFontStyle(1);
    d.chooseFontStyle(2);
    EXPECT_EQ(c.styleChosen, fontstyle::Bold | fontstyle::Italic);
    EXPECT_EQ(c.styleBits, fontstyle::Bold | fontstyle::Italic);
    // look() lays the chosen bits over the shown ones, so the look's underline stays.
    EXPECT_EQ(d.look().styleBits, fontstyle::Bold | fontstyle::Italic | fontstyle::Underline);
    // Choice 0 clears the chosen bits, but the underline, which was never chosen, still shows in
    // look().
    d.chooseFontStyle(0);
    EXPECT_EQ(c.styleBits, 0);
    EXPECT_EQ(d.look().styleBits, fontstyle::Underline);
    d.chooseUnderline(2);
    EXPECT_EQ(c.styleChosen, 0x0F);
    EXPECT_EQ(c.styleBits, fontstyle::StrikeOut);
    // Style choices leave the font name, size, alignment and wrap unchosen.
    EXPECT_FALSE(c.fontName || c.fontSize || c.hAlign || c.wrap);
    d.chooseSize(QStringLiteral("大"));
    EXPECT_EQ(c.fontSize, 9);
    d.horizontalBox()->setCurrentIndex(0);
    EXPECT_EQ(c.hAlign, HAlign::General);
    // standardFont chooses the name, size, style and colour together, and still leaves background,
    // wrap and locked unchosen.
    d.standardFont();
    EXPECT_EQ(c.fontName, QStringLiteral("宋体"));
    EXPECT_EQ(c.fontSize, 9);
    EXPECT_EQ(c.styleBits, 0);
    EXPECT_EQ(c.fontColour, rgbColour(0, 0, 0));
    EXPECT_FALSE(c.background || c.wrap || c.locked);
}

} // namespace
