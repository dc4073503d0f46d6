// Shows a sheet grid over a demo detail sheet, to look at it as a user would.
// With --shot FILE.png it saves a picture of the window and ends.
//   --rows N  --zoom P  --freeze COL,ROW  --top ROW  --current COL,ROW
//   --select L,T,R,B  --edit  --size WxH
#include "samplesheet.h"

#include "engine/document/backgroundrules.h"
#include "engine/document/columns.h"
#include "engine/document/document.h"
#include "engine/document/rowkind.h"
#include "engine/sheet/sheet.h"
#include "gui/sheetgrid/sheetgrid.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

using namespace quantor;

namespace {

// Splits on commas and converts each part with QString::toInt, so "3,5" gives {3, 5}. A part that
// is not a number, or an empty one, becomes 0.
QList<int> numbers(const QString& text) {
    QList<int> out;
    for (const QString& part : text.split(u','))
        out << part.toInt();
    return out;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption shot(QStringLiteral("shot"), QStringLiteral("save a picture"), QStringLiteral("file"));
    const QCommandLineOption rows(QStringLiteral("rows"), QStringLiteral("rows"), QStringLiteral("n"), QStringLiteral("300"));
    const QCommandLineOption zoom(QStringLiteral("zoom"), QStringLiteral("zoom"), QStringLiteral("percent"), QStringLiteral("100"));
    const QCommandLineOption freeze(QStringLiteral("freeze"), QStringLiteral("freeze"), QStringLiteral("col,row"));
    const QCommandLineOption top(QStringLiteral("top"), QStringLiteral("top row"), QStringLiteral("row"));
    const QCommandLineOption current(QStringLiteral("current"), QStringLiteral("current cell"), QStringLiteral("col,row"));
    const QCommandLineOption select(QStringLiteral("select"), QStringLiteral("extra range"), QStringLiteral("l,t,r,b"));
    const QCommandLineOption edit(QStringLiteral("edit"), QStringLiteral("open the editor"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("window size"), QStringLiteral("WxH"), QStringLiteral("1200x700"));
    parser.addOptions({shot, rows, zoom, freeze, top, current, select, edit, size});
    // QCommandLineParser::process ends the program itself on --help or on an unknown option, so
    // the code below only runs with options it knows.
    parser.process(app);

    static const ColourSettings colours;
    Document doc;
    Sheet& sheet = doc.detail;
    // --rows defaults to 300. A value that is not a number reaches fillSampleDocument as 0.
    fillSampleDocument(doc, parser.value(rows).toInt());
    // The zoom is set on the sheet, not on the grid, before the grid is given the sheet.
    sheet.setZoom(parser.value(zoom).toInt());

    SheetGrid grid;
    grid.setSheet(&sheet);
    grid.fitRowHeights(0); // with the grid's fonts, now that it measures for the sheet
    grid.setBackgroundRule(detailBackgroundRule(sheet, colours));
    grid.setMayEdit(detailMayEdit);
    grid.setFormulaColumn(detailcol::Formula);
    grid.setExplanColor(colours.explan);
    grid.setDropDownList(detailcol::Unit, {QStringLiteral("m"), QStringLiteral("m2"), QStringLiteral("个")});
    // "1200x700" becomes "1200,700" and then {1200, 700}. QList::value supplies 1200 or 700 for
    // any part that is missing, so "--size 900" gives 900x700.
    const QList<int> wh = numbers(parser.value(size).replace(u'x', u','));
    grid.resize(wh.value(0, 1200), wh.value(1, 700));
    grid.setWindowTitle(QStringLiteral("工程量明细"));
    if (parser.isSet(freeze)) {
        const QList<int> f = numbers(parser.value(freeze));
        // A missing part gives 0, so "--freeze 2" freezes two columns and no rows.
        sheet.setFrozen(f.value(0), f.value(1));
    }
    // The window is shown before the current cell, the selection, the scroll position and the
    // editor are set, so each of these is applied to a grid already on screen.
    grid.show();
    if (parser.isSet(current)) {
        const QList<int> c = numbers(parser.value(current));
        grid.setCurrentCell(c.value(0), c.value(1));
    }
    if (parser.isSet(select)) {
        const QList<int> s = numbers(parser.value(select));
        // The new range is appended to the sheet's existing ranges instead of replacing them, so
        // the range from --current stays selected too.
        QList<CellRange> ranges = sheet.selection();
        ranges << CellRange{s.value(0), s.value(1), s.value(2), s.value(3)};
        sheet.setSelection(ranges);
    }
    if (parser.isSet(top))
        grid.scrollToRow(parser.value(top).toInt());
    if (parser.isSet(edit))
        grid.openEditor();
    if (parser.isSet(shot)) {
        // The 300 ms delay lets the event loop show and paint the window before it is grabbed. The
        // [&] capture is valid because grid, parser and app live until app.exec() returns, and
        // app.quit() ends that loop.
        QTimer::singleShot(300, &app, [&] {
            grid.grab().save(parser.value(shot));
            app.quit();
        });
    }
    return app.exec();
}
