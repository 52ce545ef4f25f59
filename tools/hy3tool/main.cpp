// hy3tool: route fare files for route-data authors.
//   hy3tool dump FILE.hy3          prints the table as UTF-8 CSV
//   hy3tool build IN.csv OUT.hy3   writes a fare file from such a CSV

#include "core/routecsv.h"
#include "core/routefile.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

int fail(const QString& message)
{
    QTextStream(stderr) << "hy3tool: " << message << Qt::endl;
    return 1;
}

int dump(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(path, file.errorString()));
    const int count = RouteFile::readCount(file).value_or(0);
    if (count < 0)
        return fail(QStringLiteral("%1: negative stop count %2").arg(path).arg(count));
    const RouteFile::Records records = RouteFile::readRecords(file, count);
    if (records.truncatedAt)
        return fail(
            QStringLiteral("%1: the file ends inside stop record %2").arg(path).arg(records.truncatedAt));
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write to standard output"));
    out.write(RouteCsv::dump(records.stops));
    return 0;
}

int build(const QString& in, const QString& outPath)
{
    QFile file(in);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1: %2").arg(in, file.errorString()));
    const RouteCsv::Parsed parsed = RouteCsv::parse(file.readAll());
    if (!parsed.error.isEmpty())
        return fail(QStringLiteral("%1: %2").arg(in, parsed.error));
    QSaveFile out(outPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(RouteFile::write(parsed.stops)) < 0 || !out.commit())
        return fail(QStringLiteral("%1: %2").arg(outPath, out.errorString()));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("dump"))
        return dump(args[1]);
    if (args.size() == 3 && args[0] == QLatin1String("build"))
        return build(args[1], args[2]);
    QTextStream(stderr) << "usage: hy3tool dump FILE.hy3\n       hy3tool build IN.csv OUT.hy3\n";
    return 2;
}
