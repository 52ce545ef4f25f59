#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Where boards meet: mqtt://HOST[:PORT]/NAME. NAME becomes the first level of the board's topics.
struct MirrorAddress
{
    static constexpr int defaultPort = 1883;

    QString host;
    int port = defaultPort;
    QString name;

    static std::optional<MirrorAddress> parse(const QString& text, QString* error = nullptr);
    QString toString() const;
    QByteArray topic(const char* leaf) const
    {
        return (name + QLatin1Char('/') + QLatin1String(leaf)).toUtf8();
    }
};
