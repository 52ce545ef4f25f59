/*
 * Draws what a BoardFollower receives onto a local board. Looks are decoded and drawn at once, as
 * differences from the last one applied, while panel pictures go to a decoder on a second thread
 * and come back by signal. The form is touched only from the mirror's own methods, never by the
 * decoder. m_decoding and m_waitingPicture keep at most one picture in work and one waiting.
 */
#include "boardmirror.h"

#include "boardlookcodec.h"

#include "board/form1.h"
#include "protocol/topics.h"

namespace {

// Lives on the mirror's picture thread.
class PictureDecoder : public QObject
{
    Q_OBJECT

  public:
    void decode(const QByteArray& payload)
    {
        QString error;
        const std::optional<QImage> picture = BoardLookCodec::decodePicture(payload, &error);
        // A refused picture and an empty one both arrive as a null image; only ok tells them
        // apart.
        Q_EMIT decoded(picture.value_or(QImage()), error, picture.has_value());
    }

  Q_SIGNALS:
    void decoded(const QImage& picture, const QString& error, bool ok);
};

} // namespace

BoardMirror::BoardMirror(Form1& form, MirrorAddress address, QObject* parent)
    : QObject(parent), m_form(form), m_follower(std::move(address), {Topic::board, Topic::panel})
{
    // Has no parent, because an object with one cannot be moved to another thread; the finished
    // signal deletes it instead. Living there makes the two connections below queued, so decode()
    // runs on the picture thread and its result returns to this one.
    auto* decoder = new PictureDecoder;
    decoder->moveToThread(&m_pictureThread);
    connect(&m_pictureThread, &QThread::finished, decoder, &QObject::deleteLater);
    connect(this, &BoardMirror::pictureToDecode, decoder, &PictureDecoder::decode);
    connect(decoder, &PictureDecoder::decoded, this, &BoardMirror::pictureDecoded);
    m_pictureThread.start();

    connect(&m_follower, &BoardFollower::onlineChanged, this, &BoardMirror::onlineChanged);
    connect(&m_follower, &BoardFollower::markChanged, this, &BoardMirror::markChanged);
    connect(&m_follower, &BoardFollower::failed, this, &BoardMirror::failed);
    connect(&m_follower, &BoardFollower::received, this, &BoardMirror::received);
    connect(&m_follower, &BoardFollower::stateChanged, this, &BoardMirror::takeState);
}

BoardMirror::~BoardMirror()
{
    // The thread must have ended before its QThread member is destroyed. quit() takes effect after
    // a decode in progress, so wait() can block for that long.
    m_pictureThread.quit();
    m_pictureThread.wait();
}

void BoardMirror::received(const QByteArray& leaf, const QByteArray& payload)
{
    if (leaf == Topic::board) {
        QString error;
        int version = 0;
        std::optional<BoardLook> look = BoardLookCodec::decode(payload, &error, &version);
        m_follower.noteVersion(Topic::board, look.has_value(), version, BoardLookCodec::formatVersion);
        if (!look) {
            qWarning("mirror %s: %s", qPrintable(address().toString()), qPrintable(error));
            return;
        }
        // m_look must be what the form shows, so it is replaced only after drawing; a refused look
        // leaves both as they were.
        look->applyTo(m_form, m_look ? &*m_look : nullptr);
        m_look = std::move(look);
        ++m_looksApplied;
        Q_EMIT updated();
    } else if (leaf == Topic::panel) {
        if (m_decoding) {
            // Overwrites an older waiting picture: if B and then C arrive while A is decoded, B is
            // never decoded.
            m_waitingPicture = payload;
            return;
        }
        m_decoding = true;
        Q_EMIT pictureToDecode(payload);
    }
}

void BoardMirror::takeState()
{
    // Precondition: the follower holds a state, as the optional is read without a test.
    m_form.setStopRequestLit(m_follower.state()->stopRequest);
    Q_EMIT updated();
}

void BoardMirror::pictureDecoded(const QImage& picture, const QString& error, bool ok)
{
    m_decoding = false;
    // The finished picture, good or bad, is dropped when a newer one waits. m_decoding is set
    // again before the emit, so further arrivals keep waiting.
    if (m_waitingPicture) {
        m_decoding = true;
        Q_EMIT pictureToDecode(*std::exchange(m_waitingPicture, std::nullopt));
        return; // a newer picture is on its way
    }
    if (!ok) {
        qWarning("mirror %s: %s", qPrintable(address().toString()), qPrintable(error));
        return;
    }
    m_form.setPicture(picture);
    ++m_picturesApplied;
    Q_EMIT updated();
}

#include "boardmirror.moc"
