#pragma once

#include <QObject>
#include <QString>

class QSslSocket;

// Says why a broker's certificate was refused where libmosquitto only says "certificate verify
// failed": connects once with Qt's TLS, trusting the same authorities, and names an expired
// certificate with the day it expired. The hint is empty when nothing more is known.
class CertificateProbe : public QObject
{
    Q_OBJECT

  public:
    static constexpr int timeoutMs = 5000;

    explicit CertificateProbe(QObject* parent = nullptr);

    // caFile empty: the system's authorities. Ends in finished(), once.
    void start(const QString& host, quint16 port, const QString& caFile);

  Q_SIGNALS:
    void finished(const QString& hint);

  private:
    void finish(const QString& hint);

    QSslSocket* m_socket = nullptr;
    bool m_finished = false;
};
