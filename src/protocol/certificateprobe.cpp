#include "certificateprobe.h"

#include "mqttlink.h"

#include "platform/filereading.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslSocket>
#include <QTimer>

CertificateProbe::CertificateProbe(QObject* parent) : QObject(parent) {}

void CertificateProbe::start(const QString& host, quint16 port, const QString& caFile)
{
    m_socket = new QSslSocket(this);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    if (!caFile.isEmpty()) {
        const FileRead read = readRegularFile(caFile, MqttLink::maxCaBytes);
        configuration.setCaCertificates(read.ok() ? QSslCertificate::fromData(read.bytes, QSsl::Pem)
                                                  : QList<QSslCertificate>());
    }
    m_socket->setSslConfiguration(configuration);
    connect(m_socket, &QSslSocket::sslErrors, this, [this](const QList<QSslError>& errors) {
        for (const QSslError& error : errors) {
            if (error.error() != QSslError::CertificateExpired)
                continue;
            const QSslCertificate certificate = error.certificate();
            const QString name = certificate.subjectInfo(QSslCertificate::CommonName).join(QLatin1Char(' '));
            return finish(tr("証明書「%1」の有効期限は %2 に切れています")
                              .arg(name, certificate.expiryDate().toUTC().toString(Qt::ISODate)));
        }
        finish({});
    });
    connect(m_socket, &QSslSocket::encrypted, this, [this] { finish({}); });
    connect(m_socket, &QSslSocket::errorOccurred, this, [this] { finish({}); });
    QTimer::singleShot(timeoutMs, this, [this] { finish({}); });
    m_socket->connectToHostEncrypted(host, port);
}

void CertificateProbe::finish(const QString& hint)
{
    if (m_finished)
        return;
    m_finished = true;
    m_socket->abort();
    Q_EMIT finished(hint);
}
