#pragma once

#include "productinfo/PanelChanges.h"

#include <QList>
#include <QPair>
#include <QString>

// The captions of the detail panel's copy menus, which show just before a menu opens
// which text each item will copy, and the result list's pop-up items that mirror the tool
// bar. Pure functions of the shown texts; the window applies the changes by name.
namespace CopyMenus {

// The shown article as the copy menus read it.
struct TShownTexts
{
    QString Copy;        // the language's copy word
    QString PartNo;      // LabelPartNo
    QString TypeCode;    // LabelTypeCode
    QString Description; // LabelDESCRIPTION
    QString EditID1;
    QString EditID2;
    bool EditID2Visible = false;
    bool QuenlotVisible = false; // the app-portal button replaces the type text
    QString QuenlotCaption;
};

// T: EditID1 when it is longer than the type code, else the type code; both ID fields when
// the second shows; the app-portal caption while that button shows.
QString ShownTypeText(const TShownTexts &s);
// " " + EditID2 while it shows, else empty.
QString EditID2IfVisible(const TShownTexts &s, const QString &separator = QStringLiteral(" "));

TPanelChanges DescriptionMenu(const TShownTexts &s);
TPanelChanges TypeCodeMenu(const TShownTexts &s);
TPanelChanges PartNoMenu(const TShownTexts &s);
// Column k (1 to 9) of the additional information, given its label's caption. Column 4
// changes nothing while it shows alternatives.
TPanelChanges AddInfoMenu(const QString &copy, int k, const QString &label,
                          bool info4ShowsAlternatives);
// One item per quick-data-sheet row (name, value), five at most, and the all-rows item
// when there is more than one row.
TPanelChanges QuickDataSheetMenu(const QString &copy, const QList<QPair<QString, QString>> &rows);
// The picture-link items (drawing, photo, symbol) are hidden for an additional-products
// row (button code "A").
TPanelChanges PictureLinkMenus(const QString &focusedButtonCode);

// The tools menu: both in-house tools are offered the type code's part before its first
// "-".
TPanelChanges ToolsMenu(const QString &typeCode, const QString &secondToolName);

// The result list's pop-up, mirroring the tool bar's state.
struct TDetailsMenuState
{
    int SelectedRows = 0;
    bool Add2SorvaneEnabled = false;
    bool Add2BasketEnabled = false;
    bool DealerImageVisible = false;
    bool CopyAllEnabled = false;
    bool DocumentationEnabled = false;
    bool CadEnabled = false;
    bool DataSheetEnabled = false;
    bool UserManualEnabled = false;
    bool SparePartsEnabled = false;
    bool AccessoriesEnabled = false;
    bool ToolBarMainVisible = false;
    bool CadMultiItemVisible = false;
};
TPanelChanges DetailsMenu(const TDetailsMenuState &s);

// The shop's comparison page of the shown article and up to four alternatives (fields 1,
// 3, 5 and 7 of the alternatives text at ";"), the part numbers percent-encoded.
QString AlternativesCompareLink(const QString &webBase, const QString &localeSegment,
                                const QString &partNo, const QString &alternatives,
                                const QString &analyticsParam);

} // namespace CopyMenus
