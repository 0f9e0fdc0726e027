/*
 * Sets up the process for the fuzz targets and gives them their shared helpers. libFuzzer calls
 * LLVMFuzzerInitialize once, before the first input. A failed set-up, a failed write and a broken
 * property all print a line and abort.
 */
#include "FuzzSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

QTemporaryDir &folder()
{
    // Made on first use with a unique name, so that processes running side by side don't share
    // files.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/pardex-fuzz-XXXXXX"));
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    if (!folder().isValid()) {
        std::fprintf(stderr, "fuzz: no temporary folder\n");
        std::abort();
    }
    // Both variables must be set before the application object is made, since Qt picks its
    // platform plugin then; "offscreen" needs no display.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Fuzz::Folder() + QStringLiteral("/config")));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Pictures and fonts want a GUI application; it lives as long as the process.
    static std::unique_ptr<QGuiApplication> app(new QGuiApplication(*argc, *argv));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    return 0;
}

QByteArray Fuzz::Bytes(const uint8_t *data, size_t size)
{
    // The array points into the fuzzer's own buffer, so neither it nor a shallow copy may be kept
    // after the target returns.
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                   static_cast<qsizetype>(size));
}

const QString &Fuzz::Folder()
{
    static const QString path = folder().path();
    return path;
}

QString Fuzz::WriteFile(const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(Folder()).filePath(name);
    // The name may hold a subfolder, as in "filters/ProductFilter3.txt", which has to exist before
    // the file can be opened.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

QList<QByteArray> Fuzz::Split(const QByteArray &bytes, char separator, int maxParts)
{
    QList<QByteArray> parts;
    qsizetype start = 0;
    // Stops one part early to leave room for the rest: "a;b;c;d" at ';' with maxParts 3 gives "a",
    // "b" and "c;d". Empty input still gives one empty part.
    while (parts.size() + 1 < maxParts) {
        const qsizetype at = bytes.indexOf(separator, start);
        if (at < 0)
            break;
        parts.append(bytes.mid(start, at - start));
        start = at + 1;
    }
    parts.append(bytes.mid(start));
    return parts;
}

void Fuzz::Check(bool holds, const char *property)
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz: property broken: %s\n", property);
    std::abort();
}
