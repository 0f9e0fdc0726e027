/*
 * Opens ZIP data packages, reads dates and index lists from them, and finds the members that
 * belong to a part number. A kind's open() closes first, then goes through openArchive(); lookups
 * turn a part number into a line of one sorted list and use that line as the index into its
 * parallel lists. TDataPackages can open a set ahead on another thread: a StartOpening call builds
 * a separate set, and the matching Open call takes it if its folders or language agree, else opens
 * a fresh one, and moves it into the public members.
 */
#include "core/DataPackages.h"

#include "core/KV_Str.h"
#include "core/PackageDate.h"
#include "core/PackageNames.h"
#include "core/PictureCopy.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace {

const QString kVersionTxt = QStringLiteral("Version.txt");

// Folding goes to upper case, which fixes where "_" (95) sorts: "a" becomes 65 and so comes before
// it. Letters outside a..z, such as umlauts, keep their own code and stay case-sensitive.
char16_t foldChar(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'a' && u <= u'z' ? char16_t(u - 32) : u;
}

// The class library's CompareText: letters a..z folded, otherwise ordinal.
int compareText(QStringView a, QStringView b)
{
    const auto fold = foldChar;
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = fold(a[i]);
        const char16_t y = fold(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    // With an equal common part the shorter text comes first, so "AB1" sorts before "AB10".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

// --- TPackage ---------------------------------------------------------------------------

QByteArray TPackage::readMember(const QString &name) const
{
    if (!m_available)
        throw EPackageError(QStringLiteral("Package not available: ") + name);
    return m_archive.readMember(name);
}

QString TPackage::extractMember(const QString &name, const QString &folder,
                                const QString &suffix) const
{
    // Unlike readMember(), a closed package is no error here: the caller gets an empty path, the
    // same answer as for a missing member.
    if (!m_available)
        return QString();
    return ExtractArchiveEntryToFile(&m_archive, name, suffix, folder);
}

void TPackage::close()
{
    m_archive.close();
    m_available = false;
    m_date = QDateTime();
}

bool TPackage::openArchive(const QString &path)
{
    // The call is virtual, so a derived kind also drops its index lists before the new file is
    // tried.
    close();
    m_available = QFileInfo::exists(path) && m_archive.open(path);
    return m_available;
}

// --- pictures ---------------------------------------------------------------------------

bool TPicturePackage::open(const QString &programCopy, const QString &localCopy)
{
    // Closing comes first so that this object no longer holds the local copy open while
    // RefreshLocalPictureCopy() works on it.
    close();
    if (!PictureCopy::RefreshLocalPictureCopy(programCopy, localCopy) || !openArchive(localCopy))
        return false;
    try {
        m_date = GetPackageDate(m_archive, localCopy);
    } catch (const Exception &) {
        close();
        return false;
    }
    // A list member that is missing leaves its list empty; one that is too large or cannot
    // be read makes the package unusable.
    try {
        // Names and lists are paired by position: a change to the order of one array needs the
        // same change in the other.
        const QString names[] = {QStringLiteral("PARTNO_.TXT"), QStringLiteral("PIC_.TXT"),
                                 QStringLiteral("SYM_.TXT")};
        THashedStringList *lists[] = {&m_partNos, &m_pictures, &m_symbols};
        for (int i = 0; i < 3; ++i) {
            if (m_archive.hasMember(names[i]))
                *lists[i] = m_archive.readLines(names[i]);
        }
    } catch (const Exception &) {
        // Also empties lists that were already filled: if PARTNO_.TXT was read and PIC_.TXT fails,
        // no half-loaded set remains.
        close();
        return false;
    }
    return true;
}

int TPicturePackage::PartNoLine(const QString &partNo) const
{
    // The halving search itself: it reads the lines without copies and needs nothing made
    // when the package opens.
    return FindByHalving(m_partNos, partNo);
}

void TPicturePackage::close()
{
    TPackage::close();
    m_partNos.Clear();
    m_pictures.Clear();
    m_symbols.Clear();
    // LoadGraphic() looks here before it reads the archive, so a picture left over would be served
    // for a member of the same name in the next package.
    m_recent.clear();
}

// Finds the part number's line in PARTNO_.TXT and takes the name on the same line of the picture
// or symbol list. With "abc" on that line of PIC_.TXT, a Thumbnail gives "si0/abc_30x30-j.jpg".
QString TPicturePackage::PictureMemberName(Kind kind, const QString &partNo) const
{
    if (!m_available || partNo.isEmpty())
        return QString();
    const int line = PartNoLine(partNo);
    if (line < 0)
        return QString();
    const bool symbol = kind == Kind::SmallSymbol || kind == Kind::Symbol;
    const THashedStringList &names = symbol ? m_symbols : m_pictures;
    if (line >= names.Count() || names[line].isEmpty())
        return QString();
    switch (kind) {
    case Kind::Picture:
        return QStringLiteral("pic/") + names[line] + QStringLiteral("_378x283-j.jpg");
    case Kind::Thumbnail:
        return QStringLiteral("si0/") + names[line] + QStringLiteral("_30x30-j.jpg");
    case Kind::SmallSymbol:
        return QStringLiteral("sy1/") + names[line] + QStringLiteral("_90x67-j.jpg");
    case Kind::Symbol:
        return QStringLiteral("sym/") + names[line] + QStringLiteral("_378x283-j.jpg");
    }
    return QString();
}

QImage TPicturePackage::LoadArchivePicture(Kind kind, const QString &partNo) const
{
    const QString member = PictureMemberName(kind, partNo);
    return member.isEmpty() ? QImage() : LoadGraphic(member);
}

// Keeps the last four decoded pictures by exact member name. Although const, it changes m_recent
// without a lock, so calls on one package must not run at the same time.
QImage TPicturePackage::LoadGraphic(const QString &member) const
{
    const char *format = GraphicFormatForExtension(QFileInfo(member).suffix());
    if (!format)
        return QImage();
    for (const auto &[name, picture] : std::as_const(m_recent)) {
        if (name == member)
            return picture;
    }
    QImage picture;
    try {
        picture = QImage::fromData(readMember(member), format);
    } catch (const Exception &) {
        // A read failure is not remembered, so the next call tries the member again. Data that was
        // read but could not be decoded gives a null picture, which is remembered below.
        return QImage();
    }
    constexpr qsizetype kRecent = 4;
    // Drops the picture added first, not the one used least recently: a hit does not move its
    // entry. With A, B, C, D held, E pushes out A even if A was just shown.
    if (m_recent.size() >= kRecent)
        m_recent.removeFirst();
    m_recent.append({member, picture});
    return picture;
}

// --- operating instructions -------------------------------------------------------------

bool TOpInstrPackage::open(const QString &path)
{
    close();
    if (!openArchive(path))
        return false;
    try {
        m_date = m_archive.hasMember(kVersionTxt) ? GetPackageDate(m_archive, path)
                                                  : QFileInfo(path).lastModified();
        // No hasMember() check as in the picture package: readLines() raises for a missing member,
        // and that makes both lists mandatory.
        m_docIds = m_archive.readLines(QStringLiteral("OPINSTRDOCIDS.TXT"));
        m_files = m_archive.readLines(QStringLiteral("OPINSTRFILES.TXT"));
    } catch (const Exception &) {
        close();
        return false;
    }
    return true;
}

void TOpInstrPackage::close()
{
    TPackage::close();
    m_docIds.Clear();
    m_files.Clear();
}

// --- datasheets ---------------------------------------------------------------------------

bool TDatasheetPackage::open(const QString &path)
{
    // This kind keeps no lists of its own, so the inherited close() resets all of its state.
    close();
    if (!openArchive(path))
        return false;
    // A package without its date is still usable; it shows the date 0.
    m_date = m_archive.hasMember(kVersionTxt) ? GetPackageDate(m_archive, path) : PackageDateZero();
    return true;
}

// --- catalogue ------------------------------------------------------------------------------

bool TCatalogPackage::open(const QString &path)
{
    close();
    if (!openArchive(path))
        return false;
    try {
        // Both lists are needed together, because DocumentMembers() finds the line in one and
        // reads the other; a missing one raises and closes the package.
        m_pdfList = m_archive.readLines(QStringLiteral("PDF.TXT"));
        m_partNos = m_archive.readLines(QStringLiteral("PARTNO_.TXT"));
    } catch (const Exception &) {
        close();
        return false;
    }
    m_date = m_archive.hasMember(kVersionTxt) ? GetPackageDate(m_archive, path) : PackageDateZero();
    return true;
}

void TCatalogPackage::close()
{
    TPackage::close();
    m_pdfList.Clear();
    m_partNos.Clear();
}

// PARTNO_.TXT and PDF.TXT are parallel by line. A PDF.TXT line "K10;K11" gives "K10.pdf" and
// "K11.pdf", a line "K10" just "K10.pdf".
QStringList TCatalogPackage::DocumentMembers(const QString &partNo) const
{
    const int line = FindByHalving(m_partNos, partNo);
    if (!m_available || line < 0 || line >= m_pdfList.Count())
        return {};
    QStringList members = CatalogDocumentNames(m_pdfList[line]);
    for (QString &m : members)
        m += QStringLiteral(".pdf");
    return members;
}

// --- helpers --------------------------------------------------------------------------------

int FindByHalving(const THashedStringList &sorted, const QString &key)
{
    int low = 0;
    // An empty list gives -1 here, so the loop never runs and the answer is -1.
    int high = sorted.Count() - 1;
    while (low <= high) {
        const int mid = low + (high - low) / 2;
        const int c = compareText(sorted.View(mid), key);
        if (c == 0)
            return mid;
        if (c < 0)
            low = mid + 1;
        else
            high = mid - 1;
    }
    return -1;
}

const char *GraphicFormatForExtension(QStringView extension)
{
    // Has to happen before the lambda below, which copies the view: ".jpg" must already be "jpg"
    // by then.
    if (extension.startsWith(u'.'))
        extension = extension.mid(1);
    const auto is = [extension](const char *name) {
        return extension.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (is("jpg") || is("jpeg"))
        return "JPEG";
    if (is("png"))
        return "PNG";
    if (is("bmp"))
        return "BMP";
    return nullptr;
}

QStringList CatalogDocumentNames(const QString &pdfLine)
{
    // Only a line with ";" is split; fields after the second are not read.
    if (!pdfLine.contains(u';'))
        return {pdfLine};
    return {KV_Str::GetField(pdfLine, u';', 1),
            KV_Str::RemoveWhiteSpace(KV_Str::GetField(pdfLine, u';', 2))};
}

// --- the main window's set ----------------------------------------------------------------

std::unique_ptr<TDataPackages::TFirstActivationPackages>
TDataPackages::TFirstActivationPackages::Opened(const QString &programFolder,
                                                const QString &localFolder)
{
    // The folders are stored with the packages because OpenFirstActivationPackages() compares them
    // before it accepts a set opened ahead.
    auto packages = std::make_unique<TFirstActivationPackages>();
    packages->ProgramFolder = programFolder;
    packages->LocalFolder = localFolder;
    packages->open();
    return packages;
}

// The results of both calls are left unused on purpose: a package that fails to open stays in the
// set as not available, and the other one is still tried.
void TDataPackages::TFirstActivationPackages::open()
{
    const QString pictures = QString::fromLatin1(PackageNames::kPictures);
    // The local copy is the program's own and keeps the package's name.
    Pictures.open(PackageNames::FindInFolder(ProgramFolder, pictures),
                  QDir(LocalFolder).filePath(pictures));
    OpInstr.open(PackageNames::FindInFolder(ProgramFolder, PackageNames::kOperatingInstructions));
}

namespace {
// The reader of the packages' photographs is a plugin: loaded ahead, the first article's
// picture does not wait for it. (Loaded while the splash is made, it slowed the start: the
// window's thread was still loading libraries under the same loader lock.)
void loadPictureReader()
{
    QImageReader reader;
    reader.setFormat("JPEG");
    QBuffer none;
    // The buffer is empty, so the answer is of no use; the call is made because it has the reader
    // look up its JPEG handler.
    reader.setDevice(&none);
    (void)reader.canRead();
}
} // namespace

void TDataPackages::StartOpeningFirstActivationPackages(const QString &programFolder,
                                                        const QString &localFolder)
{
    // An earlier opening must end first, or two threads could refresh the same local picture copy
    // at once.
    WaitForOpening();
    // The packages are handed over as soon as they are open: the picture reader is loaded
    // after that, by the time the first picture is read.
    auto opened = std::make_shared<std::promise<std::unique_ptr<TFirstActivationPackages>>>();
    // Two futures with different ends: FOpening is ready once the packages are open,
    // FOpeningThread only after the picture reader is loaded too. The promise is shared because
    // the thread uses it after this method has returned.
    FOpening = opened->get_future();
    // The future has to be kept in a member: one from std::async waits in its destructor, so
    // dropping it would make this call block until the thread is done. The folders are captured by
    // value since the thread can outlive the arguments.
    FOpeningThread = std::async(std::launch::async, [opened, programFolder, localFolder] {
        try {
            opened->set_value(TFirstActivationPackages::Opened(programFolder, localFolder));
        } catch (...) {
            // Hands the exception to whoever calls FOpening.get(); otherwise that caller would see
            // only a broken promise.
            opened->set_exception(std::current_exception());
        }
        loadPictureReader();
    });
}

void TDataPackages::OpenFirstActivationPackages(const QString &programFolder,
                                                const QString &localFolder)
{
    std::unique_ptr<TFirstActivationPackages> packages;
    // get() waits for the opening and leaves the future invalid, so a second call finds nothing
    // prepared and opens the packages itself.
    if (FOpening.valid())
        packages = FOpening.get();
    if (!packages || packages->ProgramFolder != programFolder ||
        packages->LocalFolder != localFolder)
        packages = TFirstActivationPackages::Opened(programFolder, localFolder);
    // Up to here the public members still hold the earlier packages; the moves replace them on the
    // calling thread, so the opening thread never touches them.
    Pictures = std::move(packages->Pictures);
    OpInstr = std::move(packages->OpInstr);
}

void TDataPackages::OpenLanguagePackages(const QString &programFolder, const QString &languageCode)
{
    // Code and names are set even if the packages turn out to be missing. ExtractArchiveDocument()
    // later uses the code as file name suffix.
    DatasheetCode = languageCode;
    FDatasheetPackageName = PackageNames::DatasheetPackageName(languageCode);
    FCatalogPackageName = PackageNames::CatalogPackageName(languageCode);
    std::unique_ptr<TLanguagePackages> packages;
    if (FLanguageOpening.valid())
        packages = FLanguageOpening.get();
    if (!packages || packages->ProgramFolder != programFolder ||
        packages->LanguageCode != languageCode)
        packages = TLanguagePackages::Opened(programFolder, languageCode);
    Datasheets = std::move(packages->Datasheets);
    Catalog = std::move(packages->Catalog);
}

// Works only on the new set and its arguments, which lets it run on the opening thread as well as
// directly from OpenLanguagePackages().
std::unique_ptr<TDataPackages::TLanguagePackages>
TDataPackages::TLanguagePackages::Opened(const QString &programFolder, const QString &languageCode)
{
    auto packages = std::make_unique<TLanguagePackages>();
    packages->ProgramFolder = programFolder;
    packages->LanguageCode = languageCode;
    packages->Datasheets.open(PackageNames::FindInFolder(
        programFolder, PackageNames::DatasheetPackageName(languageCode)));
    packages->Catalog.open(
        PackageNames::FindInFolder(programFolder, PackageNames::CatalogPackageName(languageCode)));
    return packages;
}

void TDataPackages::StartOpeningLanguagePackages(const QString &programFolder,
                                                 const QString &languageCode)
{
    // Without this wait the new thread would start before the assignment releases the old future,
    // and two openings would overlap. A finished set that nobody took is dropped by that
    // assignment.
    if (FLanguageOpening.valid())
        FLanguageOpening.wait();
    FLanguageOpening = std::async(std::launch::async, [programFolder, languageCode] {
        return TLanguagePackages::Opened(programFolder, languageCode);
    });
}

QString TDataPackages::ExtractArchiveDocument(DocumentKind kind, const QString &member) const
{
    switch (kind) {
    case DocumentKind::Datasheet:
        // The code goes before the extension, so with the code "en" the member "X1.pdf" becomes
        // "X1en.pdf" and datasheets of two languages do not share a file in TempFolder.
        return Datasheets.extractMember(member, TempFolder, DatasheetCode);
    case DocumentKind::Catalog:
        return Catalog.extractMember(member, TempFolder);
    case DocumentKind::OpInstr:
        return OpInstr.extractMember(member, TempFolder);
    }
    return QString();
}

void TDataPackages::CloseAll()
{
    // Takes sets that were opened ahead but never used and destroys them at once; closing the
    // public members alone would leave those open.
    if (FOpening.valid())
        FOpening.get();
    if (FLanguageOpening.valid())
        FLanguageOpening.get();
    // FOpening.get() returns before the picture reader is loaded, so the thread itself is still
    // waited for here.
    WaitForOpening();
    Pictures.close();
    OpInstr.close();
    Datasheets.close();
    Catalog.close();
}
