#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Where boards meet: mqtt://HOST[:PORT]/NAME, or mqtts://[USER@]HOST[:PORT]/NAME over TLS. NAME becomes
// the first level of the board's topics. The CA file and the password come from elsewhere than the
// text (the command line's files) and never appear in toString().
struct MirrorAddress
{
    static constexpr int defaultPort = 1883;
    static constexpr int defaultSecurePort = 8883;

    bool secure = false;
    QString user;
    QString host;
    int port = defaultPort;
    QString name;
    QString caFile; // empty: the system's certificate authorities
    QByteArray password;

    static std::optional<MirrorAddress> parse(const QString& text, QString* error = nullptr);
    QString toString() const;
    QByteArray topic(const char* leaf) const
    {
        return (name + QLatin1Char('/') + QLatin1String(leaf)).toUtf8();
    }
};

// The password in a password file's bytes: its first line, without the line end and a UTF-8 byte order
// mark; empty when there is none or it is longer than 4096 bytes.
QByteArray passwordLine(const QByteArray& bytes);

// The first line of a password file, without its line end and a UTF-8 byte order mark; nothing and a
// message when it cannot be read or the line is empty. *warning says when others may read the file.
std::optional<QByteArray> readPasswordFile(const QString& path, QString* error, QString* warning = nullptr);
