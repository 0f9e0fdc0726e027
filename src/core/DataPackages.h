#pragma once

#include "core/DataPackage.h"
#include "platform/HashedStringList.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <future>
#include <memory>

// The four kinds of data package as the main window holds them. Each kind opens its file,
// says whether it is available and what date it carries, and keeps the lists read from its
// index members. A failure while opening never raises: the package is then not available.

// What every kind has: the open archive, the availability flag and the date.
class TPackage
{
public:
    bool available() const { return m_available; }
    QDateTime date() const { return m_date; }
    const QString &path() const { return m_archive.path(); }
    const TDataPackage &archive() const { return m_archive; }

    bool hasMember(const QString &name) const { return m_available && m_archive.hasMember(name); }
    // Raises EPackageError when the package is not available or the member cannot be read.
    QByteArray readMember(const QString &name) const;
    // ExtractArchiveEntryToFile on this package: empty when the package is not available or
    // the member is missing.
    QString extractMember(const QString &name, const QString &folder,
                          const QString &suffix = QString()) const;
    virtual void close();

protected:
    TPackage() = default;
    TPackage(TPackage &&) noexcept = default;
    TPackage &operator=(TPackage &&) noexcept = default;
    virtual ~TPackage() = default;
    // Closes what was open, then opens the file; False (and closed) when that fails.
    bool openArchive(const QString &path);

    TDataPackage m_archive;
    bool m_available = false;
    QDateTime m_date;
};

// The picture package, opened from its local copy.
class TPicturePackage : public TPackage
{
public:
    // The picture kinds of the article display.
    enum class Kind { Picture, Thumbnail, SmallSymbol, Symbol };

    // Refreshes the local copy from the program folder's and opens it. A package without
    // "Version.txt", or with an index list too large or damaged to read, is not available.
    bool open(const QString &programCopy, const QString &localCopy);
    void close() override;

    // Index members, parallel by line; empty when the member is missing or unreadable.
    const THashedStringList &FPicPartNos() const { return m_partNos; }
    const THashedStringList &FPicPictures() const { return m_pictures; }
    const THashedStringList &FPicSymbols() const { return m_symbols; }

    // "pic/", "si0/", "sy1/" or "sym/" + the article's picture or symbol name + the size
    // suffix of the kind; empty when the package is not open or the article has no name.
    QString PictureMemberName(Kind kind, const QString &partNo) const;
    // The picture of LoadArchivePicture: null on any failure.
    QImage LoadArchivePicture(Kind kind, const QString &partNo) const;
    // A member read as a picture of the class its extension names (GraphicFormatForExtension);
    // null for any other extension and on any failure.
    QImage LoadGraphic(const QString &member) const;
    // The line of a part number in the index members, -1 when absent: the line the halving
    // search of PARTNO_.TXT finds.
    int PartNoLine(const QString &partNo) const;

private:
    THashedStringList m_partNos;
    THashedStringList m_pictures;
    THashedStringList m_symbols;
    // The last pictures decoded: one article is shown by several steps in a row.
    mutable QList<QPair<QString, QImage>> m_recent;
};

// The operating-instructions package. Its date is that of "Version.txt" when the package
// has one, else the file's modification time. Without both index members, or with one that
// cannot be read, it is not available.
class TOpInstrPackage : public TPackage
{
public:
    bool open(const QString &path);
    void close() override;

    const THashedStringList &FOpInstrDocIds() const { return m_docIds; }
    const THashedStringList &FOpInstrFiles() const { return m_files; }

private:
    THashedStringList m_docIds;
    THashedStringList m_files;
};

// The datasheets of one language: one "<part number>.pdf" each. A package without
// "Version.txt" is available with the date 0.
class TDatasheetPackage : public TPackage
{
public:
    bool open(const QString &path);
    static QString MemberName(const QString &partNo) { return partNo + QStringLiteral(".pdf"); }
};

// The catalogue pages of one language. Without "PDF.TXT" or "PARTNO_.TXT", or with one that
// cannot be read, it is closed and not available; without "Version.txt" it is available
// with the date 0.
class TCatalogPackage : public TPackage
{
public:
    bool open(const QString &path);
    void close() override;

    const THashedStringList &FCatalogPdfList() const { return m_pdfList; }
    const THashedStringList &FCatalogPartNos() const { return m_partNos; }

    // The members of the article's documents ("<name>.pdf", one or two); empty when the
    // part number is not listed.
    QStringList DocumentMembers(const QString &partNo) const;

private:
    THashedStringList m_pdfList;
    THashedStringList m_partNos;
};

// Line of the key in a list sorted by CompareText order, found by halving; -1 when absent.
int FindByHalving(const THashedStringList &sorted, const QString &key);

// The picture format of a file extension (with or without its "."), compared without case:
// "jpg" and "jpeg" JPEG, "png" PNG, "bmp" BMP; null for every other extension.
const char *GraphicFormatForExtension(QStringView extension);

// The document names of one "PDF.TXT" line: the line itself, or its two ";"-separated
// names (blanks removed from the second).
QStringList CatalogDocumentNames(const QString &pdfLine);

// The packages of the main window.
struct TDataPackages
{
    enum class DocumentKind { Datasheet, Catalog, OpInstr }; // "DAT", "CAT", "OPINSTR"

    TPicturePackage Pictures;
    TOpInstrPackage OpInstr;
    TDatasheetPackage Datasheets;
    TCatalogPackage Catalog;

    // Set by the language switch; the datasheet code also names extracted datasheets.
    QString DatasheetCode;
    QString FDatasheetPackageName;
    QString FCatalogPackageName;
    // The private folder that documents are extracted into.
    QString TempFolder;

    // Pictures.PIC from its local copy, OperatingInstructions.CAT from the program folder.
    // Takes the packages that StartOpeningFirstActivationPackages opened for the same folders.
    void OpenFirstActivationPackages(const QString &programFolder, const QString &localFolder);
    // Opens them on another thread while the windows are made; nothing else touches them
    // until OpenFirstActivationPackages takes them.
    void StartOpeningFirstActivationPackages(const QString &programFolder,
                                             const QString &localFolder);
    // Lets the opening started ahead end: the process's end would cut a local picture copy
    // short.
    void WaitForOpening() const
    {
        if (FOpeningThread.valid())
            FOpeningThread.wait();
        if (FLanguageOpening.valid())
            FLanguageOpening.wait();
    }
    // Closes the previous language's packages and opens those of the code in the program
    // folder; a missing or broken package is only not available.
    // Takes the packages that StartOpeningLanguagePackages opened for the same folder and code.
    void OpenLanguagePackages(const QString &programFolder, const QString &languageCode);
    // Opens a language's packages on another thread while the window is made; nothing else
    // touches them until OpenLanguagePackages takes them.
    void StartOpeningLanguagePackages(const QString &programFolder, const QString &languageCode);
    // The member of the open package of that kind extracted into TempFolder (the datasheet
    // code as suffix for datasheets); empty when the package is not open or the member is
    // missing. Raises on write errors and unsafe names.
    QString ExtractArchiveDocument(DocumentKind kind, const QString &member) const;
    void CloseAll();

private:
    struct TFirstActivationPackages
    {
        QString ProgramFolder;
        QString LocalFolder;
        TPicturePackage Pictures;
        TOpInstrPackage OpInstr;
        static std::unique_ptr<TFirstActivationPackages> Opened(const QString &programFolder,
                                                                const QString &localFolder);
        void open();
    };
    std::future<std::unique_ptr<TFirstActivationPackages>> FOpening;
    // The thread that opens them and then loads the picture reader.
    std::future<void> FOpeningThread;
    struct TLanguagePackages
    {
        QString ProgramFolder;
        QString LanguageCode;
        TDatasheetPackage Datasheets;
        TCatalogPackage Catalog;
        static std::unique_ptr<TLanguagePackages> Opened(const QString &programFolder,
                                                         const QString &languageCode);
    };
    std::future<std::unique_ptr<TLanguagePackages>> FLanguageOpening;
};
