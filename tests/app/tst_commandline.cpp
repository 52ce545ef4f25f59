/*
 * Feeds command lines to StartOptions::parse() and compares the parsed options, or the refusal,
 * with tables of expected values. The tests are data-driven: a function ending in _data fills the
 * rows, and Qt Test then calls its partner once per row. Most partners follow one path: parse,
 * compare validity, require an error text for a refused line and stop, otherwise compare the
 * fields. The broker and password tests also create files in a shared temporary folder, because
 * there the outcome depends on what a named file contains, what kind of file it is and who may
 * read it.
 */
#include "app/commandline.h"

#include "platform/uilanguage.h"

#include "protocol/mirroraddress.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// The options of "482" and the arguments, split at spaces.
std::optional<StartOptions> parsed(const QString& arguments, QString& error)
{
    // The first entry takes the place of the program name, as in a real argument list. Skipping
    // empty parts makes "" a line without arguments, not one with an empty argument. There is no
    // quoting, so a path put into the text must not contain spaces.
    return StartOptions::parse(
        QStringList{QStringLiteral("482")} + arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts), &error);
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Returns the full path, or an empty string if the file cannot be opened. An existing file of
    // that name is emptied first, so rows can reuse names, and the content is flushed when the
    // local QFile is destroyed on return.
    QString writeFile(const char* name, const QByteArray& content)
    {
        QFile file(m_dir.filePath(QLatin1String(name)));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(content);
        return file.fileName();
    }

  private Q_SLOTS:
    void options_data()
    {
        // For a refused line the columns after "valid" are not compared; they are filled only
        // because a row needs a value for each column.
        QTest::addColumn<QString>("arguments"); // separated by spaces
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("zoom");       // 0: not given
        QTest::addColumn<int>("fullScreen"); // -2: not given
        QTest::addColumn<QString>("mirror");
        QTest::addColumn<QString>("publish");
        QTest::newRow("none") << "" << true << 0 << -2 << ""
                              << "";
        QTest::newRow("zoom 3") << "--zoom 3" << true << 3 << -2 << ""
                                << "";
        QTest::newRow("zoom=4") << "--zoom=4" << true << 4 << -2 << ""
                                << "";
        // 3 and 4 are accepted above, 5 is out of range.
        QTest::newRow("zoom 5") << "--zoom 5" << false << 0 << -2 << ""
                                << "";
        QTest::newRow("zoom x") << "--zoom x" << false << 0 << -2 << ""
                                << "";
        // Without a value the option yields -1, which is why "not given" needs another number, -2.
        // Writing the -1 out, as two rows below, is refused.
        QTest::newRow("full screen") << "--fullscreen" << true << 0 << -1 << ""
                                     << "";
        QTest::newRow("full screen 1") << "--fullscreen=1" << true << 0 << 1 << ""
                                       << "";
        QTest::newRow("full screen -1") << "--fullscreen=-1" << false << 0 << -2 << ""
                                        << "";
        // Only the name, the path part of the address, is compared here; host and port play no
        // part in the expected text.
        QTest::newRow("mirror") << "--mirror mqtt://127.0.0.1:1884/bus" << true << 0 << -2 << "bus"
                                << "";
        QTest::newRow("publish") << "--publish mqtt://h/cab" << true << 0 << -2 << ""
                                 << "cab";
        QTest::newRow("bad address") << "--mirror http://h/x" << false << 0 << -2 << ""
                                     << "";
        // A program either shows another's board or publishes its own, so the two options exclude
        // each other.
        QTest::newRow("both") << "--mirror mqtt://h/a --publish mqtt://h/b" << false << 0 << -2 << ""
                              << "";
        QTest::newRow("unknown") << "--frobnicate" << false << 0 << -2 << ""
                                 << "";
        QTest::newRow("stray") << "file.hy3" << false << 0 << -2 << ""
                               << "";
    }

    void options()
    {
        QFETCH(QString, arguments);
        QFETCH(bool, valid);
        QString error;
        const std::optional<StartOptions> options = parsed(arguments, error);
        QCOMPARE(bool(options), valid);
        if (!valid) {
            // A refusal without a text would leave the user with no reason, so an empty error
            // fails the row.
            QVERIFY(!error.isEmpty());
            return;
        }
        // The fallbacks are the tables' marks for "not given". An option that is unset by mistake
        // therefore shows up as 0 or -2 and not as a crash on an empty optional.
        QTEST(options->zoom.value_or(0), "zoom");
        QTEST(options->fullScreenOn.value_or(-2), "fullScreen");
        QTEST(options->mirror ? options->mirror->name : QString(), "mirror");
        QTEST(options->publish ? options->publish->name : QString(), "publish");
    }

    void runOptions_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("route"); // empty: no run
        QTest::addColumn<int>("speed");
        QTest::addColumn<QString>("trip");
        QTest::newRow("run") << "--run 12" << true << "12" << 0 << "";
        // The route stays text, so its leading zeros must survive: "00012" is not turned into
        // "12".
        QTest::newRow("run at x60") << "--run 00012 --speed 60" << true << "00012" << 60 << "";
        // Five digits pass in the row above, six do not.
        QTest::newRow("six digits") << "--run 123456" << false << "" << 0 << "";
        QTest::newRow("not a number") << "--run 1a" << false << "" << 0 << "";
        QTest::newRow("speed 5") << "--run 12 --speed 5" << false << "" << 0 << "";
        // Speed and trip only qualify a run, so each is refused without --run.
        QTest::newRow("speed alone") << "--speed 10" << false << "" << 0 << "";
        // A run drives a board of its own, which rules out mirroring another; publishing that run,
        // in the next row, is allowed.
        QTest::newRow("run and mirror") << "--run 12 --mirror mqtt://h/a" << false << "" << 0 << "";
        QTest::newRow("run and publish") << "--run 12 --publish mqtt://h/a" << true << "12" << 0 << "";
        QTest::newRow("a trip") << "--run 12 --trip 17:30" << true << "12" << 0 << "17:30";
        // Hours may go past 23 for a trip that belongs to the day before: 25:05 is accepted and
        // kept as written. Minutes have no such room, and 17:60 is refused below.
        QTest::newRow("a trip past midnight")
            << "--run 12 --trip 25:05 --speed 10" << true << "12" << 10 << "25:05";
        QTest::newRow("a trip with seconds") << "--run 12 --trip 17:30:00" << false << "" << 0 << "";
        QTest::newRow("a trip at minute 60") << "--run 12 --trip 17:60" << false << "" << 0 << "";
        QTest::newRow("a trip alone") << "--trip 17:30" << false << "" << 0 << "";
    }
    void runOptions()
    {
        QFETCH(QString, arguments);
        QFETCH(bool, valid);
        QString error;
        const std::optional<StartOptions> options = parsed(arguments, error);
        QCOMPARE(bool(options), valid);
        if (!valid) {
            QVERIFY(!error.isEmpty());
            return;
        }
        // The route is optional, whereas speed and trip are plain fields whose unset values are 0
        // and an empty text.
        QTEST(options->runRoute.value_or(QString()), "route");
        QTEST(options->runSpeed, "speed");
        QTEST(options->runTrip, "trip");
    }

    void languageOption_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("language"); // of a valid line; else a text the error names
        QTest::newRow("not given") << "" << true << "";
        QTest::newRow("en") << "--lang en" << true << "en";
        QTest::newRow("=en") << "--lang=en" << true << "en";
        QTest::newRow("ja") << "--lang ja --zoom 2" << true << "ja";
        QTest::newRow("no catalog") << "--lang fr" << false << "fr";
        // Only the exact name of a catalog counts: en_US is refused although en exists, and is not
        // shortened to it.
        QTest::newRow("the system's form") << "--lang en_US" << false << "en_US";
        // Here the error has to name the option, as there is no language to name.
        QTest::newRow("no value") << "--lang" << false << "lang";
    }
    void languageOption()
    {
        QFETCH(QString, arguments);
        QFETCH(bool, valid);
        QFETCH(QString, language);
        // Checked first, so that a build without the translation fails with this message and not
        // with a puzzling refusal of "--lang en".
        QVERIFY2(UiLanguage::available().contains(QStringLiteral("en")), "the English catalog is not built");
        QString error;
        const std::optional<StartOptions> options = parsed(arguments, error);
        QCOMPARE(bool(options), valid);
        if (valid) {
            QCOMPARE(options->language, language);
            return;
        }
        // For a refused line the third column is a text to look for: "fr" must appear in the error
        // for "--lang fr". The parser's message is printed if it does not.
        QVERIFY2(error.contains(language), qPrintable(error));
        // A language the program lacks is answered with the ones it has.
        if (language != QLatin1String("lang"))
            QVERIFY2(error.contains(QStringLiteral("ja, en")), qPrintable(error));
    }

    // PW names a password file with the lines "s3cret", "second"; EMPTY an empty one; CRLF "pw\r\n".
    void brokerOptions_data()
    {
        // The upper-case words in the arguments are placeholders; brokerOptions() puts real paths
        // in their place. A new one must not occur in the other text of a row, since the
        // replacement looks at the whole line.
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("ca");
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QString>("listen"); // of the web mirror

        QTest::newRow("tls, system CAs") << "--mirror mqtts://h/bus" << true << ""
                                         << "" << QByteArray() << "";
        // Only the first line of the file is the password: "s3cret" is expected and "second"
        // ignored. The test writes no ca.pem, so this row asks only that the name be kept.
        QTest::newRow("tls, user, CA, password")
            << "--publish mqtts://console@h:8884/bus --mqtt-ca ca.pem --mqtt-password-file PW" << true
            << "console"
            << "ca.pem" << QByteArray("s3cret") << "";
        // Both characters of the line end have to go; a carriage return left behind would make the
        // password "pw\r".
        QTest::newRow("password with CRLF")
            << "--mirror mqtts://v@h/bus --mqtt-password-file CRLF" << true << "v"
            << "" << QByteArray("pw") << "";
        QTest::newRow("empty password file")
            << "--mirror mqtts://v@h/bus --mqtt-password-file EMPTY" << false << ""
            << "" << QByteArray() << "";
        // Some editors put these three bytes before the text, and they must not become part of the
        // password.
        QTest::newRow("password after a byte order mark")
            << "--mirror mqtts://v@h/bus --mqtt-password-file BOM" << true << "v"
            << "" << QByteArray("pw") << "";
        // Refused without being opened, or read without end.
        for (const char* odd : {"FIFO", "/dev/zero", "HUGE"}) {
            QTest::addRow("password file %s", odd)
                << QStringLiteral("--web-mirror mqtts://v@h/bus --mqtt-password-file %1")
                       .arg(QLatin1String(odd))
                << false << ""
                << "" << QByteArray() << "";
            QTest::addRow("CA file %s", odd)
                << QStringLiteral("--web-mirror mqtts://h/bus --mqtt-ca %1").arg(QLatin1String(odd)) << false
                << ""
                << "" << QByteArray() << "";
        }
        QTest::newRow("missing password file")
            << "--mirror mqtts://v@h/bus --mqtt-password-file /nonexistent/pw" << false << ""
            << "" << QByteArray() << "";
        // A password belongs to a user name, so the file is refused when the address has none.
        QTest::newRow("password without user")
            << "--mirror mqtts://h/bus --mqtt-password-file PW" << false << ""
            << "" << QByteArray() << "";
        QTest::newRow("password in the address") << "--mirror mqtts://v:pw@h/bus" << false << ""
                                                 << "" << QByteArray() << "";
        // A user name or a CA is accepted only with mqtts; over plain mqtt both are refused.
        QTest::newRow("user over plain mqtt") << "--mirror mqtt://v@h/bus" << false << ""
                                              << "" << QByteArray() << "";
        QTest::newRow("CA over plain mqtt") << "--mirror mqtt://h/bus --mqtt-ca ca.pem" << false << ""
                                            << "" << QByteArray() << "";
        QTest::newRow("CA alone") << "--mqtt-ca ca.pem" << false << ""
                                  << "" << QByteArray() << "";
        QTest::newRow("web mirror") << "--web-mirror mqtt://h/bus" << true << ""
                                    << "" << QByteArray() << "127.0.0.1:8482";
        QTest::newRow("web mirror, listen")
            << "--web-mirror mqtts://v@h/bus --listen 0.0.0.0:9000 --mqtt-password-file PW" << true << "v"
            << "" << QByteArray("s3cret") << "0.0.0.0:9000";
        QTest::newRow("listen, port only") << "--web-mirror mqtt://h/bus --listen 9001" << true << ""
                                           << "" << QByteArray() << "127.0.0.1:9001";
        // The brackets separate an IPv6 address from its port and are not kept: host "::1" and
        // port 9002 are joined by the test to "::1:9002".
        QTest::newRow("listen, ipv6") << "--web-mirror mqtt://h/bus --listen [::1]:9002" << true << ""
                                      << "" << QByteArray() << "::1:9002";
        // Port 0 is refused here, while --gtfs-rt accepts it in liveOptions_data().
        QTest::newRow("listen, bad port") << "--web-mirror mqtt://h/bus --listen 127.0.0.1:0" << false << ""
                                          << "" << QByteArray() << "";
        // The host has to be a numeric address; names are not looked up.
        QTest::newRow("listen, host name")
            << "--web-mirror mqtt://h/bus --listen example.org:80" << false << ""
            << "" << QByteArray() << "";
        QTest::newRow("listen without web mirror") << "--mirror mqtt://h/bus --listen 9000" << false << ""
                                                   << "" << QByteArray() << "";
        QTest::newRow("web mirror and mirror") << "--web-mirror mqtt://h/a --mirror mqtt://h/b" << false << ""
                                               << "" << QByteArray() << "";
    }

    void brokerOptions()
    {
        QFETCH(QString, arguments);
        QFETCH(bool, valid);
        // writeFile() runs whether or not the placeholder occurs, so these four files are written
        // anew for each row. Their lower-case names keep the case-sensitive replacements from
        // matching them.
        arguments.replace(QStringLiteral("PW"), writeFile("pw", "s3cret\nsecond\n"));
        arguments.replace(QStringLiteral("EMPTY"), writeFile("empty", ""));
        arguments.replace(QStringLiteral("CRLF"), writeFile("crlf", "pw\r\n"));
        arguments.replace(QStringLiteral("BOM"), writeFile("bom", "\xEF\xBB\xBFpw\n"));
        if (arguments.contains(QLatin1String("FIFO"))) {
            const QString fifo = m_dir.filePath(QStringLiteral("fifo"));
            // Two rows use the FIFO, and mkfifo() fails on an existing path, so it is made only
            // once.
            QVERIFY(QFileInfo::exists(fifo) || ::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
            arguments.replace(QStringLiteral("FIFO"), fifo);
        }
        if (arguments.contains(QLatin1String("HUGE"))) {
            QFile huge(m_dir.filePath(QStringLiteral("huge")));
            // Resizing sets the length, 1 GiB, without writing the content; most file systems then
            // store hardly anything. The cast keeps the shift in 64 bits.
            QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(1) << 30));
            arguments.replace(QStringLiteral("HUGE"), huge.fileName());
        }
        QString error;
        const std::optional<StartOptions> options = parsed(arguments, error);
        QCOMPARE(bool(options), valid);
        if (!valid) {
            QVERIFY(!error.isEmpty());
            return;
        }
        // A valid row must name one of the three addresses, because the last branch dereferences
        // webMirror without a test.
        const MirrorAddress& address = options->mirror    ? *options->mirror
                                       : options->publish ? *options->publish
                                                          : *options->webMirror;
        // The scheme of the line decides alone: mqtts gives a secure address, mqtt a plain one.
        QVERIFY(address.secure == arguments.contains(QLatin1String("mqtts://")));
        QTEST(address.user, "user");
        QTEST(address.caFile, "ca");
        QTEST(address.password, "password");
        // The address as text may end up in messages, so the password read from the file must not
        // be in it.
        QVERIFY(!address.toString().contains(QLatin1String("s3cret")));
        // Host and port matter only to a web mirror, so other rows expect an empty text whatever
        // those fields hold.
        QTEST(options->webMirror ? QStringLiteral("%1:%2").arg(options->listenHost).arg(options->listenPort)
                                 : QString(),
              "listen");
    }

    // As ssh does, a password file that others may read is used with a warning.
    void passwordFileReadByOthersIsWarnedOf_data()
    {
        // The modes are octal. 0640 lets the group read the file and 0644 everyone, and either is
        // enough for a warning.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("warned");
        QTest::newRow("0600") << 0600 << false;
        QTest::newRow("0640") << 0640 << true;
        QTest::newRow("0644") << 0644 << true;
    }
    void passwordFileReadByOthersIsWarnedOf()
    {
        QFETCH(int, mode);
        QFETCH(bool, warned);
        const QString path = writeFile("modes", "pw\n");
        // The mode is set after writing, because that of a new file depends on the umask. The
        // owner keeps write access in all three rows, so the next one can write the file again.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        QString error, warning;
        // The password has to come back in the warned rows too: loose permissions are reported,
        // not refused.
        QCOMPARE(readPasswordFile(path, &error, &warning), std::optional<QByteArray>("pw"));
        QCOMPARE(!warning.isEmpty(), warned);
        // The warning has to name the file and the command that cures it.
        if (warned)
            QVERIFY2(warning.contains(path) && warning.contains(QLatin1String("chmod 600")),
                     qPrintable(warning));
    }

    void liveOptions_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("follow"); // "URL route trip poll stale", or empty
        QTest::addColumn<QString>("serve");  // "ADDR:PORT tls", or empty
        // The two spaces after the route surround an empty trip id. The rest are the defaults: a
        // poll each 10 seconds, and data stale after 120.
        QTest::newRow("follow") << "--follow https://rt.example/vp --route 12" << true
                                << "https://rt.example/vp 12  10 120"
                                << "";
        QTest::newRow("follow a trip, poll 30 s, stale 60 s")
            << "--follow http://127.0.0.1:9/vp --route 12 --trip-id 12_0800 --poll 30 --stale 60" << true
            << "http://127.0.0.1:9/vp 12 12_0800 30 60"
            << "";
        QTest::newRow("follow without route") << "--follow http://h/vp" << false << ""
                                              << "";
        QTest::newRow("route of six digits") << "--follow http://h/vp --route 123456" << false << ""
                                             << "";
        // Only http and https feeds are accepted.
        QTest::newRow("ftp feed") << "--follow ftp://h/vp --route 12" << false << ""
                                  << "";
        QTest::newRow("poll 0") << "--follow http://h/vp --route 12 --poll 0" << false << ""
                                << "";
        QTest::newRow("poll x") << "--follow http://h/vp --route 12 --poll x" << false << ""
                                << "";
        // A route or a CA for the feed means nothing without --follow, so either alone is refused.
        QTest::newRow("route alone") << "--route 12" << false << ""
                                     << "";
        QTest::newRow("CA alone") << "--follow-ca ca.pem" << false << ""
                                  << "";
        // Following a feed and running a route would both drive the same board, so they exclude
        // each other.
        QTest::newRow("follow and run") << "--follow http://h/vp --route 12 --run 12" << false << ""
                                        << "";
        QTest::newRow("follow and mirror")
            << "--follow http://h/vp --route 12 --mirror mqtt://h/a" << false << ""
            << "";
        QTest::newRow("serve") << "--gtfs-rt 127.0.0.1:8483" << true << ""
                               << "127.0.0.1:8483 plain";
        // Port 0 is allowed and leaves the choice of a free port to the system. The test writes
        // neither c.pem nor k.pem, so the row checks that TLS is chosen, not that the files can be
        // loaded.
        QTest::newRow("serve ipv6, TLS")
            << "--gtfs-rt [::1]:0 --gtfs-rt-cert c.pem --gtfs-rt-key k.pem" << true << ""
            << "::1:0 tls";
        QTest::newRow("serve with a run") << "--run 12 --gtfs-rt 127.0.0.1:8483" << true << ""
                                          << "127.0.0.1:8483 plain";
        // There is no default port here, unlike with --listen; the address has to be given in
        // full.
        QTest::newRow("serve, no port") << "--gtfs-rt 127.0.0.1" << false << ""
                                        << "";
        QTest::newRow("serve, host name") << "--gtfs-rt localhost:8483" << false << ""
                                          << "";
        QTest::newRow("certificate alone") << "--gtfs-rt-cert c.pem" << false << ""
                                           << "";
        QTest::newRow("serve on a mirror") << "--mirror mqtt://h/a --gtfs-rt 127.0.0.1:1" << false << ""
                                           << "";
    }
    void liveOptions()
    {
        QFETCH(QString, arguments);
        QFETCH(bool, valid);
        QString error;
        const std::optional<StartOptions> options = parsed(arguments, error);
        QCOMPARE(bool(options), valid);
        if (!valid) {
            QVERIFY(!error.isEmpty());
            return;
        }
        const std::optional<FollowConfig>& follow = options->live.follow;
        // The three texts go in through one arg() call, so a percent sign followed by a digit in
        // one of them is not filled by another. Rows without --follow compare two empty texts.
        QTEST(follow ? QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(follow->source.url.toString(), follow->target.routeId, follow->target.tripId)
                           .arg(follow->pollSeconds)
                           .arg(follow->staleSeconds)
                     : QString(),
              "follow");
        const LiveOptions& live = options->live;
        // An unset address means that nothing is served, and the row then expects an empty text.
        QTEST(live.serveAddress
                  ? QStringLiteral("%1:%2 %3")
                        .arg(live.serveAddress->toString())
                        .arg(live.servePort)
                        .arg(live.serveTls.enabled() ? QStringLiteral("tls") : QStringLiteral("plain"))
                  : QString(),
              "serve");
    }
};

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
