// The version service's answer: the version read from it and compared with the installed one.
#include "FuzzSupport.h"
#include "core/VersionCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString version = ReadVersionAnswer(QString::fromUtf8(Fuzz::Bytes(data, size)));
    Fuzz::Check(version == u"-1" || version.startsWith(u"20"), "a version begins with 20");
    Fuzz::Check(!version.contains(u' ') && !version.contains(u'<') && !version.contains(u'/'),
                "the markup is removed");
    Fuzz::Check(!IsNewerVersion(version, version), "a version is not newer than itself");
    if (IsNewerVersion(QStringLiteral("2025.03"), version))
        Fuzz::Check(!IsNewerVersion(version, QStringLiteral("2025.03")),
                    "of two versions only one is the newer");
    return 0;
}
