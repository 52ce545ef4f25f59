/*
 * Runs a mosquitto broker as a child process, configured from files written to a temporary folder.
 * The constructor picks the port, start() writes the configuration and polls until that port
 * accepts a TCP connection, and stop() ends the process. startSecure() first has openssl and
 * mosquitto_passwd make their files through run(), then replaces m_settings and continues into
 * start(). When a tool or the broker fails, the method returns false and m_error holds the text
 * for the caller to print.
 */
#include "brokerfixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// The broker settings until startSecure() replaces them. The line must end in a newline, because
// start() writes log_dest directly behind it.
constexpr const char* listenerSettings = "allow_anonymous true\n";

} // namespace

BrokerFixture::BrokerFixture() : m_settings(QLatin1String(listenerSettings))
{
    // Listening on port 0 lets the system choose a free port. The probe closes at the end of the
    // constructor, which frees the port for the broker; if listen() fails, m_port stays 0.
    QTcpServer probe;
    if (probe.listen(QHostAddress::LocalHost, 0))
        m_port = probe.serverPort();
}

// Stops the broker while m_dir still exists, since the members, and with them the folder holding
// its configuration, go after this body.
BrokerFixture::~BrokerFixture()
{
    stop();
}

bool BrokerFixture::start()
{
    // With a path list given, findExecutable() searches that list instead of PATH, and /usr/sbin
    // is often not in an ordinary user's PATH.
    const QString program =
        QStandardPaths::findExecutable(QStringLiteral("mosquitto"), {QStringLiteral("/usr/sbin")});
    if (program.isEmpty()) {
        m_error = QStringLiteral("mosquitto is not installed");
        return false;
    }
    const QString config = m_dir.filePath(QStringLiteral("mosquitto.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write %1").arg(config);
        return false;
    }
    file.write(
        QStringLiteral("listener %1 127.0.0.1\n%2log_dest none\n").arg(m_port).arg(m_settings).toUtf8());
    // Closing flushes the text to disk; the broker reads the file as soon as it starts.
    file.close();
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A crashed test must not leave its broker holding ctest's output open.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_process.setStandardOutputFile(QProcess::nullDevice());
    m_process.start(program, {QStringLiteral("-c"), config});
    if (!m_process.waitForStarted(5000)) {
        m_error = m_process.errorString();
        return false;
    }
    // A started process is not yet a listening one, so connections are tried until one succeeds or
    // 5 s have passed. Returning earlier would let a test connect before the port is open.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(m_port));
        if (socket.waitForConnected(200))
            return true;
        // A broker that has already exited will not listen any more, so the wait ends early with
        // the same error text.
        if (m_process.state() == QProcess::NotRunning)
            break;
        QThread::msleep(50);
    }
    m_error = QStringLiteral("mosquitto did not listen on port %1").arg(m_port);
    return false;
}

void BrokerFixture::stop()
{
    // Makes a second call harmless, such as the destructor's after a test has stopped the broker
    // itself.
    if (m_process.state() == QProcess::NotRunning)
        return;
    // SIGTERM lets the broker shut down by itself; after 5 s it is killed. The last wait collects
    // a killed process, so that start() finds m_process free again.
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    m_process.waitForFinished(2000);
}

QString BrokerFixture::url(const QString& name) const
{
    return QStringLiteral("mqtt://127.0.0.1:%1/%2").arg(m_port).arg(name);
}

// Carries the user but no password; that goes to the client separately, for example through
// passwordFile().
QString BrokerFixture::secureUrl(const QString& user, const QString& name) const
{
    return QStringLiteral("mqtts://%1@127.0.0.1:%2/%3").arg(user).arg(m_port).arg(name);
}

QString BrokerFixture::passwordFile(const QByteArray& password)
{
    // The hex form makes a valid file name from any bytes and gives different passwords different
    // files: "pw" becomes pw-7077. The same password overwrites its own file.
    QFile file(m_dir.filePath(QStringLiteral("pw-") + QString::fromLatin1(password.toHex())));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(password + "\n");
    return file.fileName();
}

// Runs a tool to its end inside m_dir, which is why the callers can pass bare file names such as
// server.csr. Both output channels are merged so that m_error can quote whatever the tool printed.
bool BrokerFixture::run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Three ways to fail: not started or not done within 30 s, ended by a crash, or ended with a
    // nonzero exit code.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        m_error = QStringLiteral("%1 %2 failed: %3%4")
                      .arg(program, arguments.join(QLatin1Char(' ')), process.errorString(),
                           QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    return true;
}

// openssl 3.0 makes no certificate that ended in the past: Python's cryptography signs it.
const char* const expiredSigner = R"py(
import datetime, ipaddress
from cryptography import x509
from cryptography.hazmat.primitives import hashes, serialization
csr = x509.load_pem_x509_csr(open("server.csr", "rb").read())
ca = x509.load_pem_x509_certificate(open("ca.pem", "rb").read())
key = serialization.load_pem_private_key(open("ca.key", "rb").read(), None)
now = datetime.datetime.utcnow()
cert = (x509.CertificateBuilder().subject_name(csr.subject).issuer_name(ca.subject)
        .public_key(csr.public_key()).serial_number(x509.random_serial_number())
        .not_valid_before(now - datetime.timedelta(days=3)).not_valid_after(now - datetime.timedelta(days=1))
        .add_extension(x509.SubjectAlternativeName([x509.IPAddress(ipaddress.ip_address("127.0.0.1")),
                                                    x509.DNSName("localhost")]), False)
        .sign(key, hashes.SHA256()))
open("server.pem", "wb").write(cert.public_bytes(serialization.Encoding.PEM))
)py";

// Makes two CAs, a server key with its request, and a certificate signed by the first CA. The
// steps are chained with &&, so the first failure skips the rest, and the order matters because
// signing reads ca.pem, ca.key and server.csr.
bool BrokerFixture::makeCertificates(bool expiredCertificate)
{
    const QString openssl = QStringLiteral("openssl");
    // "-nodes" leaves the private keys unencrypted, so no tool stops to ask for a passphrase.
    const QStringList key{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                          QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    QFile extensions(m_dir.filePath(QStringLiteral("server.ext")));
    if (!extensions.open(QIODevice::WriteOnly))
        return false;
    extensions.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n");
    extensions.close();
    auto ca = [&](const QString& base) {
        return run(openssl, QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + key +
                                QStringList{QStringLiteral("-keyout"), base + QStringLiteral(".key"),
                                            QStringLiteral("-out"), base + QStringLiteral(".pem"),
                                            QStringLiteral("-days"), QStringLiteral("2"),
                                            QStringLiteral("-subj"), QStringLiteral("/CN=") + base});
    };
    // The expired variant comes last: the Python script reads the request and the CA files, then
    // overwrites server.pem with a certificate valid from three days ago until one day ago.
    return ca(QStringLiteral("ca")) && ca(QStringLiteral("other-ca")) &&
           run(openssl, QStringList{QStringLiteral("req")} + key +
                            QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"),
                                        QStringLiteral("-out"), QStringLiteral("server.csr"),
                                        QStringLiteral("-subj"), QStringLiteral("/CN=localhost")}) &&
           run(openssl,
               {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
                QStringLiteral("-out"), QStringLiteral("server.pem"), QStringLiteral("-days"),
                QStringLiteral("2"), QStringLiteral("-extfile"), QStringLiteral("server.ext")}) &&
           (!expiredCertificate ||
            run(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(expiredSigner)}));
}

bool BrokerFixture::startSecure(const QString& name, bool expiredCertificate)
{
    const QString passwd =
        QStandardPaths::findExecutable(QStringLiteral("mosquitto_passwd"), {QStringLiteral("/usr/bin")});
    if (passwd.isEmpty()) {
        m_error = QStringLiteral("mosquitto_passwd is not installed");
        return false;
    }
    // The first call creates the password file with "-c"; the second must leave it out, or the
    // console entry would be lost. "-b" takes the password from the command line instead of
    // prompting.
    if (!makeCertificates(expiredCertificate) ||
        !run(passwd, {QStringLiteral("-c"), QStringLiteral("-b"), QStringLiteral("passwd"),
                      QStringLiteral("console"), QLatin1String(consolePassword)}) ||
        !run(passwd, {QStringLiteral("-b"), QStringLiteral("passwd"), QStringLiteral("viewer"),
                      QLatin1String(viewerPassword)}))
        return false;
    // For the name "bus" the console may read and write bus/#, while the viewer may read it.
    QFile acl(m_dir.filePath(QStringLiteral("acl")));
    if (!acl.open(QIODevice::WriteOnly))
        return false;
    acl.write(QStringLiteral("user console\ntopic readwrite %1/#\n\nuser viewer\ntopic read %1/#\n")
                  .arg(name)
                  .toUtf8());
    acl.close();
    // As root, mosquitto drops to its own user, which cannot read the test's folder.
    const QString user = ::geteuid() == 0 ? QStringLiteral("user root\n") : QString();
    // Replaces the plain settings for good, so a later stop() and start() bring back the same TLS
    // listener. Absolute paths are used because the broker is not started inside m_dir.
    m_settings = user + QStringLiteral("cafile %1\ncertfile %2\nkeyfile %3\nallow_anonymous false\n"
                                       "password_file %4\nacl_file %5\n")
                            .arg(caFile(), m_dir.filePath(QStringLiteral("server.pem")),
                                 m_dir.filePath(QStringLiteral("server.key")),
                                 m_dir.filePath(QStringLiteral("passwd")), acl.fileName());
    return start();
}
