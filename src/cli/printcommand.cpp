// print: builds the report of a document's detail or summary sheet as the
// program prints it and writes its pages as a PDF file.
#include "cli/cli.h"
#include "cli/commands.h"
#include "cli/documentfiles.h"

#include "engine/app/messages.h"
#include "engine/app/profilefile.h"
#include "engine/app/programfolder.h"
#include "engine/app/settings.h"
#include "engine/calc/calcengine.h"
#include "engine/document/document.h"
#include "engine/document/sheetsetup.h"
#include "engine/output/report/reportbuilder.h"
#include "print/reportlayout.h"
#include "print/reportpdf.h"

#include <QGuiApplication>

#include <memory>

namespace quantor::cli {

namespace {

const char PrintUsage[] = "usage: quantor-cli print FILE [--sheet detail|summary] -o OUT.pdf\n";

// Routes the report builder's message boxes to err and answers them without a user: an OK box gets
// Ok, a yes/no question No and a yes/no/cancel question Cancel, so any question is declined.
class StreamMessages : public Messages {
public:
    explicit StreamMessages(QTextStream& err) : m_err(err) {}
    Answer show(const Box& box) override {
        m_err << "quantor-cli print: " << box.text << "\n";
        return box.buttons == OkButton ? Ok : box.buttons == YesNo ? No : Cancel;
    }

private:
    QTextStream& m_err;
};

// An explicitly set QT_QPA_PLATFORM is kept; otherwise the offscreen platform lets the GUI
// application start without a display.
void useOffscreenUnlessSet() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace

std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv) {
    // Only printing lays out text; every other command starts without a
    // display connection.
    if (commandName(argc, argv) != u"print")
        return std::make_unique<QCoreApplication>(argc, argv);
    useOffscreenUnlessSet();
    return std::make_unique<QGuiApplication>(argc, argv);
}

int printCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    (void)out;
    QString file, output;
    ReportSource source = ReportSource::Detail;
    // Arguments are read in one pass: --sheet and -o each take the next argument, and the first
    // argument not starting with '-' is the file. A second file, an unknown option, or --sheet or
    // -o given last fails these tests and ends with the usage text.
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == u"--sheet" && i + 1 < args.size()) {
            const QString s = args[++i];
            if (s == u"detail") {
                source = ReportSource::Detail;
            } else if (s == u"summary") {
                source = ReportSource::Summary;
            } else {
                err << PrintUsage;
                return ExitUsage;
            }
        } else if (a == u"-o" && i + 1 < args.size()) {
            output = args[++i];
        } else if (file.isEmpty() && !a.startsWith(u'-')) {
            file = a;
        } else {
            err << PrintUsage;
            return ExitUsage;
        }
    }
    if (file.isEmpty() || output.isEmpty()) {
        err << PrintUsage;
        return ExitUsage;
    }

    // In-process callers (the tests) may have no application object yet;
    // the one made here stays for the rest of the process.
    static int argc = 1;
    // QGuiApplication keeps references to argc and argv for its whole lifetime, so they are static
    // rather than locals of this call.
    static char name[] = "quantor-cli";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        useOffscreenUnlessSet();
        new QGuiApplication(argc, argv);
    } else if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        err << "quantor-cli print: needs a display-capable application\n";
        return ExitFailure;
    }

    Document doc;
    bool recalculate = false;
    // The loader reports whether the stored results need recomputing; when they do, a full
    // recalculation runs before the report reads the values.
    if (!loadDocument(file, doc, err, &recalculate))
        return ExitFailure;
    if (recalculate)
        CalcEngine(doc).fullRecalculation();
    wrapSummaryRemarks(doc.summary); // as the window shows and prints it

    ProfileFile config(ProgramFolder::configFile(SettingsFileName));
    // load's result is not checked: a missing or unreadable settings file leaves the profile
    // empty, and Settings::read works from that.
    config.load();
    const Settings settings = Settings::read(config);
    ReportBuilder::Input input;
    input.source = source;
    input.options = {settings.printSubtotalRowsOnly, settings.mergeHeadingRowsInPrint,
                     settings.printSignsAsTimesDivide, settings.printBackgrounds,
                     settings.colours};
    input.ini = ReportIni::load();
    input.overviewRecord = doc.overviewRecord;
    StreamMessages messages(err);
    const Sheet& sheet = source == ReportSource::Summary ? doc.summary : doc.detail;
    // The chosen sheet is built into doc.print, which the layout then paginates; a failed build
    // adds no text here, because anything build reported has already gone to err through
    // StreamMessages.
    if (!ReportBuilder::build(sheet, doc.print, input, messages))
        return ExitFailure;
    ReportLayout layout(doc.print, input.options);
    if (!layout.paginate()) {
        err << "quantor-cli print: " << layout.error() << "\n";
        return ExitFailure;
    }
    // writeReportPdf signals success with an empty string and failure with a message.
    const QString failed = writeReportPdf(layout, output);
    if (!failed.isEmpty()) {
        err << "quantor-cli print: " << failed << "\n";
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace quantor::cli
