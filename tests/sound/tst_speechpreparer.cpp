/*
 * Checks how SpeechPreparer hands text to a worker, drops or replaces it, and reports failure,
 * with no real speech involved. A Rig joins the preparer to a BlockingVoice, which holds each
 * preparation until the test releases it or the preparer cancels it. The usual order is request(),
 * waitStarted(), the action under test, release() if needed, and waitIdle() before looking at what
 * was delivered. The last test covers the limit that SpeechEngine puts on the length of a spoken
 * text.
 */
#include "sound/speechengine.h"
#include "sound/speechpreparer.h"

#include <QStringList>
#include <QTest>

#include <condition_variable>
#include <mutex>

namespace {

// A preparation that blocks until released (or until its text is dropped), and records what it
// was asked and what it delivered. Samples carry the text's length as their frame count.
struct BlockingVoice
{
    // Guards the fields below, which the worker and the test thread both use. The test sets the
    // two outcome flags before its request.
    std::mutex mutex;
    // Serves two ways: it tells the test that a preparation has started, and the worker that it
    // has been released.
    std::condition_variable changed;
    // Stays set once release() has run, so later preparations pass straight through.
    bool released = false;
    bool fail = false;
    QStringList started;
    QStringList sawCancel;
    QList<std::size_t> delivered;
    bool deliverSucceeds = true;

    // Looks at released before cancelled(), so a text that was cancelled and then released may
    // still return samples. The preparer must then drop them itself.
    std::optional<PcmBuffer> prepare(const QString& text, const SpeechPreparer::Cancelled& cancelled)
    {
        std::unique_lock lock(mutex);
        started << text;
        changed.notify_all();
        while (!released) {
            if (cancelled()) {
                sawCancel << text;
                return std::nullopt;
            }
            // A cancel does not signal this condition, so the wait ends every millisecond to ask
            // cancelled() again. The mutex is free during the wait, which lets release() in.
            changed.wait_for(lock, std::chrono::milliseconds(1));
        }
        if (fail)
            return std::nullopt;
        PcmBuffer pcm;
        // One frame per character makes the delivered text recognisable: "ccc" arrives as 3
        // frames.
        pcm.samples.assign(std::size_t(text.size()) * PcmBuffer::Channels, 0.5f);
        return pcm;
    }
    bool deliver(const std::shared_ptr<const PcmBuffer>& pcm)
    {
        const std::lock_guard lock(mutex);
        delivered << pcm->frames();
        return deliverSucceeds;
    }
    // Counts all starts since the Rig was made and has no time limit.
    void waitStarted(int n)
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return started.size() >= n; });
    }
    void release()
    {
        const std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
    // Returns a copy made under the lock, so the test can compare it while the worker goes on.
    QList<std::size_t> deliveredSoFar()
    {
        const std::lock_guard lock(mutex);
        return delivered;
    }
};

// The voice is declared before the preparer and so destroyed after it: a preparation still running
// in the preparer's destructor can use the voice. Both callbacks hold this, so a Rig must stay
// where it was built.
struct Rig
{
    BlockingVoice voice;
    SpeechPreparer preparer{
        [this](const QString& text, const VoiceSettings&, const SpeechPreparer::Cancelled& cancelled) {
            return voice.prepare(text, cancelled);
        },
        [this](std::shared_ptr<const PcmBuffer> pcm) { return voice.deliver(pcm); }};
};

} // namespace

class TestSpeechPreparer : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void requestReturnsBeforeThePreparationEnds()
    {
        Rig rig;
        const QString line(1024 * 1024, QChar(u'あ'));
        rig.preparer.request(line, VoiceSettings());
        // Back here while the preparation is held: nothing has been delivered yet.
        QVERIFY(rig.preparer.busy());
        rig.voice.waitStarted(1);
        QVERIFY(rig.voice.deliveredSoFar().isEmpty());
        QVERIFY(rig.preparer.busy());

        rig.voice.release();
        // Delivery happens on the worker, so without this wait the list could still be empty.
        rig.preparer.waitIdle();
        QCOMPARE(rig.voice.deliveredSoFar(), QList<std::size_t>{std::size_t(line.size())});
        QVERIFY(!rig.preparer.busy());
        QVERIFY(!rig.preparer.failed());
    }

    void cancelDropsTheTextBeingPrepared()
    {
        Rig rig;
        rig.preparer.request(QStringLiteral("次は市役所前です。"), VoiceSettings());
        rig.voice.waitStarted(1);
        rig.preparer.cancel();
        QVERIFY(!rig.preparer.busy()); // silent at once, though the worker may still run
        rig.voice.release();
        rig.preparer.waitIdle();
        QVERIFY(rig.voice.deliveredSoFar().isEmpty());
        QVERIFY(!rig.preparer.failed());
    }

    void cancelLetsThePreparationEndEarly()
    {
        Rig rig;
        rig.preparer.request(QStringLiteral("a"), VoiceSettings());
        // Makes sure the worker is inside prepare() before the cancel. A text cancelled before its
        // start would never reach sawCancel.
        rig.voice.waitStarted(1);
        rig.preparer.cancel();
        rig.preparer.waitIdle(); // never released: only the cancel ends it
        QCOMPARE(rig.voice.sawCancel, QStringList{QStringLiteral("a")});
        QVERIFY(rig.voice.deliveredSoFar().isEmpty());
    }

    void onlyTheNewestTextIsDelivered()
    {
        Rig rig;
        rig.preparer.request(QStringLiteral("a"), VoiceSettings());
        rig.voice.waitStarted(1);
        rig.preparer.request(QStringLiteral("bb"), VoiceSettings());
        rig.preparer.request(QStringLiteral("ccc"), VoiceSettings());
        rig.voice.release();
        rig.preparer.waitIdle();
        // The length tells which text came through: 3 is "ccc", where 1 would be "a" and 2 "bb".
        QCOMPARE(rig.voice.deliveredSoFar(), QList<std::size_t>{3});
        QVERIFY(!rig.voice.started.contains(QStringLiteral("bb")));
    }

    void failures_data()
    {
        QTest::addColumn<bool>("prepareFails");
        QTest::addColumn<bool>("deliverSucceeds");
        QTest::addColumn<bool>("failed");
        QTest::newRow("prepared and played") << false << true << false;
        // Nothing reaches deliver() in this row, so its success flag has no effect and the failure
        // comes from the preparation alone.
        QTest::newRow("nothing to play") << true << true << true;
        QTest::newRow("cannot be played") << false << false << true;
    }
    void failures()
    {
        QFETCH(bool, prepareFails);
        QFETCH(bool, deliverSucceeds);
        QFETCH(bool, failed);
        Rig rig;
        rig.voice.fail = prepareFails;
        rig.voice.deliverSucceeds = deliverSucceeds;
        // Released ahead of the request, so the preparation runs through without being held.
        rig.voice.release();
        rig.preparer.request(QStringLiteral("x"), VoiceSettings());
        rig.preparer.waitIdle();
        QCOMPARE(rig.preparer.failed(), failed);
        // A failure is remembered after the worker is idle, until a cancel clears it.
        rig.preparer.cancel();
        QVERIFY(!rig.preparer.failed());
    }

    // The destructor has to cancel the preparation as well as wait for it; waiting alone would
    // hang here.
    void destroyingDropsThePreparation()
    {
        auto rig = std::make_unique<Rig>();
        rig->preparer.request(QStringLiteral("a"), VoiceSettings());
        rig->voice.waitStarted(1);
        rig.reset(); // ends although the preparation is never released
    }

    void spokenPart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("length");
        const qsizetype max = SpeechEngine::MaxTextLength;
        QTest::newRow("short") << QStringLiteral("駅前です。") << qsizetype(5);
        QTest::newRow("at the limit") << QString(max, QChar(u'あ')) << max;
        QTest::newRow("one more") << QString(max + 1, QChar(u'あ')) << max;
        QTest::newRow("1 MB") << QString(1024 * 1024, QChar(u'あ')) << max;
        // Each 𠮷 takes two UTF-16 units. A cut at max would keep half of the first one, so the
        // part ends one unit earlier, at max - 1.
        QTest::newRow("pair across the limit")
            << QString(max - 1, QChar(u'あ')) + QStringLiteral("𠮷𠮷") << max - 1;
    }
    void spokenPart()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, length);
        const QString part = SpeechEngine::spokenPart(text);
        QCOMPARE(part.size(), length);
        QVERIFY(text.startsWith(part));
    }
};

// Runs without an application object, so the preparer has to work without an event loop.
QTEST_APPLESS_MAIN(TestSpeechPreparer)
#include "tst_speechpreparer.moc"
