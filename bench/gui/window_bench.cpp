// Timings of the desktop program as a user meets them: start-up to the main
// window, opening a large document to its first screen, paging through it,
// and typing a formula until the computed row shows.
//
//   quantor_window_bench [ROWS]      (default 100000; QT_QPA_PLATFORM=offscreen works)
#include "engine/app/programfolder.h"
#include "engine/app/scriptedmessages.h"
#include "engine/calc/calcengine.h"
#include "engine/document/columns.h"
#include "engine/document/document.h"
#include "engine/document/takeoffgenerator.h"
#include "engine/fileformat/documentfile.h"
#include "engine/sheet/largeheappages.h"
#include "gui/app/dialogs.h"
#include "gui/app/mainwindow.h"
#include "gui/document/documentwindow.h"
#include "gui/sheetgrid/sheetgrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace quantor;

namespace {

// Every file dialog answers with an empty name and the line input answers false, so no modal
// dialog can stop the timed run.
struct NoDialogs : Dialogs {
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&,
                     const QString&) override {
        return {};
    }
    QString saveFileWithOption(QWidget*, const QString&, const QString&, const QString&, const QString&,
                               const QString&, bool&) override {
        return {};
    }
    bool inputLine(QWidget*, const QString&, const QString&, QString&) override { return false; }
};

// Converts the timer's nanoseconds to milliseconds: 2,500,000 ns gives 2.5.
double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// Takes the samples by value and sorts that copy. The median is v[n/2] and p95 is v[n*95/100]:
// with the 200 page samples these are v[100] and v[190], with the 30 edit samples v[15] and v[28].
void report(const char* what, std::vector<double> v) {
    std::sort(v.begin(), v.end());
    double sum = 0;
    for (double x : v)
        sum += x;
    std::printf("%-34s n=%4zu  mean %6.2f ms  median %6.2f  p95 %6.2f  max %6.2f\n", what,
                v.size(), sum / double(v.size()), v[v.size() / 2], v[v.size() * 95 / 100],
                v.back());
}

// Paints whatever is pending, as the event loop would before the user sees it.
void settle(QWidget* w) {
    QApplication::processEvents();
    // repaint() paints at once, where update() would only schedule a paint, so the time measured
    // includes the painting itself.
    w->repaint();
}

} // namespace

int main(int argc, char** argv) {
    useLargeHeapPages(); // as the program does
    QApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, and std::max lifts that, or any negative count,
    // to 1 row.
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    QTemporaryDir dir;
    ProgramFolder::set(dir.path());

    // A generated take-off at rest, saved as a document.
    const QString path = dir.filePath(QStringLiteral("大工程.AZD"));
    {
        Document doc;
        CalcEngine calc(doc);
        doc.setUpNew(path);
        // The second field is the generator's seed, 3 here.
        generateTakeOff(doc.detail, {rows, 3});
        calc.fullRecalculation();
        calc.fullRecalculation();
        if (!DocumentFile::save(doc, path).ok()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }

    ScriptedMessages messages;
    NoDialogs dialogs;
    MainWindowSetup setup;
    setup.messages = &messages;
    setup.dialogs = &dialogs;
    setup.busyDisplay = false;

    // The timer starts before the MainWindow is built, so start-up includes construction, show and
    // the first paint.
    QElapsedTimer t;
    t.start();
    MainWindow main(setup);
    main.resize(1280, 900);
    main.show();
    settle(&main);
    std::printf("start-up to the main window (no splash): %.1f ms\n", ms(t));

    t.restart();
    // A null result means the open failed. The texts the ScriptedMessages instance collected are
    // printed to say why.
    DocumentWindow* child = main.openDocument(path);
    if (!child) {
        std::fprintf(stderr, "open failed: %s\n", qPrintable(messages.texts().join(u' ')));
        return 1;
    }
    settle(&main);
    std::printf("open %d rows and show the first screen: %.1f ms\n", rows, ms(t));

    SheetGrid* grid = child->detailGrid();
    grid->setFocus();
    std::vector<double> pages;
    // Each of the 200 samples covers one PageDown sent straight to the grid, which has focus, plus
    // a synchronous repaint of its viewport. The run starts from the first screen the open left.
    for (int i = 0; i < 200; ++i) {
        t.restart();
        QKeyEvent down(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(grid, &down);
        grid->viewport()->repaint();
        pages.push_back(ms(t));
    }
    report("page down + repaint", pages);

    // Typing a formula into a row that defines a variable, in the middle of
    // the document, and confirming it with Enter.
    Sheet& d = child->document().detail;
    // Searches from the middle for the first row that has both a variable name and a formula. If
    // none is found it stops on the last row.
    int row = d.rowCount() / 2;
    while (row < d.rowCount() - 1 &&
           (d.text(detailcol::Variable, row).isEmpty() || d.text(detailcol::Formula, row).isEmpty()))
        ++row;
    std::vector<double> edits;
    for (int i = 0; i < 30; ++i) {
        grid->setCurrentCell(detailcol::Formula, row);
        grid->openEditor();
        // The multiplier cycles through 2 to 8, so consecutive edits differ: i=0 gives
        // "(3.6+2.4)*2[外墙]" and i=7 gives the same text again. The timer restarts only after the
        // text is set, so only Enter and the repaint are timed.
        grid->setEditorText(QStringLiteral("(3.6+2.4)*%1[外墙]").arg(2 + i % 7));
        t.restart();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Enter goes to the open editor widget when there is one, otherwise to the grid itself.
        QApplication::sendEvent(grid->editor() ? static_cast<QWidget*>(grid->editor()) : grid,
                                &enter);
        settle(&main);
        edits.push_back(ms(t));
    }
    report("type a formula, Enter, repaint", edits);
    // Prints the row's subtotal and quantity after the last edit.
    std::printf("row %d now: 小计 %s, 工程量 %s\n", row,
                qPrintable(d.text(detailcol::Subtotal, row)),
                qPrintable(d.text(detailcol::Quantity, row)));

    t.restart();
    child->fullRecalculation();
    settle(&main);
    std::printf("full recalculation in the window: %.1f ms\n", ms(t));

    child->setCloseWithoutAsking(true);
    return 0;
}
