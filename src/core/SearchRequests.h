#pragma once

#include <QSet>
#include <QString>

// What the search remembers of its web requests in one run. A key that leaves the search
// fields as the last search left them (Shift, Ctrl+A, an arrow key) starts no search, so it
// repeats no request: the article on show already is that entry's. And an entry whose request
// failed or timed out is not sent again to the same service in this run.
class TSearchRequests
{
public:
    enum class Service { ProductKey, OrderId };

    // The search fields as a search has left them.
    void SearchEnded(const QString &id1, const QString &id2)
    {
        m_searched = true;
        m_id1 = id1;
        m_id2 = id2;
    }
    // Whether the fields still hold what the last search left in them.
    bool Unchanged(const QString &id1, const QString &id2) const
    {
        return m_searched && id1 == m_id1 && id2 == m_id2;
    }

    void Failed(Service service, const QString &entry) { failed(service).insert(entry); }
    bool HasFailed(Service service, const QString &entry) const
    {
        return failed(service).contains(entry);
    }

private:
    QSet<QString> &failed(Service s)
    {
        return s == Service::ProductKey ? m_productKeys : m_orderIds;
    }
    const QSet<QString> &failed(Service s) const
    {
        return s == Service::ProductKey ? m_productKeys : m_orderIds;
    }

    bool m_searched = false;
    QString m_id1;
    QString m_id2;
    QSet<QString> m_productKeys;
    QSet<QString> m_orderIds;
};
