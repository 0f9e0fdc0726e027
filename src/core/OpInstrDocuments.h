#pragma once

#include "platform/HashedStringList.h"

#include <QString>
#include <QStringList>
#include <vector>

struct TDataPackages;

// The operating-instructions window's decisions: which documents the package holds for the
// shown article, in which languages, how they are named, and which one is opened.
namespace OpInstr {

struct TDocumentTypeName
{
    QString Code;
    QString Language;
    QString Name;
};

// The built-in table of the document-type names: 56 lines of code ";" language ";" name,
// each ended by CR LF.
QString DocumentTypeNamesText();
// The table read once: one record per line, trimmed; a line without exactly three fields
// leaves its record empty.
const std::vector<TDocumentTypeName> &DocumentTypeNames();
// The name of the first record with exactly this code and language; the code itself when
// there is none.
QString GetDocumentTypeName(const QString &code, const QString &language);

// Field `index` (from 0) of the text split strictly at the separator (double quotes group);
// empty when there is no such field.
QString GetDelimitedField(QStringView text, int index, QChar separator);

// The names of the eleven document languages; any other code gives "English".
QString LanguageCodeToName(const QString &code);
// The code of the name before the first " [" (trimmed); empty when the text has no " [" or
// the name is not one of the eleven.
QString LanguageNameToCode(const QString &name);

// The program language's code as the window selects it: the last two characters of the
// locale segment ("us/en"), lower case.
QString LanguageOfLocaleSegment(const QString &localeSegment);

inline const char *const kNoLocalPdfQuestion = "No local PDF found. Try online?";
inline const char *const kSelectDescriptionMessage = "Please select a description from the list.";

} // namespace OpInstr

// The documents of one article: the package's document index (its first line a header)
// filtered by the article's document ids (from the package's id list). Lives while the
// window shows that article's documents.
class TOpInstrDocuments
{
public:
    // docIds: OPINSTRDOCIDS.TXT, files: OPINSTRFILES.TXT of the package.
    TOpInstrDocuments(const THashedStringList &docIds, const THashedStringList &files,
                      const QString &partNo);

    // The article's document ids; none means the window offers the online manual instead.
    const QStringList &FOpInstrPartDocIds() const { return m_partDocIds; }
    bool HasDocuments() const { return !m_partDocIds.isEmpty(); }

    // The language box's items: "<language name> [<count>]", languages in text order
    // without letter case, each counted by its exact code.
    QStringList FillOpInstrLanguages() const;
    // The list entries of the documents in exactly that language, in file order: type name,
    // TAB, field 5, TAB, field 4. Keeps their member names for ShowPdfMember.
    QStringList ListOpInstrDocuments(const QString &languageCode);
    const QStringList &FOpInstrListFileIds() const { return m_listFileIds; }

    // The item to select for the program language ("zh" counts as "zh-CN"): its own, else
    // English, else the first; -1 without items.
    static int SelectLanguage(const QStringList &items, const QString &languageCode);

private:
    struct TLine
    {
        QString Member;   // field 2
        QString Language; // field 3
        QString Field4;
        QString Field5;
        QString Type; // field 6
    };
    QStringList m_partDocIds;
    std::vector<TLine> m_lines; // the index lines of the article's ids
    QStringList m_listFileIds;
};

// What "Show PDF" does for the selected entry (-1: none).
struct TOpInstrShow
{
    QString Message;    // shown instead, when not empty
    QString Path;       // the extracted file to open
    QString ViewerName; // when the extraction failed: a viewer window of this name + ".pdf" is
                        // brought to the front instead
};

// Extracts the selected document into the packages' private temporary folder. A member
// name that is not a plain file name extracts nothing and shows nothing.
TOpInstrShow ShowOpInstrDocument(const TDataPackages &packages, const TOpInstrDocuments &documents,
                                 int selectedIndex);
