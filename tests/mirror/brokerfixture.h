#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// Debian's mosquitto on a free port of 127.0.0.1, for one test; stop() and start() again keep the port.
// startSecure() makes it a TLS listener with a certificate of a CA made for the test, a password file
// and an access list: the user "console" may write NAME/#, "viewer" may only read it.
class BrokerFixture
{
  public:
    static constexpr const char* consolePassword = "console-pw";
    static constexpr const char* viewerPassword = "viewer-pw";

    BrokerFixture();
    ~BrokerFixture();

    bool start();
    // expiredCertificate: the broker's certificate ran out yesterday (its CA is still good).
    bool startSecure(const QString& name, bool expiredCertificate = false);
    // The CA of the broker's certificate, and another one that did not sign it.
    QString caFile() const { return m_dir.filePath(QStringLiteral("ca.pem")); }
    QString otherCaFile() const { return m_dir.filePath(QStringLiteral("other-ca.pem")); }
    // A file whose first line is the given password.
    QString passwordFile(const QByteArray& password);
    QString secureUrl(const QString& user, const QString& name) const;
    void stop();
    int port() const { return m_port; }
    QString url(const QString& name) const;
    QString error() const { return m_error; }

  private:
    bool run(const QString& program, const QStringList& arguments);
    bool makeCertificates(bool expiredCertificate);

    QTemporaryDir m_dir;
    QString m_settings;
    QProcess m_process;
    int m_port = 0;
    QString m_error;
};
