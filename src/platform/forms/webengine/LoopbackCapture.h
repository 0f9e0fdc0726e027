#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>

class QTcpServer;
class QTcpSocket;
class QTimer;

// Where the browser sends the requests its window captures: a server of our own on the
// loop-back address that takes only POSTs to its secret path, answers "204 No Content" (so
// the page stays as it is) and hands the body over.
class TLoopbackCapture : public QObject
{
    Q_OBJECT

public:
    explicit TLoopbackCapture(QObject *parent = nullptr);
    ~TLoopbackCapture() override;

    // The address a captured request goes to instead; a body is awaited from now on. Empty
    // when the server cannot listen.
    QUrl Expect();
    // Whether the address is this server's own.
    bool Owns(const QUrl &url) const;

    static constexpr qsizetype kMaxBody = 16 * 1024 * 1024;
    // How long a captured request may take to arrive whole.
    static constexpr int kTimeoutMs = 10000;

signals:
    void Captured(const QByteArray &body);
    void Failed();

private:
    void Read(QTcpSocket *socket);
    void Answer(QTcpSocket *socket, const QByteArray &status);
    void Fail();

    QTcpServer *m_server;
    QTimer *m_timeout;
    QByteArray m_path; // "/" + random hexadecimal digits
    int m_awaited = 0;
};
