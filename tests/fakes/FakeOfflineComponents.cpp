/*
 * Stands in for two offline components and the installation that holds them. The installation
 * object points the global folder settings at a temporary directory and registers factories that
 * hand out its two shared fakes, so a component created through them ends up in Request() or in
 * one of the four starter operations. Those operations only fill in a Call and leave logging,
 * failing, scripted results and file output to answer(). Folders and factories are global, so only
 * one installation should exist at a time.
 */
#include "fakes/FakeOfflineComponents.h"

#include "platform/Exceptions.h"
#include "platform/FpuExceptions.h"
#include "services/MisOffline.h"
#include "services/OfflineFolders.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace fakes {

namespace {

QString elementText(const QString &xml, const QString &name)
{
    const QRegularExpression re(u'<' + name + QStringLiteral(">([^<]*)</") + name + u'>');
    const QRegularExpressionMatch m = re.match(xml);
    return m.hasMatch() ? m.captured(1) : QString();
}

// Parent folders are created first, as open() does not make them; a short write counts as a
// failure too.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw Exception("cannot write " + path);
}

} // namespace

// --- material information ----------------------------------------------------------------

QString FakeOfflineMisApi::Request(const QString &requestXml)
{
    requests.append(requestXml);
    if (fails)
        throw Exception(QStringLiteral("Catastrophic failure"));
    const auto found =
        articles.constFind({elementText(requestXml, "Part1"), elementText(requestXml, "Part2")});
    if (found == articles.constEnd())
        return QStringLiteral("<Envelope><Response><Message>ERROR: order code not valid"
                              "</Message></Response></Envelope>");
    return FakeMaterialInfoClient::Answer(*found);
}

void FakeOfflineMisApi::Init(bool value)
{
    inits.append(value);
}

// --- configuration starter ---------------------------------------------------------------

QString FakeOfflineConfigStarter::answer(Call call)
{
    // The mask is read before anything else runs, so it shows the state in force when the caller
    // entered the operation.
    call.fpuMask = GetFpuExceptionMask();
    calls.append(call);
    if (fails)
        throw Exception(QStringLiteral("Catastrophic failure"));
    // A failing call throws above without using up a scripted result. Otherwise takeFirst()
    // removes one per call, and when none is left the default reports status 0 with a null
    // itemsXml.
    const QString result =
        results.isEmpty()
            ? QStringLiteral(R"({"status":0,"message":"","itemsXml":null,"errors":[]})")
            : results.takeFirst();
    // This is a plain text test: {"status":0} writes the file, while {"status":5} or a space after
    // the colon does not. Configure and Check leave fileName empty and so never write.
    if (!call.fileName.isEmpty() && result.contains(QStringLiteral("\"status\":0")))
        writeFile(call.fileName, "%PDF-1.4\n% " + call.operation.toUtf8() + "\n%%EOF\n");
    return result;
}

QString FakeOfflineConfigStarter::Configure(const QString &callXml, const QString &itemsXml)
{
    Call c;
    c.operation = QStringLiteral("Configure");
    c.callXml = callXml;
    c.itemsXml = itemsXml;
    return answer(c);
}

QString FakeOfflineConfigStarter::Check(const QString &callXml, const QString &itemsXml,
                                        bool optionA, bool optionB, bool optionC, int reserved)
{
    Call c;
    c.operation = QStringLiteral("Check");
    c.callXml = callXml;
    c.itemsXml = itemsXml;
    c.optionA = optionA;
    c.optionB = optionB;
    c.optionC = optionC;
    c.reserved = reserved;
    return answer(c);
}

QString FakeOfflineConfigStarter::CreateOverview(const QString &callXml, const QString &second,
                                                 const QString &fileName)
{
    Call c;
    c.operation = QStringLiteral("CreateOverview");
    c.callXml = callXml;
    c.second = second;
    c.fileName = fileName;
    return answer(c);
}

QString FakeOfflineConfigStarter::CreateDatasheet(const QString &callXml, const QString &second,
                                                  const QString &fileName)
{
    Call c;
    c.operation = QStringLiteral("CreateDatasheet");
    c.callXml = callXml;
    c.second = second;
    c.fileName = fileName;
    return answer(c);
}

// --- installation -------------------------------------------------------------------------

FakeOfflineInstallation::FakeOfflineInstallation(bool withManifests)
    : m_savedConfiguratorFolder(OfflineConfiguratorFolder),
      m_savedProgramFolder(OfflineProgramFolder)
{
    // Writing can throw, and a constructor that throws gets no destructor call, so the files come
    // before any global is changed.
    if (withManifests) {
        writeFile(configuratorFolder() + "/OfflineMis/Varko.OfflineMis.Api.x86.manifest",
                  "<assembly/>");
        writeFile(configuratorFolder() +
                      "/OfflineConfigurationStarter/Varko.OfflineConfigStarter.x86.manifest",
                  "<assembly/>");
    }
    OfflineConfiguratorFolder = configuratorFolder();
    OfflineProgramFolder = programFolder();
    // Both lambdas capture this, so the factories must be cleared before the object goes away,
    // which the destructor does.
    OfflineComponents::SetMisFactory([this](const TActivationContext &context) {
        misContexts.append(context);
        return std::static_pointer_cast<IOfflineMisApi>(mis);
    });
    OfflineComponents::SetConfigStarterFactory([this](const TActivationContext &context) {
        starterContexts.append(context);
        return std::static_pointer_cast<IOfflineConfigStarter>(starter);
    });
}

FakeOfflineInstallation::~FakeOfflineInstallation()
{
    // The shared instances are stopped while the fakes and the temporary folder still exist, since
    // members are destroyed only after this body.
    StopMisOffline();
    StopOfflineConfigurator();
    OfflineComponents::SetMisFactory({});
    OfflineComponents::SetConfigStarterFactory({});
    OfflineConfiguratorFolder = m_savedConfiguratorFolder;
    OfflineProgramFolder = m_savedProgramFolder;
}

QString FakeOfflineInstallation::programFolder() const
{
    return m_dir.path() + u'/';
}

QString FakeOfflineInstallation::configuratorFolder() const
{
    return programFolder() + QStringLiteral("Configurator");
}

} // namespace fakes
