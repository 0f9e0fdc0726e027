#pragma once

#include "productinfo/PanelChanges.h"

#include <functional>

// The language texts of the parts-list window's download, comparison and copy items, the
// export dialog's boxes and the quick-add dialog, from the program texts and captions the
// language switch has already set. Pure; the windows apply the changes by name.
namespace PartsListTexts {

struct TInput
{
    std::function<QString(int)> Text; // program text n of the current language
    QString TextCopy, TextCompare, TextDatasheet, TextRelDatasheet, SearchKeyDescription;
    bool InternalUser = false;
    // Captions (or, where named so, hints) of the main window's controls.
    QString Photo, LineDrawing, Symbol;                // CB_Photo, CB_LineDrawing, CB_Symbol
    QString Cad, CadCompare, SpareParts, CompareMulti; // BtnCAD, BtnCADCompare, ...
    QString LinkSearch;
    QString LinkAccessories, LinkCad, LinkSpareParts, LinkDatasheet, LinkCompareMulti;
    QString PartNoTitle, TypeTitle; // result-list columns 2 and 1
    QString QuantityHint;           // hint of EditNo
};

TPanelChanges PartsListWindow(const TInput &in);
TPanelChanges ExportDialog(const TInput &in);
// The instruction dialog of the exchange with the data-exchange application's basket.
TPanelChanges WemtalDialog(const TInput &in);
TPanelChanges QuickAddDialog(const TInput &in);
// The example labels of the additional-search-key dialog, after the quick-add dialog's.
TPanelChanges SearchKeyDialog(const TInput &in);

} // namespace PartsListTexts
