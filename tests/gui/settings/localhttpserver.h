/*
 * Serves canned HTTP answers on a free loopback port for tests: each complete request read from a
 * socket bumps the request count and, unless silent, gets one response built from the current
 * status and body before the socket is closed. Closed sockets delete themselves.
 */
#pragma once

#include <QTcpServer>
#include <QTcpSocket>

// A one-page HTTP server on 127.0.0.1 for the update check: answers every
// request with `status` and `body`, or never answers when `silent`.
class LocalHttpServer : public QTcpServer {
public:
    QByteArray body;
    int status = 200;
    bool silent = false;
    int requests = 0;

    LocalHttpServer() {
        // No port is given, so the system picks a free one; url() reads it back through
        // serverPort().
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    if (!s->readAll().contains("\r\n\r\n"))
                        return;
                    // Counted even when silent, so a test can tell that a request arrived and went
                    // unanswered.
                    ++requests;
                    if (silent)
                        return;
                    s->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: " +
                             QByteArray::number(body.size()) +
                             "\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url() const {
        return QStringLiteral("http://127.0.0.1:%1/Downloads/Quantor/VerSion.html").arg(serverPort());
    }
};
