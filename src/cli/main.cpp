#include "cli/cli.h"

#include "engine/sheet/largeheappages.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

namespace {

// Replaces this process by quantor-cli-output from this program's own
// folder (never from PATH), with the same arguments.
int runOutputProgram(char** argv) {
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/quantor-cli-output");
    const QByteArray path = QFile::encodeName(program);
    ::execv(path.constData(), argv);
    std::fprintf(stderr, "quantor-cli: cannot start %s: %s\n", path.constData(), std::strerror(errno));
    return quantor::cli::ExitFailure;
}

} // namespace

int main(int argc, char** argv) {
    quantor::useLargeHeapPages();
    QCoreApplication app(argc, argv);
    if (quantor::cli::isOutputCommand(quantor::cli::commandName(argc, argv)))
        return runOutputProgram(argv);
    return quantor::cli::runProcess(quantor::cli::runCore);
}
