/*
 * Runs a follower object on a worker thread: start() prepares it on the caller's thread and hands
 * it over, and from then on calls reach it as queued events.
 */
#include "livefollower.h"

#include <QMetaObject>

LiveFollower::LiveFollower(FollowConfig config, std::shared_ptr<const RowMapping> rows, RealtimeClock clock,
                           QObject* parent)
    : QObject(parent), m_follower(new FeedFollower(std::move(config), std::move(rows), std::move(clock)))
{
    // Signals that cross threads have their arguments copied into an event, which needs both types
    // registered.
    qRegisterMetaType<FeedMatch>();
    qRegisterMetaType<LiveStatus>();
    m_thread.setObjectName(QStringLiteral("live follower"));
    connect(m_follower, &FeedFollower::placed, this, &LiveFollower::placed);
    connect(m_follower, &FeedFollower::statusChanged, this, &LiveFollower::statusChanged);
    connect(&m_thread, &QThread::finished, m_follower, &QObject::deleteLater);
}

LiveFollower::~LiveFollower()
{
    if (m_thread.isRunning()) {
        m_thread.quit();
        m_thread.wait();
    } else {
        // Without a running thread no finished signal will come to free the follower, so it is
        // deleted directly.
        delete m_follower;
    }
}

bool LiveFollower::start(QString* error)
{
    if (m_thread.isRunning())
        return true;
    if (!m_follower->prepare(error))
        return false;
    m_follower->moveToThread(&m_thread);
    m_thread.start();
    QMetaObject::invokeMethod(m_follower, &FeedFollower::start, Qt::QueuedConnection);
    return true;
}

void LiveFollower::setShownRow(int row)
{
    QMetaObject::invokeMethod(
        m_follower, [follower = m_follower, row] { follower->setShownRow(row); }, Qt::QueuedConnection);
}
