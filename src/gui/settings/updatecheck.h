#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace quantor {

// The update check: one GET of the version page, whose whole body is the
// newest version number. It never blocks the window and gives up after
// ten seconds; failures of any kind end it silently. It only reports a
// newer number: nothing it receives is stored, opened or run.
class UpdateCheck : public QObject {
    Q_OBJECT
public:
    explicit UpdateCheck(QObject* parent = nullptr);

    // The text after "V" read as a number; text that is not one reads as 1.
    static double ownNumber(const QString& versionText);
    // The trimmed body when it is a plain decimal number above `own`. A body
    // that is no such number (longer than a version, letters, markup) counts
    // as version 0 and gives nothing.
    static std::optional<QString> newerVersion(const QByteArray& body, double own);

    // Only https, or http to this machine (tests serve the page locally).
    static bool acceptableUrl(const QUrl& url);

    void start(const QUrl& page, double own, int timeoutMs = 10000);
    bool running() const;

signals:
    void newerFound(const QString& version);
    void finished();

private:
    void done();

    QNetworkAccessManager* m_network;
    QPointer<QNetworkReply> m_reply;
    double m_own = 0;
};

} // namespace quantor
