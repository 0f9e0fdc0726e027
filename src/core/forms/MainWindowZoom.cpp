// The zoom of the main window: the slider's position sets the fonts and row heights of the
// product tree, the result list, the quick datasheet and the input fields, the filter row
// and the zoomed columns' widths; and the upper panel's least height that follows it.
#include "core/ProductListColumns.h"
#include "core/SettingsCatalogue.h"
#include "core/SettingsStore.h"
#include "core/WindowZoom.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainFormSettings.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/ProductListDelegate.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/ResultFilters.h"
#include "core/forms/SearchHistoryMenu.h"
#include "core/forms/UnitPopupMenu.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/DesignScale.h"
#include "productinfo/CustomerData.h"
#include "productinfo/forms/CustomerFilesPanel.h"
#include "productinfo/forms/QuickDatasheetPanel.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QSlider>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <algorithm>

namespace {

// The slider's position before it exists.
constexpr int kDefaultZoom = 12;

// Room beside a header caption: the section's margins and its sort mark.
constexpr int kCaptionPadding = 12;

void setPointSize(QWidget *w, int size)
{
    if (!w)
        return;
    QFont f = w->font();
    f.setPointSize(size);
    w->setFont(f);
}

// A field's height that its text fits in: the zoom's height, or more where the font needs it.
int fieldHeight(const QLineEdit *field, int zoomHeight)
{
    return std::max(zoomHeight, field->sizeHint().height());
}

} // namespace

int TWindowLayout::ZoomPosition() const
{
    const auto *zoom = m_form.findChild<QSlider *>(QStringLiteral("TrackBarZoom"));
    return zoom ? zoom->value() : kDefaultZoom;
}

int TWindowLayout::StartZoom() const
{
    const SettingsStore *values = m_form.Persistence().FSettingsValues.get();
    const SettingsCatalogue::Entry *entry = SettingsCatalogue::Find(u"ZoomFactor");
    const QVariant stored = values && entry ? values->Read(*entry) : QVariant();
    // As the slider takes it.
    return stored.isValid() ? std::clamp(stored.toInt(), WindowZoom::kMinimum, WindowZoom::kMaximum)
                            : WindowZoom::kDefault;
}

void TWindowLayout::MakeInStartZoomFonts()
{
    const WindowZoom::TZoomSizes sizes = WindowZoom::SizesFor(StartZoom());
    // Set as the zoom sets them, so that its own setting changes nothing.
    setPointSize(m_form.ProductTree, sizes.TreeFontSize);
    for (QToolButton *b : m_form.BtnFilterProductList)
        setPointSize(b, sizes.ListFontSize);
    setPointSize(m_form.BtnFilterCoreRange, sizes.ListFontSize);
}

int TWindowLayout::GetFontHeight(const QFont &font)
{
    return WindowZoom::RowHeight(QFontMetrics(font).height());
}

void TWindowLayout::TrackBarZoomChange()
{
    using namespace ProductListColumns;
    const int z = TrackBarZoom->value();
    const WindowZoom::TZoomSizes sizes = WindowZoom::SizesFor(z);
    // The list's rows are laid out once, for the scroll of step 12, not at every change.
    m_form.ProductList->BeginGeometryBatch();
    auto batch = qScopeGuard([this] { m_form.ProductList->EndGeometryBatch(); });

    // 1.-2. The tree's rows follow its font; the list's rows and header take the tree's
    // row height.
    setPointSize(m_form.ProductTree, sizes.TreeFontSize);
    const int h = GetFontHeight(m_form.ProductTree->font());
    setPointSize(m_form.ProductList, sizes.ListFontSize);
    m_form.FProductListDelegate->RowHeight = h;
    QHeaderView *header = m_form.ProductList->header();
    setPointSize(header, sizes.ListFontSize);
    header->setFixedHeight(std::max(h, QFontMetrics(header->font()).height() + 4));
    // The view measures its rows anew.
    emit m_form.FProductListDelegate->sizeHintChanged(QModelIndex());

    // 3. The quick datasheet's height.
    m_form.QuickDatasheetPanel().PrepareQuickDatasheetHeight();

    // 4. The zoom label.
    LabelZoom->setText(sizes.ZoomText);

    // 5. The tree filter; its shop button keeps to the tree's top right by itself.
    if (m_form.Filters().EditTreeSearch) {
        setPointSize(m_form.Filters().EditTreeSearch, sizes.ListFontSize);
        m_form.Filters().EditTreeSearch->setFixedHeight(
            fieldHeight(m_form.Filters().EditTreeSearch, h));
    }

    // 6. The ID fields.
    for (QLineEdit *field : {m_form.EditID1, m_form.EditID2}) {
        setPointSize(field, sizes.EditIDFontSize);
        field->setFixedHeight(fieldHeight(field, WindowZoom::EditIDHeight(h)));
    }

    // Pop-up lists and the drop-down beside the ID fields read in the fonts of what they
    // belong to, not in a small fixed one.
    if (m_form.FSearchHistory && m_form.History().PopupMenuHistory)
        m_form.History().PopupMenuHistory->setFont(m_form.ProductList->font());
    if (m_form.FCustomerFiles && m_form.CustomerFiles().CustNoCB) {
        m_form.CustomerFiles().CustNoCB->setFont(m_form.EditID1->font());
        m_form.CustomerFiles().CustNoCB->view()->setFont(m_form.EditID1->font());
    }

    // 7. The font sizes of the lists.
    if (m_form.Tree().LabelHeadline)
        setPointSize(m_form.Tree().LabelHeadline, sizes.ListFontSize);
    setPointSize(m_form.ListBoxMultiSelect, sizes.ListFontSize);

    // 8.-9. The filter row over the list: its panels, their switches and text boxes centred
    // in it, and the filter buttons.
    m_form.PanelFilterButtons->setFixedHeight(h);
    const auto centre = [h](QWidget *panel, std::initializer_list<QWidget *> items) {
        if (!panel)
            return;
        panel->resize(panel->width(), h);
        for (QWidget *item : items) {
            if (item)
                item->move(item->x(), WindowZoom::CentredTop(h, item->height()));
        }
    };
    centre(m_form.Filters().PanelFilterType,
           {m_form.Filters().ImageFilterTypeOFF, m_form.Filters().ImageFilterTypeON,
            m_form.Filters().EditFilterByType});
    centre(m_form.Filters().PanelFilterDesignation,
           {m_form.Filters().ImageFilterDesignationOFF, m_form.Filters().ImageFilterDesignationON,
            m_form.Filters().EditFilterByDesignation});
    for (size_t k = 1; k <= 9; ++k) {
        if (m_form.FCustomerData->FInfoColumns[k].Shown && m_form.Filters().PanelFilterAddInfo[k] &&
            !m_form.Filters().PanelFilterAddInfo[k]->isHidden())
            centre(m_form.Filters().PanelFilterAddInfo[k],
                   {m_form.Filters().FilterAddInfoOFF[k], m_form.Filters().FilterAddInfoON[k],
                    m_form.Filters().EditFilterAddInfo[k]});
    }
    for (QToolButton *b : m_form.BtnFilterProductList) {
        if (b)
            setPointSize(b, sizes.ListFontSize);
    }
    setPointSize(m_form.BtnFilterCoreRange, sizes.ListFontSize);

    // 10.-11. The zoomed columns grow with the zoom; the picture column is a row high.
    const int d = WindowZoom::ColumnWidthChange(FPreviousZoom, z);
    if (d != 0) {
        // The change is in design units; what a column could not shrink below the header's
        // least width is kept on the header, for the way back.
        const int change = DesignScale::Px(d);
        QVariantList owed = header->property("zoomOwed").toList();
        owed.resize(kColumnCount);
        // A column keeps room for its caption, so that it stays readable at a low zoom.
        const QFontMetrics captionMetrics(header->font());
        const auto least = [header, &captionMetrics](int column) {
            const QString caption =
                header->model() ? header->model()->headerData(column, Qt::Horizontal).toString()
                                : QString();
            return std::max(header->minimumSectionSize(),
                            captionMetrics.horizontalAdvance(caption) + kCaptionPadding);
        };
        const auto grow = [header, change, &owed, &least](int column) {
            int left = owed[column].toInt();
            header->resizeSection(column,
                                  WindowZoom::ZoomedColumnWidth(header->sectionSize(column), change,
                                                                least(column), left));
            owed[column] = left;
        };
        for (int c = kType; c <= kPackingUnit; ++c)
            grow(c);
        for (size_t k = 1; k <= 9; ++k) {
            if (m_form.FCustomerData->FInfoColumns[k].Shown)
                grow(static_cast<int>(k) + kPackingUnit);
        }
        header->setProperty("zoomOwed", owed);
    }
    header->resizeSection(kPicture, h);
    FPreviousZoom = z;

    // 12. The result list keeps its focused row in view.
    batch.dismiss();
    m_form.ProductList->EndGeometryBatch();
    if (m_form.ProductList->currentIndex().isValid())
        m_form.ProductList->scrollTo(m_form.ProductList->currentIndex(),
                                     QAbstractItemView::PositionAtCenter);

    // 13. The parts-list window, the top panel and the filter buttons follow.
    if (PartListForm)
        PartListForm->TrackBarZoomChange();
    m_form.AdjustTopPanelHeight();
    m_form.Filters().LayoutFilterButtons();
}

void TWindowLayout::ButtonZoomPlusClick()
{
    TrackBarZoom->setValue(TrackBarZoom->value() + 1);
}

void TWindowLayout::ButtonZoomMinusClick()
{
    TrackBarZoom->setValue(TrackBarZoom->value() - 1);
}

void TWindowLayout::UpdateTopPanelMinHeight()
{
    const int v = WindowZoom::TopPanelMinHeight(TrackBarZoom->value(), FTopPanelExpanded,
                                                m_form.EditID2->height());
    // The article panel's own content keeps its room as well.
    const int content =
        m_form.PanelSubTop->layout() ? m_form.PanelSubTop->layout()->minimumSize().height() : 0;
    const int least = std::max(v, content);
    m_form.PanelSubTop->setMinimumHeight(least);
    m_form.PanelSubTop->setMaximumHeight(std::max(least, SplitterTopCanResize(QWIDGETSIZE_MAX)));
    if (least > m_form.PanelSubTop->height()) {
        QList<int> sizes = m_form.SplitterTop->sizes();
        if (sizes.size() >= 2) {
            sizes[1] = std::max(0, sizes[1] - (least - sizes[0]));
            sizes[0] = least;
            m_form.SplitterTop->setSizes(sizes);
        }
    }
}

int TWindowLayout::SplitterTopCanResize(int newSize)
{
    return std::min(newSize, WindowZoom::kTopPanelMaxHeight);
}
