#include "gui/settings/browserlaunch.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace quantor {

namespace {

// How long a failure is listened for: an opener that found a browser may
// wait for it to close, and is then no longer of interest.
constexpr int ListenMs = 120000;

} // namespace

void openInBrowser(const QUrl& url, QObject* context, std::function<void()> failed) {
    const QString opener = QStandardPaths::findExecutable(QString::fromUtf16(BrowserOpener));
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(url))
            failed();
        return;
    }
    auto dir = std::make_shared<QTemporaryDir>();
    const QString mark = dir->filePath(QStringLiteral("failed"));
    // The address and the mark are arguments of the shell, never part of its
    // command text. The opener's failure leaves the mark behind.
    const QStringList arguments = {QStringLiteral("-c"),
                                   QStringLiteral("\"$0\" \"$1\" >/dev/null 2>&1 </dev/null || : >\"$2\""),
                                   opener, url.toString(QUrl::FullyEncoded), mark};
    if (!dir->isValid() || !QProcess::startDetached(QStringLiteral("/bin/sh"), arguments)) {
        failed();
        return;
    }
    auto* watcher = new QFileSystemWatcher({dir->path()}, context);
    auto check = [watcher, mark, dir, failed] {
        if (!QFileInfo::exists(mark))
            return;
        watcher->deleteLater();
        failed();
    };
    QObject::connect(watcher, &QFileSystemWatcher::directoryChanged, watcher, check);
    QTimer::singleShot(ListenMs, watcher, [watcher] { watcher->deleteLater(); });
}

} // namespace quantor
