#pragma once

#include <QStringList>
#include <QTextStream>

namespace quantor::cli {

int evalCommand(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace quantor::cli
