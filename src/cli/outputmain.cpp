// quantor-cli-output: export, import and print, started by quantor-cli in
// its place so that the other commands never load the print and Excel
// libraries.
#include "cli/cli.h"
#include "cli/commands.h"

#include "engine/sheet/largeheappages.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
    quantor::useLargeHeapPages();
    const auto app = quantor::cli::makeApplication(argc, argv);
    return quantor::cli::runProcess(quantor::cli::run);
}
