#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// What riders read on the bus besides the stops: the route's name and where it goes. Kept in
// <n>name.csv beside the fare file (UTF-8, a header "route_name,headsign" and one row), so that the
// fare file stays as it is.
struct RouteName
{
    QString name;
    QString headsign;
    bool operator==(const RouteName&) const = default;
};

namespace RouteNameFile {

constexpr qint64 MaxBytes = 64 * 1024;

QByteArray write(const RouteName& route);
// nullopt with *error when the text is no such file.
std::optional<RouteName> parse(const QByteArray& bytes, QString* error);
// The file at path; nullopt (error empty) when there is none, or with *error when it cannot be read.
std::optional<RouteName> read(const QString& path, QString* error);

} // namespace RouteNameFile
