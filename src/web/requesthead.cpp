#include "requesthead.h"

#include <QList>

#include <algorithm>

namespace {

struct Header
{
    QByteArray name;
    QByteArray value;
};

QList<Header> headersOf(const QList<QByteArray>& lines)
{
    QList<Header> headers;
    for (qsizetype k = 1; k < lines.size(); ++k) {
        const qsizetype colon = lines[k].indexOf(':');
        if (colon > 0)
            headers.append({lines[k].left(colon).trimmed(), lines[k].mid(colon + 1).trimmed()});
    }
    return headers;
}

const Header* find(const QList<Header>& headers, const char* name)
{
    const auto found = std::find_if(headers.begin(), headers.end(), [name](const Header& header) {
        return header.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == headers.end() ? nullptr : &*found;
}

} // namespace

RequestHeads::Verdict RequestHeads::add(QByteArrayView bytes)
{
    while (!bytes.isEmpty() && m_verdict == Verdict::Waiting) {
        const qsizetype before = m_head.size();
        const qsizetype take = std::min(bytes.size(), maxBytes + 4 - before);
        m_head.append(bytes.first(take));
        const qsizetype end = m_head.indexOf("\r\n\r\n", std::max<qsizetype>(0, before - 3));
        if (end < 0) {
            if (m_head.size() > maxBytes)
                refuse("431 Request Header Fields Too Large");
            return m_verdict;
        }
        bytes = bytes.sliced(end + 4 - before);
        const QByteArray head = m_head.left(end);
        m_head.clear();
        judge(head);
    }
    return m_verdict;
}

void RequestHeads::judge(QByteArrayView head)
{
    QList<QByteArray> lines = head.toByteArray().split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    const QList<QByteArray> request = lines[0].split(' ');
    if (request.size() != 3 || !request[2].startsWith("HTTP/1."))
        return refuse("400 Bad Request");
    const QList<Header> headers = headersOf(lines);
    const Header* length = find(headers, "content-length");
    if (find(headers, "transfer-encoding") || (length && length->value != "0"))
        return refuse("413 Content Too Large");
    if (request[0] != "GET" && request[0] != "HEAD")
        return refuse("405 Method Not Allowed");
    if (const Header* upgrade = find(headers, "upgrade")) {
        if (request[1] != m_upgradePath || upgrade->value.compare("websocket", Qt::CaseInsensitive) != 0)
            return refuse("400 Bad Request");
        const Header* origin = find(headers, "origin");
        const Header* host = find(headers, "host");
        const QByteArray asked = host ? host->value : QByteArray();
        if (origin && origin->value != QByteArray("http://" + asked) &&
            origin->value != QByteArray("https://" + asked))
            return refuse("403 Forbidden");
        m_verdict = Verdict::Upgraded;
        return;
    }
    ++m_allowed;
}

void RequestHeads::refuse(const char* status)
{
    m_verdict = Verdict::Refused;
    m_status = status;
    m_head.clear();
}
