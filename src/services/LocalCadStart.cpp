/*
 * Holds the checks, conversions and message texts of the local CAD start as functions without
 * shared state. The two number conversions raise EConvertError with the text as it was given; the
 * other functions only compare or build strings.
 */
#include "services/LocalCadStart.h"

#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "platform/PathCase.h"

#include <QLocale>

namespace LocalCadStart {

namespace {

// Ends without a line break, so it belongs last in a message.
QString folders(const QString &cadDataDir, const QString &cadInstallDir)
{
    return QStringLiteral("CadenasDataDir: ") + cadDataDir + QStringLiteral("\r\n") +
           QStringLiteral("CadenasInstallDir: ") + cadInstallDir;
}

} // namespace

bool NeedsConfigurationCheck(const QString &buttonCode)
{
    // The comparison is exact: "f" or "F " needs no check.
    return buttonCode == u"F" || buttonCode == u"T" || buttonCode == u"KZU";
}

int PartNumber(const QString &text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

double XLength(const QString &text)
{
    // The C locale takes the comma as a group separator, so without this option "1,250" would be
    // read as 1250. With it "12.5" gives 12.5 and "12,5" raises, instead of giving a wrong length.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(text.trimmed(), &ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

QString Language(const QString &localeSegment)
{
    // "de-DE" gives "DE" and "en" gives "EN"; a segment shorter than two characters is used whole.
    return localeSegment.right(2).toUpper();
}

QString ApiIniPath(const QString &cadDataDir)
{
    // The relative part is written with backslashes and goes through PathCase together with the
    // data folder, rather than being joined here.
    return PathCase::Resolve(
        cadDataDir, QStringLiteral("23d-libs\\varko\\script\\vuq\\Varko.PartDataMgr.Api.ini"));
}

QString DataUpdateMessage(const QString &cadDataDir, const QString &cadInstallDir)
{
    return QStringLiteral("Your PartDataManager CAD data requires an update.\r\n\r\n"
                          "1. Start PartDataManager from Windows Start Menu\r\n"
                          "2. VarkoPartDataManager CAD data update\r\n\r\n") +
           folders(cadDataDir, cadInstallDir);
}

QString OrderIdNotice(const QString &orderId)
{
    return QStringLiteral("There is no offline CAD available for OrderID: ") + orderId +
           QStringLiteral("\r\n\r\nPlease go online for CAD data.");
}

QString InvalidCodeMessage(const QString &id1, const QString &id2IfVisible)
{
    // The codes are joined without a separator: "AB" and "12" show as "AB12". The caller decides
    // on visibility and passes an empty second code when it is hidden.
    return QStringLiteral("Invalid Code:\r\n") + id1 + id2IfVisible;
}

QString NoCadMessage(const QString &partNo, const QString &cadDataDir, const QString &cadInstallDir)
{
    return QStringLiteral("There is no CAD available for \r\nPart number: ") + partNo +
           QStringLiteral("\r\n\r\nStart PartDataManager from Windows Start menu and use the "
                          "built-in update function.\r\n\r\n") +
           folders(cadDataDir, cadInstallDir);
}

QString NeedsUpdateMessage(const QString &cadDataDir, const QString &cadInstallDir)
{
    return QStringLiteral("Your PartDataManager needs an update.\r\n\r\nStart PartDataManager "
                          "from Windows Start menu and use the built-in update function.\r\n\r\n") +
           folders(cadDataDir, cadInstallDir);
}

} // namespace LocalCadStart
