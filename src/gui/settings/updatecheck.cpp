/*
 * Asks a web page for the newest version number and signals when it is above the program's own.
 * start accepts the URL, sends one GET with a transfer timeout and limited redirects, and aborts
 * once more than BodyLimit bytes arrive; done reads the reply, passes it to newerVersion and
 * always ends with finished. m_reply marks a check in progress.
 */
#include "gui/settings/updatecheck.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

namespace quantor {

namespace {
// A version page holds a few characters; anything longer is not one.
constexpr qint64 BodyLimit = 64;
} // namespace

UpdateCheck::UpdateCheck(QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)) {}

double UpdateCheck::ownNumber(const QString& versionText) {
    bool ok = false;
    // mid(1) skips the leading letter: "V2.96" reads as 2.96.
    const double v = versionText.mid(1).toDouble(&ok);
    return ok ? v : 1;
}

std::optional<QString> UpdateCheck::newerVersion(const QByteArray& body, double own) {
    if (body.size() > BodyLimit)
        return std::nullopt;
    const QString text = QString::fromLatin1(body).trimmed();
    // One to four digits with an optional fraction of one to six; signs, exponents and spaces
    // inside do not match.
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,4}(\\.[0-9]{1,6})?$"));
    if (text.isEmpty() || !number.match(text).hasMatch())
        return std::nullopt;
    // Compared as numbers, not as text: with own 2.96, a body of "2.97\n" trims to "2.97" and is
    // returned, while "2.9" gives nothing.
    if (!(own < text.toDouble()))
        return std::nullopt;
    return text;
}

bool UpdateCheck::acceptableUrl(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == u"https")
        return true;
    return url.scheme() == u"http" &&
           (url.host() == u"localhost" || QHostAddress(url.host()).isLoopback());
}

void UpdateCheck::start(const QUrl& page, double own, int timeoutMs) {
    // A refused URL still emits finished so the caller is not left waiting; a second start while
    // one runs is ignored without a signal.
    if (m_reply || !acceptableUrl(page)) {
        if (!m_reply)
            emit finished();
        return;
    }
    m_own = own;
    QNetworkRequest request(page);
    request.setTransferTimeout(timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(3);
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        // An aborted reply finishes with an error, so an oversized body never reaches
        // newerVersion.
        if (received > BodyLimit && m_reply)
            m_reply->abort();
    });
    connect(m_reply, &QNetworkReply::finished, this, &UpdateCheck::done);
}

bool UpdateCheck::running() const { return !m_reply.isNull(); }

void UpdateCheck::done() {
    QNetworkReply* reply = m_reply;
    // Cleared first so running() is false and a later start can begin even while this reply still
    // awaits deletion.
    m_reply = nullptr;
    if (!reply)
        return;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status == 200) {
        // Reading one byte past the limit lets newerVersion see an over-long body and refuse it.
        const QByteArray body = reply->read(BodyLimit + 1);
        if (const std::optional<QString> newer = newerVersion(body, m_own))
            emit newerFound(*newer);
    }
    emit finished();
}

} // namespace quantor
