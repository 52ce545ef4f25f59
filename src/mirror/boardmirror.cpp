/*
 * Subscribes to the four topics of one published board and applies what arrives to a local form.
 * Looks and running states are decoded and applied at once in received(); pictures go to a worker
 * thread by signal and come back to pictureDecoded(). The link's connection and the console's own
 * online message together decide whether the board counts as current. Payloads of an unknown
 * version leave the board as it is and show in mark().
 */
#include "boardmirror.h"

#include "boardpublisher.h"
#include "boardstatecodec.h"
#include "mqttlink.h"

#include "board/form1.h"

namespace {

// Lives on the mirror's picture thread.
class PictureDecoder : public QObject
{
    Q_OBJECT

  public:
    // Runs on the picture thread through a queued connection. It emits decoded() on failure as
    // well, because the mirror sends no further picture until it has that answer.
    void decode(const QByteArray& payload)
    {
        QString error;
        const std::optional<QImage> picture = BoardStateCodec::decodePicture(payload, &error);
        Q_EMIT decoded(picture.value_or(QImage()), error, picture.has_value());
    }

  Q_SIGNALS:
    void decoded(const QImage& picture, const QString& error, bool ok);
};

} // namespace

BoardMirror::BoardMirror(Form1& form, MirrorAddress address, QObject* parent)
    : QObject(parent), m_form(form), m_address(std::move(address)), m_link(new MqttLink(this))
{
    // Made without a parent, since moveToThread() refuses an object that has one; the thread's
    // finished signal deletes it instead.
    auto* decoder = new PictureDecoder;
    decoder->moveToThread(&m_pictureThread);
    connect(&m_pictureThread, &QThread::finished, decoder, &QObject::deleteLater);
    connect(this, &BoardMirror::pictureToDecode, decoder, &PictureDecoder::decode);
    connect(decoder, &PictureDecoder::decoded, this, &BoardMirror::pictureDecoded);
    m_pictureThread.start();

    // Subscriptions and connections are in place before open(), so that no early message or state
    // change is missed.
    m_link->setSubscriptions(
        {m_address.topic(BoardPublisher::lookLeaf), m_address.topic(BoardPublisher::pictureLeaf),
         m_address.topic(BoardPublisher::consoleLeaf), m_address.topic(BoardPublisher::summaryLeaf)});
    connect(m_link, &MqttLink::connected, this, &BoardMirror::updateOnline);
    connect(m_link, &MqttLink::disconnected, this, &BoardMirror::updateOnline);
    connect(m_link, &MqttLink::failed, this, &BoardMirror::failed);
    connect(m_link, &MqttLink::messageReceived, this, &BoardMirror::received);
    m_link->open(m_address);
}

BoardMirror::~BoardMirror()
{
    // quit() takes effect once a running decode has returned, and wait() blocks until then.
    // Destroying a QThread that is still running would abort the program.
    m_pictureThread.quit();
    m_pictureThread.wait();
}

// Offline takes precedence: an unknown version is mentioned only while the mirror is online.
QString BoardMirror::mark() const
{
    if (!m_online) {
        const QString refusal = m_link->lastError();
        return refusal.isEmpty() ? QStringLiteral("offline") : QStringLiteral("offline: ") + refusal;
    }
    if (unknownVersion() != 0)
        return QStringLiteral("unknown version %1").arg(unknownVersion());
    return {};
}

void BoardMirror::received(const QByteArray& topic, const QByteArray& payload)
{
    QString error;
    int version = 0;
    if (topic == m_address.topic(BoardPublisher::lookLeaf)) {
        std::optional<BoardState> state = BoardStateCodec::decode(payload, &error, &version);
        // Noted before the early return, so that a refused payload still updates the mark and an
        // accepted one clears it.
        noteVersion(m_unknownLook, state.has_value(), version, BoardStateCodec::formatVersion);
        if (!state) {
            qWarning("mirror %s: %s", qPrintable(m_address.toString()), qPrintable(error));
            return;
        }
        // The last applied state limits drawing to the differences, so it must be replaced only
        // after this call. The first state has nothing to compare with and draws everything.
        state->applyTo(m_form, m_state ? &*m_state : nullptr);
        m_state = std::move(state);
        ++m_statesApplied;
        Q_EMIT updated();
    } else if (topic == m_address.topic(BoardPublisher::summaryLeaf)) {
        std::optional<BoardStateSummary> summary = BoardStateSummary::decode(payload, &error, &version);
        noteVersion(m_unknownSummary, summary.has_value(), version, BoardStateSummary::version);
        if (!summary) {
            qWarning("mirror %s: %s", qPrintable(m_address.toString()), qPrintable(error));
            return;
        }
        m_form.setStopRequestLit(summary->stopRequest);
        m_summary = std::move(summary);
        Q_EMIT updated();
    } else if (topic == m_address.topic(BoardPublisher::pictureLeaf)) {
        // One picture is decoded at a time and one waits. If B and then C arrive while A is being
        // decoded, C overwrites B, and B is never decoded.
        if (m_decoding) {
            m_waitingPicture = payload;
            return;
        }
        m_decoding = true;
        Q_EMIT pictureToDecode(payload);
    } else if (topic == m_address.topic(BoardPublisher::consoleLeaf)) {
        m_consoleOnline = payload == "online";
        updateOnline();
    }
}

void BoardMirror::pictureDecoded(const QImage& picture, const QString& error, bool ok)
{
    m_decoding = false;
    // With a picture waiting, the finished one is dropped, drawn or failed alike, and m_decoding
    // goes straight back to true. The exchange empties the waiting slot before the next picture is
    // sent.
    if (m_waitingPicture) {
        m_decoding = true;
        Q_EMIT pictureToDecode(*std::exchange(m_waitingPicture, std::nullopt));
        return; // a newer picture is on its way
    }
    if (!ok) {
        qWarning("mirror %s: %s", qPrintable(m_address.toString()), qPrintable(error));
        return;
    }
    m_form.setPicture(picture);
    ++m_picturesApplied;
    Q_EMIT updated();
}

// Look and running state each keep their own unknown version. If known were 2, a refused payload
// of version 3 would store 3, and the next readable one would store 0, each emitting markChanged()
// once. A malformed payload of version 2 also stores 0.
void BoardMirror::noteVersion(int& unknown, bool decoded, int version, int known)
{
    // A payload without a readable version is malformed, not of another version.
    const int now = !decoded && version != 0 && version != known ? version : 0;
    if (now == unknown)
        return;
    unknown = now;
    Q_EMIT markChanged();
}

void BoardMirror::updateOnline()
{
    // A connected broker is not enough: it can still deliver the retained "offline" of a console
    // that has gone.
    const bool online = m_link->isConnected() && m_consoleOnline;
    if (online == m_online)
        return;
    m_online = online;
    Q_EMIT onlineChanged(online);
    Q_EMIT markChanged();
}

#include "boardmirror.moc"
