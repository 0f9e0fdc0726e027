// A browser's desktop entry as the browser detection reads it: the Exec line of its main
// group turned into the program that the link is handed to.
#include "FuzzSupport.h"
#include "core/BrowserDetection.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Fuzz::WriteFile(QStringLiteral("applications/firefox.desktop"), Fuzz::Bytes(data, size));
    BrowserDetection::SearchPlaces places;
    places.applicationFolders = {Fuzz::Folder() + QStringLiteral("/applications")};
    BrowserDetection::TBrowserLocator locator(places, false);
    const QString program = locator.GetFirefoxPath();
    Fuzz::Check(program.isEmpty() || QFileInfo(program).isAbsolute(),
                "a browser is a program by its whole path");
    BrowserDetection::ExecutableFromCommand(QString::fromUtf8(Fuzz::Bytes(data, size)));
    return 0;
}
