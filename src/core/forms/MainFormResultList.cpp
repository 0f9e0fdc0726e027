// The result list's rows: building them, the selection the other windows read, and the top
// panel's height.
#include "core/AccessoryGroups.h"
#include "core/CatalogueTables.h"
#include "core/LanguageChoice.h"
#include "core/ProductListColumns.h"
#include "core/ProductListModel.h"
#include "core/ProductRowBuilder.h"
#include "core/ProgramGlobals.h"
#include "core/StartValues.h"
#include "core/forms/FirstActivation.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/ResultFilters.h"
#include "core/forms/ResultListHandlers.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "platform/IniFile.h"
#include "platform/TColor.h"
#include "platform/forms/ReadableFill.h"
#include "platform/forms/StartWaitCursor.h"
#include "productinfo/CustomerData.h"
#include "productinfo/CustomerFiles.h"
#include "productinfo/CustomerRowSources.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/CustomerFilesPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSplitter>
#include <QToolBar>
#include <algorithm>

namespace {

// The customer data files' part of the rows, read from the customer folder; the window
// shows the phased-out products' legend and, once the rows stand, what the files gave.
class TMainFormRowSources : public TCustomerRowSources
{
public:
    TMainFormRowSources(TMainForm &form)
        : TCustomerRowSources(form.CustomerFiles().CustomerRowInput(), *form.FCustomerData),
          m_form(form)
    {
    }
    void ShowOutdatedLegend() override
    {
        QLabel *legend = m_form.LabelOutdatedProductLegend;
        QLabel *square = m_form.LabelOutdatedProductLegendSmall;
        const QString caption =
            (Settings ? Settings->CheckBoxOutdatedProducts->text() : QString()) + u' ';
        legend->setText(caption);
        legend->setAccessibleName(caption.trimmed());
        setLegendHeight(legend, square, kLegendHeight);
        setBackground(legend, ColorFromTColor(0x00F3EBFF));
        setBackground(square, ColorFromTColor(0x001900D0));
    }

    // Legends of height 0 take no room.
    static void setLegendHeight(QLabel *legend, QLabel *square, int height)
    {
        legend->setFixedHeight(height);
        square->setFixedHeight(height);
        legend->parentWidget()->setVisible(height > 0);
    }

private:
    static constexpr int kLegendHeight = 22;

    static void setBackground(QLabel *label, const QColor &colour)
    {
        SetReadableFill(label, colour);
    }

    TMainForm &m_form;
};

} // namespace

TRowBuildOptions TMainForm::RowBuildOptions() const
{
    TRowBuildOptions options;
    options.Range = TProductRangeKind::None;
    if (Settings) {
        if (Settings->RBLimited->isChecked()) {
            options.Range = TProductRangeKind::Limited;
        } else if (Settings->WW->isChecked()) {
            options.Range = TProductRangeKind::Worldwide;
        } else {
            for (int range = 3; range <= 10; ++range) {
                if (Settings->ProductRangeButton(range)->isChecked()) {
                    options.Range = TProductRangeKind::Region;
                    options.RegionArticles = FTables->ArticlesOfRange(range);
                }
            }
        }
        options.WithOutdatedProducts = Settings->CheckBoxOutdatedProducts->isChecked();
    }
    options.QuickDelivery = &FTables->LfpOfRegion(Language().FRegionIndex);
    options.LanguageBlock = Language().FProductTextBlock;
    options.PackSizeLabel = Language().GetProgramString(276);
    options.SearchKeyPanelShown = !PanelAddSearchKey->isHidden();
    options.ShowFastType = FCustomerData->FShowFastType;
    options.SearchKeys = &FCustomerData->SearchKeys();
    options.SearchKeyIndex = &FCustomerData->SearchKeyIndex();
    return options;
}

void TMainForm::MakeRowsAhead()
{
    if (!FirstActivation().FFirstActivationPending)
        return;
    // A customer's part-number list sets the range at the activation.
    if (!CustomerFiles::FindFile(CustomerFolder, QStringLiteral("PartNumbers.txt")).isEmpty())
        return;
    // The article tables are the first activation's; loading them is the same at any time.
    FTables->LoadFirstActivationTables(FCustomerData->FXLengthInfos);
    const TRowBuildOptions options = RowBuildOptions();
    if (options.Range == TProductRangeKind::Limited || options.Range == TProductRangeKind::None)
        return;
    if (!FRowsAhead)
        FRowsAhead = std::make_shared<TArticleRowsAhead>();
    // Placed ahead as the list's root rows: its store is only read for its address.
    FRowsAhead->Start(FTables->ArticleTables(), options,
                      FProductListModel ? &FProductListModel->Rows() : nullptr);
}

void TMainForm::LoadProductFiltersAndAdditionalProducts()
{
    const TStartWaitCursor wait;
    const TCatalogueArticleTables tables = FTables->ArticleTables();

    // A customer's PartNumbers.txt limits the list to the part numbers it names.
    THashedStringList visiblePartNumbers;
    const QString partNumbersFile =
        CustomerFiles::FindFile(CustomerFolder, QStringLiteral("PartNumbers.txt"));
    if (Settings && !partNumbersFile.isEmpty()) {
        Settings->RBLimited->show();
        Settings->RBLimited->setChecked(true);
        const TMemIniFile partNumbers(partNumbersFile);
        if (!partNumbers.LoadError().isEmpty())
            CustomerFiles().FCustomerFileProblems.append(partNumbers.LoadError());
        visiblePartNumbers =
            THashedStringList(partNumbers.ReadSectionValues(QStringLiteral("VisiblePartNumbers")));
    }
    TRowBuildOptions options = RowBuildOptions();
    if (options.Range == TProductRangeKind::Limited)
        options.VisiblePartNumbers = &visiblePartNumbers;

    TMainFormRowSources sources(*this);
    TMainFormRowSources::setLegendHeight(LabelOutdatedProductLegend,
                                         LabelOutdatedProductLegendSmall, 0);
    TProductRowBuilder builder(tables, options, sources);
    // The rows made ahead serve the first build only.
    TProductRowBuilder::TArticlesAheadPtr ahead = FRowsAhead ? FRowsAhead->Take() : nullptr;
    FProductListModel->BeginRebuild();
    builder.Build(FProductListModel->Rows(), std::move(ahead));
    FProductListModel->EndRebuild();
    CustomerFiles().ApplyCustomerRowSources(sources);

    Language().FSalesOrgByCountry =
        BuildSalesOrgByCountry(FTables->FProgramStrings, LanguageChoice::kLanguageCount);
    CustomerFiles().ShowCustomerFileProblems();
}

void TMainForm::AdjustTopPanelHeight()
{
    MainLayout().UpdateTopPanelMinHeight();
    const int id1 = EditID1->sizeHint().height();
    const int id2 = EditID2->sizeHint().height();
    const bool twoLines = !EditID2->isHidden();
    PanelInput->setFixedHeight(twoLines ? id1 + id2 + 2 : id1 + 2);
    // The detail panel makes room for the second line the first time it shows, and gives
    // the room back once when it is hidden again.
    const bool grow = twoLines && !MainLayout().FTopPanelExpanded;
    const bool shrink = !twoLines && FEditID2Shown && MainLayout().FTopPanelExpanded;
    if (grow || shrink) {
        QList<int> sizes = SplitterTop->sizes();
        const int delta = grow ? id2 : -id2;
        // Before the splitter is laid out there is no room to move; it waits for the next call.
        if (sizes.size() >= 2 && sizes[0] + delta > 0 && sizes[1] - delta > 0) {
            sizes[0] += delta;
            sizes[1] -= delta;
            SplitterTop->setSizes(sizes);
            MainLayout().FTopPanelExpanded = grow;
        }
    }
    FEditID2Shown = twoLines;
    Filters().LayoutFilterButtons();
    MainLayout().LayoutDetailPanel();
}

void TMainForm::ProductListClick()
{
    FResultList->ProductListClick();
}
