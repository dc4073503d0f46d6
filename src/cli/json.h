#pragma once

#include <QString>

namespace quantor::cli {

// A JSON string literal, quotes included.
QString jsonString(const QString& text);

} // namespace quantor::cli
