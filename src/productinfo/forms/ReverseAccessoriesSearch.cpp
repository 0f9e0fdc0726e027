/*
 * Links the main window with the window that lists the articles the shown one is an accessory of.
 * A click on the tool bar button runs the lookup, which also fills the list window; with no
 * entries a warning appears, otherwise the window gets its captions and fonts and is shown. The
 * way back is the window's ShowArticle signal, which clears filter and selection in the main
 * window and starts a search there.
 */
#include "productinfo/forms/ReverseAccessoriesSearch.h"

#include "core/CatalogueTables.h"
#include "core/ProductListColumns.h"
#include "core/ProductListModel.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ResultFilters.h"
#include "core/forms/ResultListHandlers.h"
#include "core/forms/SearchSection.h"
#include "platform/forms/NamedWidget.h"
#include "platform/forms/WaitCursor.h"
#include "productinfo/ReverseAccessories.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/UnitFormAccWindow.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr int kTextIsAccessoryOf = 148;
constexpr int kTextClose = 26;
constexpr int kTextNotAccessory = 279;

QString columnCaption(const TMainForm &form, int column)
{
    // Read from the product list's own header, so that both lists name their columns alike.
    return form.ProductList->model()->headerData(column, Qt::Horizontal).toString();
}

} // namespace

TReverseAccessoriesSearch::TReverseAccessoriesSearch(TMainForm &form) : m_form(form) {}

void TReverseAccessoriesSearch::CreateComponents()
{
    BtnRevAccessories = NewToolBarControl<QToolButton>("BtnRevAccessories");
    BtnRevAccessories->setToolButtonStyle(Qt::ToolButtonTextOnly);
    BtnRevAccessories->setToolTip(QStringLiteral("is Accessory of.."));
    // Beside the accessories button.
    QAction *before = nullptr;
    // A widget can only be inserted in front of an action, so the action after the accessories
    // button is looked for: with the button at index 2 it is actions[3]. The loop ends one short
    // of the last action; if the button is last or not there, `before` stays null and the new
    // button is appended.
    const QList<QAction *> actions = m_form.Detail().ToolBarArticle->actions();
    for (qsizetype i = 0; i + 1 < actions.size(); ++i) {
        if (m_form.Detail().ToolBarArticle->widgetForAction(actions[i]) ==
            m_form.Detail().BtnAccessories)
            before = actions[i + 1];
    }
    if (before)
        m_form.Detail().ToolBarArticle->insertWidget(before, BtnRevAccessories);
    else
        m_form.Detail().ToolBarArticle->addWidget(BtnRevAccessories);
    connect(BtnRevAccessories, &QToolButton::clicked, this, [this] { BtnRevAccClick(); });
}

TFormAccWindow *TReverseAccessoriesSearch::Window()
{
    TFormAccWindow *window = TFormAccWindow::Window();
    // The window may not exist yet at an earlier call, so it is connected when first seen.
    // m_connected keeps later calls from connecting again, which would run the search twice for
    // one click.
    if (window && window != m_connected) {
        connect(window, &TFormAccWindow::ShowArticle, this,
                [this](const QString &text) { ShowArticle(text); });
        m_connected = window;
    }
    return window;
}

int TReverseAccessoriesSearch::BuildIsAccessoryOfTree(const QString &partNo)
{
    const ReverseAccessories::TResult result = ReverseAccessories::BuildIsAccessoryOfTree(
        m_form.FTables->FAccGroupArticlesTable, m_form.FProductListModel->Rows(), partNo);
    if (!result.ListReplaced)
        return 0;
    if (TFormAccWindow *window = Window())
        window->ShowEntries(result.Entries);
    // Counted from the result and not from the window, so it can be above 0 with no window to
    // show; BtnRevAccClick checks for that itself.
    return static_cast<int>(result.Entries.size());
}

void TReverseAccessoriesSearch::BtnRevAccClick()
{
    const QString partNo = m_form.LabelPartNo->text();
    const QString typeCode = m_form.LabelTypeCode->text();
    const QString description = m_form.LabelDESCRIPTION->text();
    // The tool tip is also handed to the warning and to the window's captions, so its wording is
    // used beyond the button.
    const QString hint = BtnRevAccessories->toolTip();
    int n = 0;
    {
        // Lives for the lookup alone: the block ends it before the warning or the window comes up.
        const TWaitCursor wait;
        n = BuildIsAccessoryOfTree(partNo);
    }
    if (n == 0) {
        MessageDialogs::Show(&m_form, MessageDialogs::Kind::Warning, hint,
                             ReverseAccessories::NotAccessoryText(
                                 partNo, typeCode, description,
                                 m_form.Language().GetProgramString(kTextNotAccessory)));
        return;
    }
    TFormAccWindow *window = Window();
    if (!window)
        return;
    window->ShowSearched(partNo, typeCode,
                         ReverseAccessories::Captions(partNo, typeCode, description, hint, n));
    using namespace ProductListColumns;
    window->SetColumnCaptions(columnCaption(m_form, kPartNo), columnCaption(m_form, kType),
                              columnCaption(m_form, kDescription));
    QFont listFont = window->ListViewRevAcc->font();
    // Only the size is taken over; the other properties of the window's own font stay.
    listFont.setPointSizeF(m_form.ProductList->font().pointSizeF());
    window->ListViewRevAcc->setFont(listFont);
    QFont headline = window->LabelHeadline->font();
    // The zoom position serves as the point size itself, and Qt accepts only values above 0 here.
    headline.setPointSize(m_form.MainLayout().ZoomPosition());
    window->LabelHeadline->setFont(headline);
    // This also fits the part number column again, so it comes after the list's font is set.
    TFormAccWindow::SetListViewHeaderFont(window->ListViewRevAcc, headline);
    window->ButtonClose->setText(m_form.Language().GetProgramString(kTextClose));
    // show() alone would leave a minimized window minimized.
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    m_form.MoveFormIntoWorkArea(window);
}

void TReverseAccessoriesSearch::ShowArticle(const QString &text)
{
    m_form.ResultList().HideMultiSelectPanel();
    m_form.Filters().ResetTreeFilter(false);
    QItemSelectionModel *selection = m_form.ProductList->selectionModel();
    selection->clearSelection();
    // clearSelection leaves the current index in place, so it is reset separately.
    // ProductListClick then runs with no row selected or current, before the search begins.
    selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    m_form.ProductListClick();
    m_form.Search().SearchProduct(text, true);
}
