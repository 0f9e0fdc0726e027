#pragma once

#include "fakes/FakeMaterialInfoClient.h"
#include "services/OfflineComponents.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace fakes {

// The offline material-information component: answers a request XML as the web service
// does, from the ident codes it is told about.
class FakeOfflineMisApi : public IOfflineMisApi
{
public:
    QMap<QPair<QString, QString>, FakeMaterialInfoClient::Article> articles;
    bool fails = false; // every request fails, as a failing component call

    QList<bool> inits;    // every Init, in order
    QStringList requests; // every request XML, in order

    QString Request(const QString &requestXml) override;
    void Init(bool value) override;
};

// The offline configuration starter: each operation records its call and the
// floating-point exception mask in force during it, and answers with the next scripted
// result JSON (an empty script answers {"status":0} with the items XML it was given). The
// document operations write a small PDF to the target file when their status is 0.
class FakeOfflineConfigStarter : public IOfflineConfigStarter
{
public:
    struct Call
    {
        QString operation; // "Configure", "Check", "CreateOverview", "CreateDatasheet"
        QString callXml;
        QString itemsXml;
        bool optionA = false, optionB = false, optionC = false;
        int reserved = -1;
        QString second;
        QString fileName;
        unsigned fpuMask = 0;
    };

    QStringList results; // result JSON texts, taken in order
    bool fails = false;  // every call fails, as a failing component call
    QList<Call> calls;

    QString Configure(const QString &callXml, const QString &itemsXml) override;
    QString Check(const QString &callXml, const QString &itemsXml, bool optionA, bool optionB,
                  bool optionC, int reserved) override;
    QString CreateOverview(const QString &callXml, const QString &second,
                           const QString &fileName) override;
    QString CreateDatasheet(const QString &callXml, const QString &second,
                            const QString &fileName) override;

private:
    QString answer(Call call);
};

// An installation of both components in a temporary program folder: its "Configurator"
// folder with the two manifests, and the stand-ins put in place of the system's creation.
// Each creation hands out the same stand-in and notes the context it was made in. The
// destructor stops both shared instances and gives the system's creation back.
class FakeOfflineInstallation
{
public:
    explicit FakeOfflineInstallation(bool withManifests = true);
    ~FakeOfflineInstallation();
    FakeOfflineInstallation(const FakeOfflineInstallation &) = delete;
    FakeOfflineInstallation &operator=(const FakeOfflineInstallation &) = delete;

    QString programFolder() const;      // with a trailing "/"
    QString configuratorFolder() const; // programFolder() + "Configurator"

    std::shared_ptr<FakeOfflineMisApi> mis = std::make_shared<FakeOfflineMisApi>();
    std::shared_ptr<FakeOfflineConfigStarter> starter =
        std::make_shared<FakeOfflineConfigStarter>();
    QList<TActivationContext> misContexts;
    QList<TActivationContext> starterContexts;

private:
    QTemporaryDir m_dir;
    QString m_savedConfiguratorFolder;
    QString m_savedProgramFolder;
};

} // namespace fakes
