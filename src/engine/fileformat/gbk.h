#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace quantor {

// Files outside the sheets (document container texts, settings, the recent-file
// list) are in the GBK code page. These two functions are the only place that
// knows it. Characters GBK cannot hold come out as '?', as any GBK writer does.
QByteArray toGbk(QStringView text);
QString fromGbk(const QByteArray& bytes);

} // namespace quantor
