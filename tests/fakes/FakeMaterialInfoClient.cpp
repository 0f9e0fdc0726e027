/*
 * Answers material requests from a table instead of a service. A request XML built here carries
 * two codes in Part1 and Part2; both send methods pass it to answer(), which reads the codes back
 * by pattern, logs them and looks the pair up in m_articles. An article must therefore be
 * registered with know() before the send that should find it.
 */
#include "fakes/FakeMaterialInfoClient.h"

#include "platform/Exceptions.h"

#include <QRegularExpression>

namespace fakes {

namespace {

QString element(const QString &name, const QString &text)
{
    // An empty text leaves the element out altogether, and elementText() turns a missing element
    // back into an empty string, so a pair such as ("X1", "") still finds its article.
    if (text.isEmpty())
        return QString();
    return u'<' + name + u'>' + text.toHtmlEscaped() + QStringLiteral("</") + name + u'>';
}

QString elementText(const QString &xml, const QString &name)
{
    // Only a tag without attributes matches, and the first one in the text wins.
    const QRegularExpression re(u'<' + name + QStringLiteral(">([^<]*)</") + name + u'>');
    const QRegularExpressionMatch m = re.match(xml);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace

QString FakeMaterialInfoClient::BuildRequestXml(const QString &material, const QString &orderCode1,
                                                const QString &orderCode2)
{
    if (buildFails)
        throw Exception(QStringLiteral("Invalid MIS request XML"));
    return QStringLiteral("<?xml version=\"1.0\"?><Envelope><Request><Value>Ordercode</Value>"
                          "<Value>Materials</Value><Value>Characteristics</Value>"
                          "<Value>OrderProcess</Value></Request><Data><Ordercode>") +
           element(QStringLiteral("Part1"), orderCode1) +
           element(QStringLiteral("Part2"), orderCode2) +
           QStringLiteral("</Ordercode><Materials>") +
           element(QStringLiteral("Requested"), material) +
           QStringLiteral("</Materials></Data></Envelope>");
}

QString FakeMaterialInfoClient::IndentXml(const QString &xml)
{
    return xml.trimmed();
}

QString FakeMaterialInfoClient::SendOnline(const QString &requestXml)
{
    // The request is logged even when the call fails; only its answer is dropped.
    if (onlineFails) {
        answer(requestXml, false);
        return QString();
    }
    return answer(requestXml, false);
}

QString FakeMaterialInfoClient::SendOffline(const QString &requestXml)
{
    // Logging comes before the throw, so a test can still see the attempt in requests, with true
    // at the same index in offline.
    if (offlineFails) {
        answer(requestXml, true);
        throw Exception(QStringLiteral("The offline material-information component is missing"));
    }
    return answer(requestXml, true);
}

QString FakeMaterialInfoClient::Answer(const Article &article)
{
    return QStringLiteral("<Envelope><Response><Ordercode>") +
           element(QStringLiteral("Part1"), article.part1) +
           element(QStringLiteral("Part2"), article.part2) +
           QStringLiteral("</Ordercode><Materials>") +
           element(QStringLiteral("Optimal"), article.optimal) +
           element(QStringLiteral("Variant"), article.variant) +
           QStringLiteral("</Materials></Response></Envelope>");
}

QString FakeMaterialInfoClient::answer(const QString &requestXml, bool viaComponent)
{
    const QString id1 = elementText(requestXml, QStringLiteral("Part1"));
    const QString id2 = elementText(requestXml, QStringLiteral("Part2"));
    requests.append({id1, id2});
    offline.append(viaComponent);
    const auto found = m_articles.constFind({id1, id2});
    if (found == m_articles.constEnd())
        return QStringLiteral("<Envelope><Response><Message>ERROR: order code not valid"
                              "</Message></Response></Envelope>");
    return Answer(*found);
}

} // namespace fakes
