#pragma once

#include "protocol/mirroraddress.h"

#include <QStringList>

#include <optional>

// The command line of nubara-webmirror, the same options as 482 --web-mirror takes: --web-mirror URL,
// --listen [ADDR:]PORT, --mqtt-ca FILE, --mqtt-password-file FILE, --lang LANGUAGE, --help.
struct WebMirrorOptions
{
    static constexpr int defaultListenPort = 8482;

    MirrorAddress address;
    QString listenHost = QStringLiteral("127.0.0.1");
    int listenPort = defaultListenPort;
    QString help; // asked for with --help: the text to print instead of starting

    // arguments include the program name; a bad option gives nothing and a message.
    static std::optional<WebMirrorOptions> parse(const QStringList& arguments, QString* error);
};
