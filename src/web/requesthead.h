#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Reads the request heads of one HTTP connection as its bytes arrive, in pieces of any size, and
// judges each whole head: what the page may ask is a GET or HEAD without a body, of at most maxBytes
// of head, and a WebSocket upgrade only on upgradePath from a page of the same server (an Origin, when
// sent, that names the Host asked). The bytes after an upgrade are the WebSocket's, not looked at.
class RequestHeads
{
  public:
    static constexpr qsizetype maxBytes = 16 * 1024;

    enum class Verdict {
        Waiting,  // no whole head yet, or heads that were all allowed
        Upgraded, // an allowed WebSocket upgrade: the rest is no more HTTP
        Refused,  // status() says why
    };

    explicit RequestHeads(QByteArray upgradePath) : m_upgradePath(std::move(upgradePath)) {}

    // The verdict after these bytes; once Upgraded or Refused it stays so.
    Verdict add(QByteArrayView bytes);
    Verdict verdict() const { return m_verdict; }
    // The status line's code and reason of a refusal, "413 Content Too Large".
    const char* status() const { return m_status; }
    // Bytes of a head begun and not yet finished.
    qsizetype pending() const { return m_head.size(); }
    int headsAllowed() const { return m_allowed; }

  private:
    void judge(QByteArrayView head);
    void refuse(const char* status);

    QByteArray m_upgradePath;
    QByteArray m_head;
    Verdict m_verdict = Verdict::Waiting;
    const char* m_status = "";
    int m_allowed = 0;
};
