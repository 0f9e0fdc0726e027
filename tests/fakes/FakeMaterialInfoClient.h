#pragma once

#include "services/MaterialInfoClient.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

namespace fakes {

// A material-information service that knows the ident codes it is told about. It answers
// as the real one does: a response with the codes ("Part1", "Part2") and the catalogue
// candidates ("Optimal", "Variant", with leading zeros), and an answer that holds "ERROR"
// for codes it does not know. Online failures give an empty answer; offline failures
// raise, as the local component does.
class FakeMaterialInfoClient : public IMaterialInfoClient
{
public:
    struct Article
    {
        QString optimal;
        QString variant;
        QString part1; // the codes as the service writes them back
        QString part2;
    };

    void know(const QString &id1, const QString &id2, const Article &article)
    {
        m_articles.insert({id1, id2}, article);
    }
    bool onlineFails = false;  // the call fails: empty answer
    bool offlineFails = false; // the component is missing: raises
    bool buildFails = false;   // the request template is broken: raises

    // The (ID1, ID2) of every request in order, and whether it went offline.
    QList<QPair<QString, QString>> requests;
    QList<bool> offline;

    QString BuildRequestXml(const QString &material, const QString &orderCode1,
                            const QString &orderCode2) override;
    QString IndentXml(const QString &xml) override;
    QString SendOnline(const QString &requestXml) override;
    QString SendOffline(const QString &requestXml) override;

    static QString Answer(const Article &article);

private:
    QString answer(const QString &requestXml, bool viaComponent);
    QMap<QPair<QString, QString>, Article> m_articles;
};

} // namespace fakes
