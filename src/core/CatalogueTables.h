#pragma once

#include "platform/HashedStringList.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <span>

// The catalogue tables baked into the program (see CatalogueImages): each is a permanent list
// read in place from the program file, so loading decodes and hashes nothing, and a table's
// pages are read only where its look-ups touch them. Names are compared without case.
struct TArticleNumbers;
namespace CatalogueTables {
// Loads one table whole; raises EResNotFound when the program does not carry it. Every load
// of a table shares one list.
THashedStringList Load(const QString &name);
// Loads several tables; each target receives its table. Raises EResNotFound (after the other
// loads) when one of them is missing.
struct TableTarget
{
    QString name;
    THashedStringList *target;
};
void LoadAll(const QList<TableTarget> &targets);
// Loads every table on another thread, so that the windows' loads find them ready.
void PreloadAll();
// Waits for that load to end (before the program ends).
void WaitForPreload();
// Lets go of the tables' pages that the process holds in memory. The tables stay readable:
// a later read takes its pages from the file cache again. For a calm moment after the start,
// whose row building reads megabytes of tables that are seldom read again.
void ReleaseReadPages();
// Whether the program carries a table of that name.
bool Exists(const QString &name);
// The names of the tables the program carries, in upper case.
QStringList Names();
// The article lines of PARTNO_ in the order of their SORTTYPE_ numbers (ArticleOrder), as
// baked with the tables; empty when the program carries none that fits them.
std::span<const std::uint32_t> ArticleOrder();
// The numbers of every PARTNO_ line (ArticleNumbers), as baked with the tables; empty when
// the program carries none that fit them.
std::span<const TArticleNumbers> ArticleNumbers();
} // namespace CatalogueTables

struct TCatalogueArticleTables;
struct TXLengthInfo;

// The catalogue tables the program looks articles, texts and tree nodes up in: those of the
// start (part numbers, the regional article lists, the program texts) and those of the first
// activation. A few of them are extended or emptied while the program runs (the two-line
// ident codes, the ident-code prefixes, the price users).
class TCatalogueTables
{
public:
    // PARTNO_, the eight ARTICLES_ lists and the program texts.
    void LoadStartTables();
    // The tables of the first activation, once: later calls change nothing. The length
    // limits (UNITID, VALMAX, VALMIN, X_PARTNO, parallel by record) replace xLengthInfos.
    void LoadFirstActivationTables(QList<TXLengthInfo> &xLengthInfos);
    bool FirstActivationTablesLoaded() const { return FFirstActivationTablesLoaded; }

    // The region list of a product range (3..10); the worldwide range (2) has none.
    const THashedStringList *ArticlesOfRange(int range) const;
    // The quick-delivery list of a region index 0..7 (EMEA for any other).
    const THashedStringList &LfpOfRegion(int regionIndex) const;
    // Text `number` of a language's block (FProgramStringsPerLanguage lines each).
    QString ProgramString(int language, int number) const
    {
        return FProgramStrings.Strings(language * FProgramStringsPerLanguage + number);
    }
    // The tables the result list's rows are built from.
    TCatalogueArticleTables ArticleTables() const;

    // Loaded at the start.
    THashedStringList FPartNoTable;
    THashedStringList FArticlesDACH;
    THashedStringList FArticlesEMEA;
    THashedStringList FArticlesGCN;
    THashedStringList FArticlesIN;
    THashedStringList FArticlesNAM;
    THashedStringList FArticlesNAS;
    THashedStringList FArticlesSAM;
    THashedStringList FArticlesSEA;
    THashedStringList FProgramStrings;
    int FProgramStringsPerLanguage = 0;

    // Loaded at the first activation.
    THashedStringList FAccLinkTable;
    THashedStringList FBnnIdTable;
    THashedStringList FTypeTable;
    THashedStringList FPackingUnitTable;
    THashedStringList FSortTypeTable;
    THashedStringList FButtonTable;
    THashedStringList FPictureTable;
    THashedStringList FSymbolTable;
    THashedStringList FXYNoTable;
    THashedStringList FTreeNodesTable;
    THashedStringList FShopNodeIdTable;
    THashedStringList FNodeNamesTable;
    THashedStringList FTreeNode1Table;
    THashedStringList FTreeNode2Table;
    THashedStringList FTreeNode3Table;
    THashedStringList FTreeNode4Table;
    THashedStringList FTreeNode5Table;
    THashedStringList FIdCodeToolTable;
    THashedStringList FRelDataSheetTable;
    THashedStringList FPriceUsers;
    THashedStringList FQuenlotPartNoTable;
    THashedStringList FLfpEMEA;
    THashedStringList FLfpNAM;
    THashedStringList FLfpGCN;
    THashedStringList FLfpDACH;
    THashedStringList FLfpNAS;
    THashedStringList FLfpSEA;
    THashedStringList FLfpIN;
    THashedStringList FLfpSAM;
    THashedStringList FAccGroupArticlesTable;
    THashedStringList FAccGroupIdTable;
    THashedStringList FAccTextTable;
    THashedStringList FTwoLineIdCodeTable;
    THashedStringList FIdCodeStartTable;
    THashedStringList FProductStrings;
    THashedStringList FOutdatedProducts;

private:
    bool FFirstActivationTablesLoaded = false;
};
