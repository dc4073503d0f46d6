// quantor-cli-output: export, import and print, started by quantor-cli in
// its place so that the other commands never load the print and Excel
// libraries.
#include "cli/cli.h"
#include "cli/commands.h"

#include "engine/app/programfolder.h"
#include "engine/sheet/largeheappages.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    quantor::useLargeHeapPages();
    const auto app = quantor::cli::makeApplication(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    quantor::ProgramFolder::set(
        quantor::ProgramFolder::resolve(args, QCoreApplication::applicationDirPath()));
    QTextStream out(stdout);
    QTextStream err(stderr);
    const int status = quantor::cli::run(args, out, err);
    out.flush();
    err.flush();
    return status;
}
