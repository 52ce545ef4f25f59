#pragma once

#include <QJsonValue>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QWebSocket>

// Debian's chromium, headless, with a fresh profile, driven over its DevTools protocol: one page.
class HeadlessBrowser
{
  public:
    HeadlessBrowser();
    ~HeadlessBrowser();

    bool open(const QString& url, int width, int height);
    // The value of a JavaScript expression in the page; an undefined value on failure.
    QJsonValue evaluate(const QString& expression);
    QByteArray screenshotPng();
    QString error() const { return m_error; }

  private:
    QJsonValue call(const QString& method, const QJsonObject& params);

    QTemporaryDir m_profile;
    QProcess m_process;
    QWebSocket m_socket;
    QString m_sessionId;
    int m_nextId = 1;
    QString m_error;
};
