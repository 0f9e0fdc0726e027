/*
 * Receives the bodies of redirected browser requests on a local TCP port. Expect starts the server
 * if needed, counts one more awaited body and returns the address; Read then gathers a socket's
 * bytes until the request is whole, answers it and emits Captured. The count and the one timer are
 * shared by all awaited requests, so a timeout, or a request on the secret path judged Bad, gives
 * up all of them with a single Failed.
 */
#include "platform/forms/webengine/LoopbackCapture.h"

#include "platform/LoopbackRequest.h"

#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

QByteArray randomPath()
{
    // Four 32-bit words make 16 bytes, hence a slash and 32 hexadecimal digits.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return '/' + QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex();
}

const char *const kBufferProperty = "received";

} // namespace

TLoopbackCapture::TLoopbackCapture(QObject *parent)
    : QObject(parent), m_server(new QTcpServer(this)), m_timeout(new QTimer(this)),
      m_path(randomPath())
{
    m_timeout->setSingleShot(true);
    m_timeout->setInterval(kTimeoutMs);
    connect(m_timeout, &QTimer::timeout, this, [this] { Fail(); });
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // Bytes that came in before the connect above raise no new readyRead, so they are read
            // here.
            Read(socket);
        }
    });
}

TLoopbackCapture::~TLoopbackCapture() = default;

QUrl TLoopbackCapture::Expect()
{
    // Port 0 lets the system pick a free port, which later calls keep using.
    if (!m_server->isListening() && !m_server->listen(QHostAddress::LocalHost, 0))
        return {};
    ++m_awaited;
    // Restarts a running timer, so earlier awaited requests get the full time again too.
    m_timeout->start();
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(m_server->serverPort());
    url.setPath(QString::fromLatin1(m_path));
    return url;
}

bool TLoopbackCapture::Owns(const QUrl &url) const
{
    return m_server->isListening() && url.scheme() == u"http" && url.host() == u"127.0.0.1" &&
           url.port() == m_server->serverPort() && url.path() == QLatin1String(m_path);
}

void TLoopbackCapture::Read(QTcpSocket *socket)
{
    QByteArray received = socket->property(kBufferProperty).toByteArray() + socket->readAll();
    const TLoopbackRequest request = ReadLoopbackRequest(received, kMaxBody);
    const bool ours = request.Target.split('?').front() == m_path;
    switch (request.state) {
    case TLoopbackRequest::State::Incomplete:
        socket->setProperty(kBufferProperty, received);
        return;
    case TLoopbackRequest::State::Bad:
        Answer(socket, "400 Bad Request");
        if (ours)
            Fail();
        return;
    case TLoopbackRequest::State::Complete:
        break;
    }
    if (!ours || request.Method != "POST" || m_awaited == 0) {
        // Nobody else's request is taken, nor one that is not awaited.
        Answer(socket, "404 Not Found");
        return;
    }
    Answer(socket, "204 No Content");
    // Counted down before the signal, so a slot may call Expect again at once.
    if (--m_awaited == 0)
        m_timeout->stop();
    emit Captured(request.Body);
}

void TLoopbackCapture::Answer(QTcpSocket *socket, const QByteArray &status)
{
    // With the buffer dropped and readyRead cut off, later bytes cannot be taken as a second
    // request.
    socket->setProperty(kBufferProperty, QVariant());
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    socket->write("HTTP/1.1 " + status + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    socket->disconnectFromHost();
}

void TLoopbackCapture::Fail()
{
    // A Bad request while nothing is awaited stays silent.
    if (m_awaited == 0)
        return;
    m_awaited = 0;
    m_timeout->stop();
    emit Failed();
}
