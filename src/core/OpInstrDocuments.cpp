/*
 * Narrows a package's document index to one article and prepares what a window needs to offer and
 * open those documents. The constructor keeps the matching index lines; from them come the
 * language items with their counts and, for one chosen language, the document entries. Listing a
 * language also stores the member names in the same order as the entries. ShowOpInstrDocument
 * takes its index into that stored list, so it acts on the language listed last and finds no
 * document before a first listing.
 */
#include "core/OpInstrDocuments.h"

#include "core/DataPackage.h"
#include "core/DataPackages.h"
#include "core/TextHelpers.h"

#include <QSet>
#include <algorithm>
#include <utility>

namespace {

// As it stands in the program: code, language, name; lines in code order.
const char kDocumentTypeNames[] = "87;de;Zusatzdokument\r\n"
                                  "87;en;Addendum document\r\n"
                                  "87;es;Documentación adicional\r\n"
                                  "87;fr;Document complémentaire\r\n"
                                  "87;it;Documento aggiuntivo\r\n"
                                  "87;ko;추가\r\n"
                                  "87;pt;Documentação adicional\r\n"
                                  "87;ru;Добавление\r\n"
                                  "87;tr;Değişiklik\r\n"
                                  "87;zh-CN;补遗\r\n"
                                  "88;de;Betriebsanleitung\r\n"
                                  "88;en;Operating instructions\r\n"
                                  "88;es;Instrucciones de operación\r\n"
                                  "88;fr;Mode d'emploi\r\n"
                                  "88;it;Istruzioni per l’uso\r\n"
                                  "88;ko;사용 설명서\r\n"
                                  "88;pt;Instruções operacionais\r\n"
                                  "88;ru;Руководство по эксплуатации\r\n"
                                  "88;tr;İşletme talimatları\r\n"
                                  "88;zh-CN;操作说明\r\n"
                                  "89;de;Kurzanleitung\r\n"
                                  "89;en;Brief instruction\r\n"
                                  "89;es;Manual rápido\r\n"
                                  "89;fr;Guide rapide\r\n"
                                  "89;it;Istruzioni brevi\r\n"
                                  "89;ko;퀵가이드\r\n"
                                  "89;ru;Краткое руководство\r\n"
                                  "89;zh-CN;简要说明书\r\n"
                                  "91;de;Montageanleitung\r\n"
                                  "91;en;Assembly instructions\r\n"
                                  "91;es;Instrucciones para el montaje\r\n"
                                  "91;fr;Instructions de montage\r\n"
                                  "91;it;Istruzioni di montaggio\r\n"
                                  "91;pl;Instrukcja montazu\r\n"
                                  "91;pt;Instruções de montagem\r\n"
                                  "91;ru;Инструкция по монтажу\r\n"
                                  "91;sv;Monteringsbeskrivning\r\n"
                                  "91;tr;Montaj talimatları\r\n"
                                  "91;zh-CN;装配说明\r\n"
                                  "93;de;Handbuch\r\n"
                                  "93;en;Manual\r\n"
                                  "93;es;Manual\r\n"
                                  "93;fr;Manuel\r\n"
                                  "93;it;Manuale\r\n"
                                  "93;ko;매뉴얼\r\n"
                                  "93;pt;Manual\r\n"
                                  "93;ru;Руководство\r\n"
                                  "93;zh-CN;手动\r\n"
                                  "99;de;Online-Hilfe\r\n"
                                  "99;en;Online help\r\n"
                                  "99;es;Ayuda online\r\n"
                                  "99;fr;Aide en ligne\r\n"
                                  "99;it;Aiuto online\r\n"
                                  "99;ko;온라인 도움말\r\n"
                                  "99;ru;Онлайновая справка\r\n"
                                  "99;zh-CN;在线帮助\r\n";

// Read in both directions, from code to name and back, so each name must stay unique for its code
// to be found again.
const std::pair<const char *, const char *> kLanguageNames[] = {
    {"de", "Deutsch"},  {"en", "English"},   {"es", "Español"}, {"fr", "Français"},
    {"it", "Italiano"}, {"ko", "한국어"},    {"ru", "Русский"}, {"zh-CN", "中文 (简体)"},
    {"sv", "Svenska"},  {"pt", "Português"}, {"tr", "Türkçe"},
};

} // namespace

namespace OpInstr {

QString DocumentTypeNamesText()
{
    // The literal is decoded as UTF-8 because its names contain accented, Cyrillic and East Asian
    // characters.
    return QString::fromUtf8(kDocumentTypeNames);
}

const std::vector<TDocumentTypeName> &DocumentTypeNames()
{
    // The lambda runs once, on the first call, and the static keeps the records for the rest of
    // the run, so the returned reference stays valid. "87;en;Addendum document" becomes the code
    // "87", the language "en" and the name "Addendum document".
    static const std::vector<TDocumentTypeName> names = [] {
        std::vector<TDocumentTypeName> records;
        for (const QString &line : SplitTextLines(DocumentTypeNamesText())) {
            const QStringList fields = TextHelpers::SplitDelimitedText(line, u';', true);
            if (fields.size() == 3)
                records.push_back({fields[0].trimmed(), fields[1].trimmed(), fields[2].trimmed()});
            else
                records.push_back({});
        }
        return records;
    }();
    return names;
}

QString GetDocumentTypeName(const QString &code, const QString &language)
{
    // Both parts must match exactly, including letter case. "89" with "en" gives "Brief
    // instruction"; "89" with "pt" has no record and gives "89".
    for (const TDocumentTypeName &record : DocumentTypeNames()) {
        if (record.Code == code && record.Language == language)
            return record.Name;
    }
    return code;
}

QString GetDelimitedField(QStringView text, int index, QChar separator)
{
    const QStringList fields = TextHelpers::SplitDelimitedText(text, separator, true);
    // The range is checked on both sides, so a negative index gives empty text too. For "a;b"
    // split at ";", index 1 gives "b" and index 2 gives nothing.
    return index >= 0 && index < fields.size() ? fields[index] : QString();
}

QString LanguageCodeToName(const QString &code)
{
    // The comparison respects letter case: "de" gives "Deutsch", but "DE" matches no entry and
    // ends at the default.
    for (const auto &[c, name] : kLanguageNames) {
        if (code == QLatin1String(c))
            return QString::fromUtf8(name);
    }
    return QStringLiteral("English");
}

QString LanguageNameToCode(const QString &name)
{
    // Undoes the item format of FillOpInstrLanguages: "Deutsch [3]" is cut to "Deutsch" and gives
    // "de". The two must change together.
    const qsizetype bracket = name.indexOf(QLatin1String(" ["));
    if (bracket < 0)
        return {};
    const QString plain = name.left(bracket).trimmed();
    for (const auto &[code, n] : kLanguageNames) {
        if (plain == QString::fromUtf8(n))
            return QString::fromLatin1(code);
    }
    return {};
}

QString LanguageOfLocaleSegment(const QString &localeSegment)
{
    // "cn/zh" gives "zh", a form the language table does not hold; SelectLanguage turns it into
    // "zh-CN". Text shorter than two characters is returned whole.
    return localeSegment.right(2).toLower();
}

} // namespace OpInstr

TOpInstrDocuments::TOpInstrDocuments(const THashedStringList &docIds,
                                     const THashedStringList &files, const QString &partNo)
    : m_partDocIds(TextHelpers::GetKeyedCommaList(docIds, partNo))
{
    // Without ids no index line can belong to the article, so the file list is not read and every
    // later list comes out empty.
    if (m_partDocIds.isEmpty())
        return;
    // The ids are looked up as a string list does: without letter case.
    QSet<QString> ids;
    // The ids are folded once into a set, so each index line costs one lookup instead of a pass
    // over the list.
    for (const QString &id : std::as_const(m_partDocIds))
        ids.insert(id.toCaseFolded());
    for (int i = 1; i < files.Count(); ++i) {
        const QStringList f = TextHelpers::SplitDelimitedText(files.View(i), u';', true);
        if (f.isEmpty() || !ids.contains(f[0].toCaseFolded()))
            continue;
        // A line with too few fields gives empty text for the missing ones instead of an access
        // past the end.
        auto field = [&f](int k) { return k < f.size() ? f[k] : QString(); };
        // The order must follow the declaration of TLine, where the type comes last.
        // "12;a.pdf;en;x;y;88" gives the member "a.pdf", the language "en", Field4 "x", Field5 "y"
        // and the type "88".
        m_lines.push_back({field(1), field(2), field(3), field(4), field(5)});
    }
}

QStringList TOpInstrDocuments::FillOpInstrLanguages() const
{
    QStringList codes;
    for (const TLine &line : m_lines) {
        // Codes that differ only in letter case share one item, which keeps the spelling met
        // first.
        const bool known = std::any_of(codes.cbegin(), codes.cend(), [&](const QString &c) {
            return c.compare(line.Language, Qt::CaseInsensitive) == 0;
        });
        if (!known)
            codes.append(line.Language);
    }
    // Sorting happens while the list still holds codes, so the items follow the codes and not the
    // displayed names.
    std::stable_sort(codes.begin(), codes.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    QStringList items;
    for (const QString &code : std::as_const(codes)) {
        const auto count = std::count_if(m_lines.cbegin(), m_lines.cend(),
                                         [&](const TLine &line) { return line.Language == code; });
        // Three lines in "de" give "Deutsch [3]". LanguageNameToCode relies on the blank and
        // bracket after the name.
        items.append(QStringLiteral("%1 [%2]").arg(OpInstr::LanguageCodeToName(code)).arg(count));
    }
    return items;
}

QStringList TOpInstrDocuments::ListOpInstrDocuments(const QString &languageCode)
{
    QStringList entries;
    // Cleared before anything is added, so member names of an earlier language cannot be picked
    // with an index of the new list.
    m_listFileIds.clear();
    for (const TLine &line : m_lines) {
        if (line.Language != languageCode)
            continue;
        // Entry and member name are added as a pair. Skipping or sorting one without the other
        // would make a selected entry open a different document.
        entries.append(OpInstr::GetDocumentTypeName(line.Type, line.Language) + u'\t' +
                       line.Field5 + u'\t' + line.Field4);
        m_listFileIds.append(line.Member);
    }
    return entries;
}

int TOpInstrDocuments::SelectLanguage(const QStringList &items, const QString &languageCode)
{
    // The table and the index use "zh-CN", while a locale segment yields just two letters.
    const QString code = languageCode == u"zh" ? QStringLiteral("zh-CN") : languageCode;
    // The wanted code is the outer loop, so the own language wins wherever it stands. With
    // "Deutsch [2]" and "English [1]", "fr" is not found and the second pass returns 1.
    for (const QString &wanted : {code, QStringLiteral("en")}) {
        for (int i = 0; i < items.size(); ++i) {
            if (OpInstr::LanguageNameToCode(items[i]) == wanted)
                return i;
        }
    }
    return items.isEmpty() ? -1 : 0;
}

TOpInstrShow ShowOpInstrDocument(const TDataPackages &packages, const TOpInstrDocuments &documents,
                                 int selectedIndex)
{
    // At most one of the three fields is filled on any return; all stay empty when the member name
    // is refused.
    TOpInstrShow show;
    const QStringList &members = documents.FOpInstrListFileIds();
    // Covers no selection (-1), an index beyond the list, and a call made before any language was
    // listed.
    if (selectedIndex < 0 || selectedIndex >= members.size()) {
        show.Message = QString::fromLatin1(OpInstr::kSelectDescriptionMessage);
        return show;
    }
    const QString &member = members[selectedIndex];
    // A name from the index that is no plain file name is neither extracted nor looked for.
    if (SafeExtractFileName(member, QString()).isEmpty())
        return show;
    // A failed extraction does not reach the caller as an exception; it gets the member name in
    // ViewerName and an empty Path.
    try {
        show.Path = packages.ExtractArchiveDocument(TDataPackages::DocumentKind::OpInstr, member);
    } catch (const std::exception &) {
        // Typically the viewer still holds the file of an earlier opening.
        show.ViewerName = member;
    }
    return show;
}
