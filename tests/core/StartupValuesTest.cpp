/*
 * Checks what the program works out at its start: the command line switches, the installation id
 * with the user agent text that carries it, and the number keys made from names. Random generators
 * get fixed seeds and the id is stored below a temporary folder, so the results repeat from run to
 * run.
 */
#include "core/CipherKeys.h"
#include "core/CommandLine.h"
#include "core/InstallationId.h"
#include "platform/Registry.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(CommandLine, Switches)
{
    const auto parse = [](QStringList args) { return CommandLineSwitches::Parse(args); };
    EXPECT_FALSE(parse({}).hasArguments);
    EXPECT_TRUE(parse({"/S"}).noInternal);
    EXPECT_TRUE(parse({"-s"}).noInternal);   // without case
    EXPECT_FALSE(parse({"/Sx"}).noInternal); // the whole argument must be the switch
    EXPECT_FALSE(parse({"S"}).noInternal);   // a switch character is needed
    EXPECT_TRUE(parse({"-N"}).skipAllInfoFiles);
    const CommandLineSwitches three = parse({"/3", "file.prx"});
    EXPECT_TRUE(three.hasArguments);
    // A digit switch sets the flag of its own number and no other, and it does not count as the
    // switch for all files.
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(three.skipInfoFile[k], k == 3) << k;
    EXPECT_FALSE(three.skipAllInfoFiles);
}

TEST(InstallationId, FirstStartStoresAnIdThatTheNextStartReads)
{
    QTemporaryDir dir;
    RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, dir.path());
    QRandomGenerator random(7);
    QString first;
    {
        TRegistryIniFile ini(QStringLiteral("Software\\Varko\\Pardex"));
        first = InstallationId::ReadOrCreate(ini, random);
    } // stored at once: no explicit save at close
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}$")).match(first).hasMatch())
        << first.toStdString();
    // Drops the shared registry state, so the second ini file must take the id from disk. The
    // second generator has another seed: an id made anew would differ from the first.
    RegistryConfig::reset();
    TRegistryIniFile again(QStringLiteral("Software\\Varko\\Pardex"));
    QRandomGenerator other(99);
    EXPECT_EQ(InstallationId::ReadOrCreate(again, other), first);
    RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, QString());
}

TEST(InstallationId, LeadingZerosAreKept)
{
    // Below 0x10000000: eight digits with leading zeros.
    for (quint32 seed = 0; seed < 50; ++seed) {
        QRandomGenerator random(seed);
        const QString id = InstallationId::MakeNew(random);
        EXPECT_EQ(id.size(), 8);
        // The largest id below the limit is 0x0FFFFFFF, so the first of the eight digits is always
        // 0. Printing without padding would give seven digits or fewer.
        EXPECT_EQ(id[0], u'0');
    }
}

TEST(InstallationId, UserAgent)
{
    // The version is cut after its dot, so 2026.12 appears as "2026." in the text.
    EXPECT_EQ(InstallationId::ComposeUserAgent(QStringLiteral("2026.12"), QStringLiteral("DEU"),
                                               QStringLiteral("0A1B2C3D")),
              QStringLiteral("Pardex2026.[DEU];0A1B2C3D"));
}

TEST(CipherKeys, FourDigitsAndStable)
{
    // The empty name is included because it must give a key in range like the others.
    for (const QString &name :
         {QStringLiteral("alice"), QStringLiteral("Unknown"), QString(), QStringLiteral("VARKO")}) {
        const int user = CipherKeys::UserKey(name);
        const int domain = CipherKeys::DomainKey(name);
        EXPECT_GE(user, 0);
        EXPECT_LE(user, 9999);
        EXPECT_LE(domain, 9999);
        EXPECT_EQ(user, CipherKeys::UserKey(name));
    }
    EXPECT_NE(CipherKeys::UserKey(QStringLiteral("alice")),
              CipherKeys::UserKey(QStringLiteral("bob")));
}

} // namespace
