// Times the sheet grid on a realistic 100,000-row detail sheet, shown
// offscreen: fitting the row heights, opening (first screen), paging down and
// wheel scrolling, each step painted at once with repaint().
//   quantor_gui_bench [rows] [pages]
#include "samplesheet.h"

#include "engine/document/backgroundrules.h"
#include "engine/document/columns.h"
#include "engine/document/document.h"
#include "engine/document/rowkind.h"
#include "engine/sheet/sheet.h"
#include "gui/sheetgrid/sheetgrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace quantor;

namespace {

double ms(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// The CPU time of this thread: what a step costs when the machine is busy
// with other work too.
double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

void report(const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times)
        sum += t;
    const auto at = [&](double q) { return times[size_t(q * double(times.size() - 1))]; };
    std::printf("%-34s n=%4zu  mean %6.2f ms  median %6.2f  p95 %6.2f  max %6.2f\n", what,
                times.size(), sum / double(times.size()), at(0.5), at(0.95), times.back());
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100001;
    const int pages = argc > 2 ? std::atoi(argv[2]) : 300;

    static const ColourSettings colours;
    Document doc;
    Sheet& sheet = doc.detail;
    QElapsedTimer t;
    t.start();
    fillSampleDocument(doc, rows);
    std::printf("rows %d; filling the sheet %.0f ms\n", rows, ms(t));

    SheetGrid grid;
    grid.setSheet(&sheet);
    grid.setBackgroundRule(detailBackgroundRule(sheet, colours));
    grid.setMayEdit(detailMayEdit);
    grid.setFormulaColumn(detailcol::Formula);
    grid.resize(1280, 800);

    t.restart();
    grid.fitRowHeights(0);
    std::printf("fitting every row height to its text: %.0f ms (%.1f us a row)\n", ms(t),
                ms(t) * 1000 / rows);

    // What opening a loaded document costs: heights are stored, nothing is measured.
    t.restart();
    grid.show();
    while (!grid.windowHandle() || !grid.windowHandle()->isExposed())
        QCoreApplication::processEvents();
    grid.viewport()->repaint();
    std::printf("show and first screen: %.2f ms\n", ms(t));

    std::vector<double> paint, page, wheel, pageCpu, wheelCpu;
    for (int i = 0; i < 20; ++i) {
        t.restart();
        grid.viewport()->repaint();
        paint.push_back(ms(t));
    }
    for (int i = 0; i < pages; ++i) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        const double cpu = cpuMs();
        t.restart();
        QApplication::sendEvent(&grid, &key);
        grid.viewport()->repaint();
        page.push_back(ms(t));
        pageCpu.push_back(cpuMs() - cpu);
    }
    std::printf("after %d page downs: top row %d, current row %d\n", pages, grid.topRow(),
                sheet.currentRow());
    grid.scrollToRow(rows / 2);
    for (int i = 0; i < pages; ++i) {
        QWheelEvent w(QPointF(400, 300), QPointF(400, 300), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        const double cpu = cpuMs();
        t.restart();
        QApplication::sendEvent(grid.viewport(), &w);
        grid.viewport()->repaint();
        wheel.push_back(ms(t));
        wheelCpu.push_back(cpuMs() - cpu);
    }
    report("repaint of one screen", paint);
    report("page down + repaint (wall)", page);
    report("page down + repaint (thread CPU)", pageCpu);
    report("wheel notch + repaint (wall)", wheel);
    report("wheel notch + repaint (thread CPU)", wheelCpu);

    // Jumping to the end and a change far down, which rebuild the row positions.
    t.restart();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QApplication::sendEvent(&grid, &end);
    grid.viewport()->repaint();
    std::printf("ctrl+end + repaint: %.2f ms (top row %d)\n", ms(t), grid.topRow());
    // A structural change far above rebuilds the row positions at the next paint.
    std::vector<double> insert, repaint;
    for (int i = 0; i < 20; ++i) {
        t.restart();
        sheet.insertRows(rows / 3, 1);
        insert.push_back(ms(t));
        t.restart();
        grid.viewport()->repaint();
        repaint.push_back(ms(t));
    }
    report("insert a row far above (sheet)", insert);
    report("then the repaint", repaint);
    return 0;
}
