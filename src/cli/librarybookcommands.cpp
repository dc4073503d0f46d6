/*
 * Runs the two library subcommands of the output program: one turns a workbook or CSV table into a
 * quota library file, the other turns a library file back into an Excel workbook. Import checks
 * the column map and sheet number, reads the source, builds the book, saves it, and rescans the
 * library folder when the target lies there. Export loads the library, converts it to a workbook
 * model and writes it with the writer that the target's extension selects. libraryOutputCommand
 * chooses between them from the first argument.
 */
#include "cli/cli.h"
#include "cli/cliargs.h"
#include "cli/commands.h"

#include "engine/app/programfolder.h"
#include "engine/libraries/librarylist.h"
#include "engine/libraries/quotabookfile.h"
#include "engine/output/excel/xlsworkbookwriter.h"
#include "engine/output/excel/xlsxworkbookwriter.h"

#include <QDir>
#include <QFileInfo>

namespace quantor::cli {

namespace {

const char* const ImportUsage =
    "library import WORKBOOK|CSV --map code=A,name=B[,unit=C,price=D,chapter=E] [--sheet N] [--title T] -o NAME.XML";
const char* const ExportUsage = "library export LIBRARY.XML -o OUT.xlsx|OUT.xls";

// A bare name goes into the program's quota library folder, with ".XML"
// added when it has no extension; a path is taken as it is.
QString targetOf(const QString& output, bool* inLibraryFolder) {
    *inLibraryFolder = !output.contains(u'/');
    // For example, "roads" becomes "roads.XML" inside the library folder, "roads.xml" keeps its
    // own suffix there, and "out/roads" is used unchanged with no suffix added.
    QString name = output;
    if (*inLibraryFolder && QFileInfo(name).suffix().isEmpty())
        name += QStringLiteral(".XML");
    return *inLibraryFolder ? QDir(ProgramFolder::dataFile(QString::fromUtf16(librarylist::FolderName))).filePath(name)
                            : name;
}

int importBookCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    const Args a = parseArgs(args, {QStringLiteral("--map"), QStringLiteral("--sheet"), QStringLiteral("--title"),
                                    QStringLiteral("-o")});
    // Import needs exactly one source and both --map and -o; any parse error is passed on into the
    // usage message.
    if (!a.error.isEmpty() || a.positional.size() != 1 || !a.has(QStringLiteral("--map")) ||
        !a.has(QStringLiteral("-o")))
        return usage(err, ImportUsage, a.error);
    QString problem;
    const auto columns = quotabook::parseColumns(a.value(QStringLiteral("--map")), &problem);
    if (!columns)
        return usage(err, ImportUsage, problem);
    bool sheetOk = true;
    // --sheet defaults to 1 and counts from 1 for the user, while readSource counts from 0, hence
    // the sheet - 1 below.
    const int sheet = a.value(QStringLiteral("--sheet"), QStringLiteral("1")).toInt(&sheetOk);
    if (!sheetOk || sheet < 1)
        return usage(err, ImportUsage, QStringLiteral("--sheet counts from 1"));

    const QString source = a.positional[0];
    const quotabook::SourceRead read = quotabook::readSource(source, sheet - 1);
    if (!read.ok()) {
        err << "quantor-cli: " << read.error << '\n';
        return ExitFailure;
    }

    bool inLibraryFolder = false;
    const QString target = targetOf(a.value(QStringLiteral("-o")), &inLibraryFolder);
    // Without --title the library takes the target's name up to its last dot, e.g. "roads" from
    // ".../roads.XML".
    const QString title = a.value(QStringLiteral("--title"), QFileInfo(target).completeBaseName());
    const quotabook::Import book = quotabook::fromTable(read.table, *columns, title);
    // Every problem the import found is reported against the source file and nothing is saved, so
    // a table with problems never becomes a library.
    if (!book.ok()) {
        for (const QString& p : book.problems)
            err << source << ": " << p << '\n';
        err << "quantor-cli: nothing written\n";
        return ExitFailure;
    }
    QString error;
    if (!quotabook::saveNew(target, book.book, &error)) {
        err << "quantor-cli: " << error << '\n';
        return ExitFailure;
    }
    // A library in the program's folder is listed for the window's selector.
    if (inLibraryFolder)
        librarylist::scan(QFileInfo(target).path());
    out << target << ": " << book.book.items.size() << " items in " << book.book.chapters.size() << " chapters\n";
    return ExitOk;
}

int exportBookCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    (void)out;
    const Args a = parseArgs(args, {QStringLiteral("-o")});
    if (!a.error.isEmpty() || a.positional.size() != 1 || !a.has(QStringLiteral("-o")))
        return usage(err, ExportUsage, a.error);
    const QString source = a.positional[0];
    QuotaLibrary library;
    QString error;
    // Every load result except Loaded returns from inside the switch, so the export goes on only
    // with a loaded library.
    switch (library.load(source, &error)) {
    case QuotaLibrary::LoadResult::Loaded: break;
    case QuotaLibrary::LoadResult::Missing: err << "quantor-cli: " << source << ": no such file\n"; return ExitFailure;
    case QuotaLibrary::LoadResult::NotReadable: err << "quantor-cli: " << error << '\n'; return ExitFailure;
    }
    const WorkbookModel model =
        quotabook::toWorkbook(quotabook::fromLibrary(library, QFileInfo(source).completeBaseName()));
    const QString target = a.value(QStringLiteral("-o"));
    // A target ending in .xls, in any letter case, gets the binary XLS writer; every other name,
    // whatever its extension, is written as XLSX.
    const ExcelResult written = target.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive)
                                    ? XlsWorkbookWriter::write(model, target)
                                    : XlsxWorkbookWriter::write(model, target);
    if (!written.ok) {
        err << "quantor-cli: " << written.message << '\n';
        return ExitFailure;
    }
    return ExitOk;
}

} // namespace

// Any subcommand other than "import", an empty one included, is handled as export, whose own
// argument check then reports the usage.
int libraryOutputCommand(const QStringList& args, QTextStream& out, QTextStream& err) {
    const QString sub = args.value(0);
    if (sub == u"import")
        return importBookCommand(args.mid(1), out, err);
    return exportBookCommand(args.mid(1), out, err);
}

} // namespace quantor::cli
