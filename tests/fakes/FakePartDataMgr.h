#pragma once

#include "services/PartDataMgrApi.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace fakes {

// The part-data-manager API component: records every call in order (as
// "Name(argument,...)") and answers whether a drill template and CAD data exist. A named
// operation can be made to fail as a failing component call.
class FakePartDataMgrApi : public IPartDataMgrApi
{
public:
    bool drillTemplate = false;
    bool cadData = true;
    QString failing; // the operation that raises, e.g. "HasCadData"
    QStringList calls;

    // The arguments of the last opening call.
    double xLength = -1;
    QString itemsXml;
    QString language;
    QString customerPartNo;

    void SetInstallFolder(const QString &softwareFolder) override;
    void HasDrillTemplate(int partNo, std::shared_ptr<IPartDataMgrTemplateInfo> &info,
                          bool &exists) override;
    void HasCadData(int partNo, double xLength, const QString &itemsXml, bool &exists) override;
    void OpenCadModel(int partNo, double xLength, const QString &itemsXml, const QString &language,
                      const QString &customerPartNo, int reserved) override;
    void OpenDrillTemplate(int partNo, double xLength, const QString &itemsXml,
                           const QString &language, const QString &customerPartNo,
                           int reserved) override;

    // The opening calls ("OpenCadModel", "OpenDrillTemplate") made.
    QStringList openings() const;

private:
    void call(const QString &name, const QString &arguments);
    void open(const QString &name, int partNo, double x, const QString &items, const QString &lang,
              const QString &customer, int reserved);
};

// An installation of the part-data manager in a temporary folder: "CAD/software" with
// start.env (its data folder given as $CADENAS\data, CADENAS through %DirOfThisFile%) and
// the assistant, the data
// folder's script folder with the component's manifest and settings file, registered for
// the current user as the installers do (the registry's folders are the caller's). The
// stand-in is put in place of the system's creation while the object lives.
class FakePdmInstallation
{
public:
    struct Options
    {
        bool registered = true;
        bool assistant = true;
        bool manifest = true;
        bool apiIni = true;
    };
    FakePdmInstallation();
    explicit FakePdmInstallation(const Options &options);
    ~FakePdmInstallation();
    FakePdmInstallation(const FakePdmInstallation &) = delete;
    FakePdmInstallation &operator=(const FakePdmInstallation &) = delete;

    QString installDir() const;     // ".../CAD"
    QString softwareFolder() const; // installDir() + "/software"
    QString dataDir() const;        // installDir() + "/data"
    QString scriptFolder() const;   // dataDir() + "/23d-libs/varko/script/vuq"
    QString assistant() const;

    // Registers an installation folder for the current user as the installers do.
    static void Register(const QString &version, const QString &installDir);

    std::shared_ptr<FakePartDataMgrApi> api = std::make_shared<FakePartDataMgrApi>();
    QList<TActivationContext> contexts;
    int creations = 0;

private:
    QTemporaryDir m_dir;
};

// Writes a file with its folders; raises Exception when it cannot.
void WriteTestFile(const QString &path, const QByteArray &bytes = {});

} // namespace fakes
