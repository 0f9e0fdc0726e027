#pragma once

#include "partslist/forms/ExportImportDialogForm.h"
#include "productinfo/PanelChanges.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// What the first activation and the last relabel gave the export, quick-add and Wemtal
// dialogs, kept for a dialog made later: it starts as it would have been made at the start.
struct TPartsListDialogStart
{
    std::optional<TPanelChanges> ExportTexts;
    std::optional<TPanelChanges> QuickAddTexts;
    std::optional<TPanelChanges> WemtalTexts;
    std::optional<TWemtalImportExport::TTexts> WemtalSteps;

    // The export dialog's columns in their order (caption, id) and its link kinds.
    struct TColumn
    {
        QString Caption;
        int Id = 0;
    };
    std::optional<std::vector<TColumn>> ExportColumns;
    QStringList ExportLinks;

    bool ExportOptionsRestored = false;
    bool QuickAddChoicesRestored = false;
};
