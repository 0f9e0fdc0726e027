/*
 * Fills a settings value in two steps: first the quick-start buttons, then the customer folder
 * with its description. The result starts out with the program folder as customer folder, so the
 * early returns for a missing file or an unset location already carry a usable value.
 */
#include "core/AdditionalSettings.h"

#include "platform/IniFile.h"
#include "platform/PathCase.h"

#include <QFileInfo>

TAdditionalSettings TAdditionalSettings::Read(const QString &programFolder)
{
    TAdditionalSettings result;
    result.CustomerFolder = programFolder;
    const QString path = PathCase::Resolve(programFolder, QStringLiteral("AdditionalSettings.txt"));
    if (!QFileInfo(path).isFile())
        return result;
    const TMemIniFile ini(path);
    result.Problem = ini.LoadError();
    const QString section = QStringLiteral("Settings");
    // Slot 0 of QuickStart is left at its defaults, so that the index equals the number in the
    // key.
    for (int n = 1; n <= kButtons; ++n) {
        TQuickStartButton &b = result.QuickStart[n];
        const QString key = QStringLiteral("QuickStart%1").arg(n);
        b.Command = ini.ReadString(section, key, QString());
        b.Description = ini.ReadString(section, key + QStringLiteral("Description"), QString());
        // After this fallback an empty description means that the command is empty too.
        if (b.Description.isEmpty())
            b.Description = b.Command;
        const QString picture = PathCase::Resolve(programFolder, key + QStringLiteral(".bmp"));
        if (b.Description.isEmpty() || !QFileInfo(picture).isFile()) {
            // The reset drops the command and description just read, so a hidden button carries
            // nothing over.
            b = TQuickStartButton{};
            continue;
        }
        b.CloseOnStart = ini.ReadBool(section, QStringLiteral("CloseOnStart%1").arg(n), true);
        b.PicturePath = picture;
        b.Shown = true;
    }

    QString folder = ini.ReadString(section, QStringLiteral("FolderLocation"), QString());
    if (folder.isEmpty())
        return result;
    // One trailing backslash is replaced by a slash: "data\" and "data" both become "data/".
    if (folder.endsWith(u'\\'))
        folder.chop(1);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    if (QFileInfo(folder).isDir()) {
        result.CustomerFolder = folder;
        result.FolderDescription =
            u' ' + ini.ReadString(section, QStringLiteral("Description"), QString());
    } else {
        result.FolderDescription =
            u' ' + ini.ReadString(section, QStringLiteral("DescriptionLocalUsage"), QString());
    }
    return result;
}
