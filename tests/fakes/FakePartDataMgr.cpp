/*
 * Records what a caller asks of the part data component and builds a temporary CAD installation
 * around it. The component methods go through call(), which adds one text line to calls and then
 * throws if that method is set to fail; arguments and results are stored only after that.
 * FakePdmInstallation lays out the files chosen in its options, writes registry entries if asked,
 * and installs a factory that hands out its api object.
 */
#include "fakes/FakePartDataMgr.h"

#include "platform/Exceptions.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fakes {

namespace {

// Finish() logs into the component's own list through a reference, so its line falls in order
// among the others and the component must outlive this object. It does not pass through call(), so
// the failing setting has no effect on it.
class TemplateInfo : public IPartDataMgrTemplateInfo
{
public:
    explicit TemplateInfo(QStringList &calls) : m_calls(calls) {}
    void Finish() override { m_calls.append(QStringLiteral("Finish()")); }

private:
    QStringList &m_calls;
};

} // namespace

void WriteTestFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw Exception("cannot write " + path);
}

// --- component ---------------------------------------------------------------------------

void FakePartDataMgrApi::call(const QString &name, const QString &arguments)
{
    calls.append(name + u'(' + arguments + u')');
    // The comparison is with the bare method name, such as "HasCadData", not with the logged line
    // and its arguments.
    if (failing == name)
        throw Exception(QStringLiteral("Unspecified error"));
}

void FakePartDataMgrApi::SetInstallFolder(const QString &softwareFolder)
{
    call(QStringLiteral("SetInstallFolder"), softwareFolder);
}

void FakePartDataMgrApi::HasDrillTemplate(int partNo,
                                          std::shared_ptr<IPartDataMgrTemplateInfo> &info,
                                          bool &exists)
{
    // A throw here leaves info and exists as the caller passed them. Otherwise info is set even
    // when exists comes back false.
    call(QStringLiteral("HasDrillTemplate"), QString::number(partNo));
    info = std::make_shared<TemplateInfo>(calls);
    exists = drillTemplate;
}

void FakePartDataMgrApi::HasCadData(int partNo, double x, const QString &items, bool &exists)
{
    call(QStringLiteral("HasCadData"), QStringLiteral("%1,%2").arg(partNo).arg(x));
    xLength = x;
    itemsXml = items;
    exists = cadData;
}

void FakePartDataMgrApi::open(const QString &name, int partNo, double x, const QString &items,
                              const QString &lang, const QString &customer, int reserved)
{
    // For part 12, x 1.5, "en", "C7" and 0 the line reads OpenCadModel(12,1.5,en,C7,0); the items
    // XML is left out of it and kept in itemsXml.
    call(name,
         QStringLiteral("%1,%2,%3,%4,%5").arg(partNo).arg(x).arg(lang, customer).arg(reserved));
    xLength = x;
    itemsXml = items;
    language = lang;
    customerPartNo = customer;
}

void FakePartDataMgrApi::OpenCadModel(int partNo, double x, const QString &items,
                                      const QString &lang, const QString &customer, int reserved)
{
    open(QStringLiteral("OpenCadModel"), partNo, x, items, lang, customer, reserved);
}

void FakePartDataMgrApi::OpenDrillTemplate(int partNo, double x, const QString &items,
                                           const QString &lang, const QString &customer,
                                           int reserved)
{
    open(QStringLiteral("OpenDrillTemplate"), partNo, x, items, lang, customer, reserved);
}

QStringList FakePartDataMgrApi::openings() const
{
    QStringList names;
    for (const QString &c : calls) {
        // A line such as "OpenCadModel(12,1.5,en,C7,0)" is cut at its first bracket to
        // "OpenCadModel". Failed openings count as well, since they are logged before the throw.
        if (c.startsWith(u"Open"))
            names.append(c.left(c.indexOf(u'(')));
    }
    return names;
}

// --- installation ------------------------------------------------------------------------

FakePdmInstallation::FakePdmInstallation() : FakePdmInstallation(Options{}) {}

FakePdmInstallation::FakePdmInstallation(const Options &options)
{
    WriteTestFile(softwareFolder() + "/start.env",
                  "[ENVIRONS]\r\nCADENAS=%DirOfThisFile%\\..\r\nCADENAS_DATA=$CADENAS\\data\r\n");
    if (options.assistant)
        WriteTestFile(assistant());
    // The script folder exists even with the manifest and ini options off, so a test then meets
    // missing files, not a missing folder.
    QDir().mkpath(scriptFolder());
    if (options.manifest)
        WriteTestFile(scriptFolder() + u'/' + kPartDataMgrManifest, "<assembly/>");
    if (options.apiIni)
        WriteTestFile(scriptFolder() + "/Varko.PartDataMgr.Api.ini", "[Settings]\r\n");
    if (options.registered)
        Register(QStringLiteral("2025"), installDir());
    PartDataMgrComponent::SetFactory([this](const TActivationContext &context) {
        contexts.append(context);
        ++creations;
        return std::static_pointer_cast<IPartDataMgrApi>(api);
    });
}

FakePdmInstallation::~FakePdmInstallation()
{
    // The factory captures this, so it is removed before the members it uses are destroyed.
    PartDataMgrComponent::SetFactory({});
    ReleasePartDataMgrContext();
    PdmSoftwareFolder.clear();
}

void FakePdmInstallation::Register(const QString &version, const QString &installDir)
{
    TRegistry reg(RegistryRoot::CurrentUser);
    reg.OpenKey(QStringLiteral("Software\\Varko\\CAD"), true);
    reg.WriteString(QStringLiteral("Version"), version);
    // From here on writes go to the subkey named after the version, for example CAD\2025, while
    // the version itself was written one level above.
    reg.OpenKey(QStringLiteral("Software\\Varko\\CAD\\") + version, true);
    reg.WriteString(QStringLiteral("InstallDir"), installDir);
    reg.Flush();
}

QString FakePdmInstallation::installDir() const
{
    return m_dir.path() + QStringLiteral("/CAD");
}

QString FakePdmInstallation::softwareFolder() const
{
    return installDir() + QStringLiteral("/software");
}

QString FakePdmInstallation::dataDir() const
{
    return installDir() + QStringLiteral("/data");
}

QString FakePdmInstallation::scriptFolder() const
{
    return dataDir() + QStringLiteral("/23d-libs/varko/script/vuq");
}

QString FakePdmInstallation::assistant() const
{
    return softwareFolder() + QStringLiteral("/bin/x86/64/assistantredirector.exe");
}

} // namespace fakes
