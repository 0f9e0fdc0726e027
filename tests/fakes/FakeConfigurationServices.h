#pragma once

#include "fakes/FakeHttpServer.h"
#include "fakes/FakeMaterialInfoClient.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <chrono>
#include <map>
#include <optional>

namespace fakes {

// The gateway's material-information and configuration services on a fake server. Each
// endpoint wants its content type and the API key, reads the request as the real service
// does and answers from what it was told:
// - material information: the request XML's Part1 and Part2; a response with the article's
//   codes and candidates, or a response with an "ERROR" message for codes it does not know;
// - configuration check: the flags as "True"/"False" texts and the call XML; status true
//   with the items XML of a known configuration, else status false, the error messages and
//   (with ReturnItemsXMLOnError) items XML of the codes as sent;
// - datasheet and overview: the call XML, "DocumentLanguage" and "DocumentCountry"; a small
//   PDF in Base64 for a known configuration, else an empty document and an error message.
// A body that is not what the service reads gets status 400. Each endpoint can instead fail
// with a status, answer late, or answer with garbage.
class FakeConfigurationServices
{
public:
    enum class Endpoint { MaterialInfo, Check, Datasheet, Overview };
    static std::string PathOf(Endpoint endpoint);

    struct Configuration
    {
        QString matNo;
        QString code1;
        QString code2;
    };

    explicit FakeConfigurationServices(std::string apiKey);

    void knowMaterial(const QString &id1, const QString &id2,
                      const FakeMaterialInfoClient::Article &article);
    // The codes (ORDERCODE_01, ORDERCODE_02 of the call XML) of a valid configuration and
    // what the services make of it.
    void knowConfiguration(const QString &code1, const QString &code2, const Configuration &result);

    void failWith(Endpoint endpoint, int status, std::string body = {});
    void answerLate(Endpoint endpoint, std::chrono::milliseconds delay);
    void answerGarbage(Endpoint endpoint, std::string body);

    QString url(Endpoint endpoint) const;
    QString baseUrl() const { return m_server.url(); } // for the "ApiBaseUrl" setting
    std::vector<ReceivedRequest> received() const { return m_server.received(); }
    // No request that the services would refuse for its headers.
    ::testing::AssertionResult noMismatches() const;

    // The document the datasheet or overview service sends for a configuration.
    static QByteArray Document(Endpoint endpoint, const QString &language, const QString &country,
                               const QString &matNo);
    static QString ItemsXml(const Configuration &configuration);

private:
    struct Fault
    {
        int status = 200;
        std::string body;
        std::chrono::milliseconds delay{0};
        bool garbage = false;
    };

    FakeAnswer answer(Endpoint endpoint, const ReceivedRequest &request) const;
    FakeAnswer materialInfo(const ReceivedRequest &request) const;
    FakeAnswer check(const ReceivedRequest &request) const;
    FakeAnswer document(Endpoint endpoint, const ReceivedRequest &request) const;

    FakeHttpServer m_server;
    QMap<QPair<QString, QString>, FakeMaterialInfoClient::Article> m_articles;
    QMap<QPair<QString, QString>, Configuration> m_configurations;
    std::map<Endpoint, Fault> m_faults;
};

} // namespace fakes
