#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

// Debian's mosquitto on a free port of 127.0.0.1, for one test; stop() and start() again keep the port.
class BrokerFixture
{
  public:
    BrokerFixture();
    ~BrokerFixture();

    bool start();
    void stop();
    int port() const { return m_port; }
    QString url(const QString& name) const;
    QString error() const { return m_error; }

  private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    QString m_error;
};
