/*
 * Follows operating instructions from the text files of a package to a shown PDF. One list maps an
 * article to document ids, a second gives the files of each id with language, edition, title and
 * type. TOpInstrDocuments joins the two into language items and then into the rows of one
 * language. Order matters: ListOpInstrDocuments sets the file ids, and the row number given to
 * ShowOpInstrDocument counts in that latest listing. The first tests cover the text splitting and
 * name tables underneath.
 */
#include "core/OpInstrDocuments.h"

#include "PackageFixtures.h"
#include "core/DataPackages.h"
#include "core/TextHelpers.h"

#include <gtest/gtest.h>

using namespace OpInstr;

namespace {

TEST(OpInstrTextTest, DelimitedFieldsAreSplitAsTheStringListDoes)
{
    struct Case
    {
        const char *text;
        // Also picks the delimiter in the loop below: true splits at ; alone, false at , and at
        // blanks.
        bool strict;
        QStringList values;
    };
    const Case cases[] = {
        {"a;b;c", true, {"a", "b", "c"}},
        {"a; b ;", true, {"a", " b ", ""}}, // blanks belong to the values, a trailing ; adds one
        {";a;;b", true, {"", "a", "", "b"}},
        {"\"x;y\";z", true, {"x;y", "z"}}, // quotes group
        {"\"say \"\"hi\"\"\";z", true, {"say \"hi\"", "z"}},
        {"\"open;end", true, {"open;end"}}, // an unclosed quote runs to the end
        {"a\"b;c", true, {"a\"b", "c"}},    // a quote inside a value is a character
        {"", true, {}},
        // Comma text: blanks separate as well and are skipped.
        {"12, 13", false, {"12", "13"}},
        {" 12 13 ,14", false, {"12", "13", "14"}},
        {"\"a b\",c", false, {"a b", "c"}},
        {"a,", false, {"a", ""}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextHelpers::SplitDelimitedText(QString::fromUtf8(c.text), c.strict ? u';' : u',',
                                                  c.strict),
                  c.values)
            << c.text;

    // Fields count from 0. This text has the indexes 0 to 2, so 5 and -1 give an empty string
    // instead of failing.
    EXPECT_EQ(GetDelimitedField(u"1;OI_1.pdf;de", 1, u';'), u"OI_1.pdf");
    EXPECT_EQ(GetDelimitedField(u"1;OI_1.pdf;de", 5, u';'), QString());
    EXPECT_EQ(GetDelimitedField(u"1;OI_1.pdf;de", -1, u';'), QString());
}

TEST(OpInstrTextTest, KeyedListsTakeTheFirstLineOfExactlyThatKey)
{
    const THashedStringList lines(
        QStringList{"100001;9,8", "10000;1, 2 ,\"3 4\"", "10000;5", "ab;7"});
    EXPECT_EQ(TextHelpers::GetKeyedCommaList(lines, "10000"), (QStringList{"1", "2", "3 4"}));
    EXPECT_EQ(TextHelpers::GetKeyedCommaList(lines, "1000"), QStringList());
    EXPECT_EQ(TextHelpers::GetKeyedCommaList(lines, "AB"), QStringList()); // letter case counts
}

TEST(OpInstrTextTest, TypeAndLanguageNames)
{
    const auto &records = DocumentTypeNames();
    // Stops the test on a wrong count; the text form must then show one line break for each of the
    // 56 records.
    ASSERT_EQ(records.size(), 56u);
    for (const TDocumentTypeName &r : records)
        EXPECT_FALSE(r.Code.isEmpty() || r.Language.isEmpty() || r.Name.isEmpty());
    EXPECT_EQ(DocumentTypeNamesText().count(QStringLiteral("\r\n")), 56);

    struct Case
    {
        const char *code;
        const char *language;
        const char *name;
    };
    const Case types[] = {
        {"88", "it", "Istruzioni per l’uso"},
        {"91", "pl", "Instrukcja montazu"},
        {"99", "zh-CN", "在线帮助"},
        {"89", "pt", "89"}, // no Portuguese name: the code
        {"77", "en", "77"}, // a code the table does not know
        {"88", "EN", "88"}, // exact language only
    };
    for (const Case &c : types)
        EXPECT_EQ(GetDocumentTypeName(c.code, c.language), QString::fromUtf8(c.name))
            << c.code << " " << c.language;

    EXPECT_EQ(LanguageCodeToName("zh-CN"), QString::fromUtf8("中文 (简体)"));
    // The type table has a Polish name, the language names do not: pl falls back to English, and
    // "Polski" leads to no code.
    EXPECT_EQ(LanguageCodeToName("pl"), u"English");
    // The name is whatever stands before " [", with outer blanks removed, so a list item with its
    // count can be passed as it is.
    EXPECT_EQ(LanguageNameToCode(QString::fromUtf8("Türkçe [3]")), u"tr");
    EXPECT_EQ(LanguageNameToCode(QString::fromUtf8(" Deutsch  [1]")), u"de");
    EXPECT_EQ(LanguageNameToCode("Deutsch"), QString()); // no " ["
    EXPECT_EQ(LanguageNameToCode("Polski [1]"), QString());
    EXPECT_EQ(LanguageOfLocaleSegment("us/EN"), u"en");
}

// The index of a package; the article 4711 has the documents 10 to 12.
THashedStringList docIds()
{
    // The blank before 12 must not end up in the id. Document 13 belongs to the other article, so
    // its French file may not appear for 4711.
    return THashedStringList(QStringList{"4711;10,11, 12", "815;13"});
}

// Takes the list by value, so putting the column header in front leaves the shared kArticleFiles
// unchanged.
THashedStringList files(QStringList lines)
{
    lines.prepend("DOCID;FILE;LANGUAGE;EDITION;TITLE;TYPE");
    return THashedStringList(lines);
}

// For 4711 this makes two German, two English, one Polish and one Portuguese file. The lines are
// not sorted by id, which lets file order be told from id order, and type 77 has no name in the
// table.
const QStringList kArticleFiles = {
    "10;A_de.pdf;de;E1;Titel;88", "11;B_de.pdf;de;E2;Kurz;89",   "10;A_en.pdf;en;E1;Title;88",
    "12;C_pl.pdf;pl;E3;Tytul;91", "13;other.pdf;fr;E4;Autre;88", "11;B_pt.pdf;pt;E2;Breve;89",
    "12;C_x.pdf;en;E3;Extra;77",
};

TEST(OpInstrDocumentsTest, LanguagesAreCountedAndTheProgramLanguageChosen)
{
    TOpInstrDocuments docs(docIds(), files(kArticleFiles), "4711");
    EXPECT_EQ(docs.FOpInstrPartDocIds(), (QStringList{"10", "11", "12"}));
    const QStringList items = docs.FillOpInstrLanguages();
    // Text order of the codes; "pl" has no name of its own and shows as English.
    EXPECT_EQ(items, (QStringList{"Deutsch [2]", "English [2]", "English [1]",
                                  QString::fromUtf8("Português [1]")}));

    struct Case
    {
        const char *program;
        // Position in the list of items, or -1 when there is nothing to select.
        int selected;
    };
    // Both position 1 and 2 read as English; the first of them is taken. French and Chinese have
    // no item in this list and fall back to it as well.
    const Case choices[] = {{"en", 1}, {"de", 0}, {"pt", 3}, {"fr", 1}, {"zh", 1}};
    for (const Case &c : choices)
        EXPECT_EQ(TOpInstrDocuments::SelectLanguage(items, c.program), c.selected) << c.program;

    // Without English documents the first item is taken; without any, none.
    EXPECT_EQ(TOpInstrDocuments::SelectLanguage({"Deutsch [1]", "Italiano [2]"}, "fr"), 0);
    EXPECT_EQ(TOpInstrDocuments::SelectLanguage({}, "en"), -1);
    // The program language is plain zh while the documents carry zh-CN, yet the Chinese item is
    // preferred to the English one.
    EXPECT_EQ(TOpInstrDocuments::SelectLanguage(
                  {QString::fromUtf8("中文 (简体) [1]"), "English [1]"}, "zh"),
              0);
}

TEST(OpInstrDocumentsTest, TheListShowsOneLanguagesDocumentsInFileOrder)
{
    TOpInstrDocuments docs(docIds(), files(kArticleFiles), "4711");
    // A row joins type name, title and edition with tabs: type 88 in en becomes "Operating
    // instructions", while the unknown 77 shows as its code.
    EXPECT_EQ(docs.ListOpInstrDocuments("en"),
              (QStringList{"Operating instructions\tTitle\tE1", "77\tExtra\tE3"}));
    // Runs parallel to the rows: entry 0 is the file of row 0. Both must keep the same order, or a
    // selected row would open another document.
    EXPECT_EQ(docs.FOpInstrListFileIds(), (QStringList{"A_en.pdf", "C_x.pdf"}));
    EXPECT_EQ(docs.ListOpInstrDocuments("pt"), QStringList{"89\tBreve\tE2"});
    // Choosing the item of the "pl" documents ("English [1]") lists the English ones.
    EXPECT_EQ(docs.ListOpInstrDocuments(LanguageNameToCode("English [1]")).size(), 2);
    // A text typed into the box without " [" lists nothing.
    EXPECT_TRUE(docs.ListOpInstrDocuments(LanguageNameToCode("English")).isEmpty());
    // An empty listing clears the ids of the one before, so no row number can still reach an
    // English file.
    EXPECT_TRUE(docs.FOpInstrListFileIds().isEmpty());
}

TEST(OpInstrDocumentsTest, ArticlesWithoutDocumentsOrWithoutIndexLines)
{
    // The answer depends on the ids of the article alone: 999 has no line in the index.
    EXPECT_FALSE(TOpInstrDocuments(docIds(), files(kArticleFiles), "999").HasDocuments());
    // Document 55 is named for the article but has no file line, so there are documents and still
    // no language to offer.
    TOpInstrDocuments unlisted(THashedStringList(QStringList{"4711;55"}), files(kArticleFiles),
                               "4711");
    EXPECT_TRUE(unlisted.HasDocuments());
    EXPECT_TRUE(unlisted.FillOpInstrLanguages().isEmpty());
}

TEST(OpInstrDocumentsTest, ShowPdfExtractsPlainMembersOnly)
{
    PackageFolder folder;
    const QByteArray pdf = "%PDF-1.4 sample";
    const QString package =
        folder.write("OperatingInstructions.CAT",
                     {{"Version.txt", "2026-05-15\r\n"},
                      {"OPINSTRDOCIDS.TXT", "4711;10,11\r\n"},
                      {"OPINSTRFILES.TXT", "DOCID;FILE;LANGUAGE;EDITION;TITLE;TYPE\r\n"
                                           "10;A_en.pdf;en;E1;Title;88\r\n"
                                           "11;../escape.pdf;en;E1;Bad;88\r\n"},
                      {"A_en.pdf", pdf},
                      {"../escape.pdf", "must not be written"}});
    TDataPackages packages;
    ASSERT_TRUE(packages.OpInstr.open(package));
    // Has to be set before anything is shown, because the extracted PDF is written there.
    packages.TempFolder = folder.subFolder("tmp");
    TOpInstrDocuments docs(packages.OpInstr.FOpInstrDocIds(), packages.OpInstr.FOpInstrFiles(),
                           "4711");
    // Needed before the calls below, since it fills the file ids they index. The row with the path
    // in its name is listed too; it is turned down only when shown.
    ASSERT_EQ(docs.ListOpInstrDocuments("en").size(), 2);

    // No selected row leads to a message for the user and not to a file.
    EXPECT_EQ(ShowOpInstrDocument(packages, docs, -1).Message,
              QLatin1String(kSelectDescriptionMessage));
    const TOpInstrShow shown = ShowOpInstrDocument(packages, docs, 0);
    EXPECT_TRUE(shown.Message.isEmpty());
    QFile file(shown.Path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(shown.Path);
    EXPECT_EQ(file.readAll(), pdf);
    // The PDF lies directly in the temporary folder. Both sides are made absolute so that only the
    // place is compared.
    EXPECT_EQ(QFileInfo(shown.Path).absolutePath(),
              QFileInfo(packages.TempFolder).absoluteFilePath());

    // A traversal name shows nothing, looks for no viewer and writes nothing anywhere.
    const TOpInstrShow refused = ShowOpInstrDocument(packages, docs, 1);
    EXPECT_TRUE(refused.Path.isEmpty() && refused.ViewerName.isEmpty() &&
                refused.Message.isEmpty());
    EXPECT_EQ(filesIn(packages.TempFolder), QStringList{"A_en.pdf"});
    // Seen from tmp, ../escape.pdf would be this path in the package folder, one level above the
    // listing just checked.
    EXPECT_FALSE(QFile::exists(folder.path("escape.pdf")));
}

} // namespace
