#pragma once

#include "core/ProductData.h"
#include "core/ProductListColumns.h"
#include "productinfo/ProductInfoExport.h"

#include <QPalette>
#include <array>
#include <cstdint>
#include <vector>

// The product table of the main window: the selected result rows as one HTML table with a
// header row, markers and a legend under it, and the same content as tab-separated text,
// written into the export buffers. The columns are the multi-export dialog's ticks.

// The legend square of an additional-products group.
struct TGroupLegend
{
    std::uint32_t Color = 0x00FFFFFF; // $00BBGGRR
    QString Description;
};

// What the table reads of the main window besides the rows and the shared export context.
struct TProductTableInput
{
    // Groups 1..8 of the additional products.
    std::array<TGroupLegend, 9> Groups;
    QString OutdatedCaption;     // CheckBoxOutdatedProducts of the settings dialog
    QString ConfigurableCaption; // LabelKonfigurierbar (begins with a blank)
    QString XStrokeCaption;      // LabelXStroke (begins with a blank)
    QString StandardCaption;     // LabelStandard (begins with a blank)
    // How column 2 shows a part number.
    TColumnTextContext Columns;
    // Resolves system colours of the group legends.
    QPalette Palette;
};

// The rows, in list order, become rows 1, 2, ...; a group row keeps its number but writes
// nothing. The panel gives the ident codes, length and quantity every row's links carry.
// With quick data ticked, `quickData` is asked once per written row.
void ExportProductTable(TExportBuffers out, const std::vector<const TProductData *> &selected,
                        const TMultiExportOptions &options, const TProductExportContext &context,
                        const TProductTableInput &input, const TProductInfoPanel &panel,
                        IQuickDataSource *quickData);
