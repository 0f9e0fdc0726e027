// The copy-link menus of the article's pictures and symbol, and the in-house tools menu
// behind ImageKVIRD.
#include "core/forms/ClipboardActions.h"
#include "core/forms/MainForm.h"
#include "core/forms/QuickActionBar.h"
#include "core/forms/SearchSection.h"
#include "platform/forms/NamedWidget.h"
#include "productinfo/CopyMenus.h"
#include "productinfo/forms/ArticleCadActions.h"
#include "productinfo/forms/ArticleCopyActions.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/ArticleLinkMenus.h"
#include "productinfo/forms/ButtonMenus.h"
#include "productinfo/forms/CustomerFilesPanel.h"
#include "productinfo/forms/DetailCopyMenus.h"
#include "services/forms/WebLinkActions.h"

#include <QAction>
#include <QBoxLayout>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

// Object name and caption are separate because captions repeat: the picture menu and the photo
// menu both offer "Picture -> Copy", and only the names tell the two items apart. The menu owns
// the action it returns.
QAction *menuItem(QMenu *menu, const char *name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// The second in-house tool's name as its menu item shows it.
const QString kSecondToolName = QStringLiteral("AnR");

} // namespace

// Builds three link menus, the tools menu and the tool button in one pass. The picture widgets,
// the article panel and the bottom bar must exist before this runs, since menus are attached to
// them and the button is placed in the bar's layout.
void TDetailCopyMenus::CreatePictureMenuComponents()
{
    // A bare link is plain text, not marked as the program's own copy.
    const auto copyLink = [this](QAction *a, const QString *link) {
        // The lambda keeps the address of the link string, not its text, so a click copies the
        // link of the article shown at that moment. The string must therefore be a member that
        // outlives the menu; the address of a local would dangle.
        connect(a, &QAction::triggered, this,
                [this, link] { m_form.Clipboard().CopyTextToClipboard(*link, false); });
    };

    PopupMenuCopyDrawing = NewNamed<QMenu>(&m_form, "PopupMenuCopyDrawing");
    connect(menuItem(PopupMenuCopyDrawing, "CopyItemDrawing", QStringLiteral("Picture -> Copy")),
            &QAction::triggered, this, [this] { CopyItemDrawingClick(); });
    copyLink(
        menuItem(PopupMenuCopyDrawing, "CopyItemDrawingLink", QStringLiteral("Picture -> Link")),
        &m_form.Detail().PictureLink);
    PopupOnRightClick(m_form.Image_SI0, PopupMenuCopyDrawing);

    PopupMenuCopyPhoto = NewNamed<QMenu>(&m_form, "PopupMenuCopyPhoto");
    connect(menuItem(PopupMenuCopyPhoto, "Copy_Photo", QStringLiteral("Picture -> Copy")),
            &QAction::triggered, this, [this] { Copy_PhotoClick(); });
    copyLink(menuItem(PopupMenuCopyPhoto, "CopyLinkPhoto", QStringLiteral("Picture -> Link")),
             &m_form.Detail().PhotoHiResLink);
    // The photo ignores the mouse; its panel opens the menu for both.
    PopupOnRightClick(m_form.Detail().PanelPhotoHiRes, PopupMenuCopyPhoto);
    PopupOnRightClick(m_form.Detail().ImagePICHiRes, PopupMenuCopyPhoto);

    PopupMenuCopySymbol = NewNamed<QMenu>(&m_form, "PopupMenuCopySymbol");
    connect(menuItem(PopupMenuCopySymbol, "Copy_Symbol", QStringLiteral("Symbol -> Copy")),
            &QAction::triggered, this, [this] { Copy_SymbolClick(); });
    copyLink(
        menuItem(PopupMenuCopySymbol, "Copy_SymbolPhoto", QStringLiteral("Symbol [jpg] -> Link")),
        &m_form.Detail().SymbolLink);
    connect(menuItem(PopupMenuCopySymbol, "Copy_SymbolDXF", QStringLiteral("Symbol [dxf] -> Link")),
            &QAction::triggered, this, [this] { Copy_SymbolDXFClick(); });
    // The casts give the braced list a single element type; pointers to different widget classes
    // would not deduce to one.
    for (QWidget *w : {static_cast<QWidget *>(m_form.Detail().Image_Sym),
                       static_cast<QWidget *>(m_form.Detail().PanelSymHiRes),
                       static_cast<QWidget *>(m_form.Detail().ImageSymHiRes)})
        PopupOnRightClick(w, PopupMenuCopySymbol);

    // All three menus share one handler that is not told which of them is opening, so the changes
    // it applies cannot depend on that.
    for (QMenu *menu : {PopupMenuCopyDrawing, PopupMenuCopyPhoto, PopupMenuCopySymbol})
        connect(menu, &QMenu::aboutToShow, this, [this] { PopupMenuCopyPicturePopup(); });

    // The in-house tools, for the maker's staff only (the article panel shows the button).
    PopupMenuVarkoTools = NewNamed<QMenu>(&m_form, "PopupMenuVarkoTools");
    connect(menuItem(PopupMenuVarkoTools, "MenuItemKvirdPlus", QStringLiteral("KVIRD+ ->")),
            &QAction::triggered, this, [this] { m_form.WebLinks().ImageKVIRDClick(); });
    connect(menuItem(PopupMenuVarkoTools, "MenuItemAnR", kSecondToolName + QStringLiteral(" ->")),
            &QAction::triggered, this, [this] { m_form.WebLinks().MenuItemAnRClick(); });
    connect(PopupMenuVarkoTools, &QMenu::aboutToShow, this, [this] { PopupMenuVarkoToolsPopup(); });

    ImageKVIRD = NewNamed<QToolButton>(m_form.QuickActions().PanelBottomBar, "ImageKVIRD");
    ImageKVIRD->setText(QStringLiteral("KVIRD"));
    ImageKVIRD->setToolTip(QStringLiteral("KVIRD"));
    ImageKVIRD->setAccessibleName(QStringLiteral("KVIRD"));
    ImageKVIRD->setAutoRaise(true);
    // An explicitly hidden child stays hidden when its parent is shown, so the button does not
    // appear along with the bottom bar.
    ImageKVIRD->hide();
    // The button goes right behind the function key tool bar: with the bar at index 2 it is
    // inserted at 3. If the tool bar is not in the layout, indexOf gives -1 and the button lands
    // at 0, the front. If the layout is not a box layout, the button is not placed in it.
    if (auto *bar = qobject_cast<QBoxLayout *>(m_form.QuickActions().PanelBottomBar->layout()))
        bar->insertWidget(
            bar->indexOf(static_cast<QWidget *>(m_form.QuickActions().ToolBarFFunctionKey)) + 1,
            ImageKVIRD);
    // A left click searches and offers the tools; a right click offers the customer files'.
    connect(ImageKVIRD, &QToolButton::clicked, this, [this] {
        // popup() returns at once instead of waiting for a choice, so the search is started first
        // and the menu then stays open on its own.
        m_form.WebLinks().ImageKVIRDClick();
        PopupMenuVarkoTools->popup(QCursor::pos());
    });
    ImageKVIRD->setContextMenuPolicy(Qt::CustomContextMenu);
    // The customer files' menu is looked up at the right click rather than captured, so it may be
    // created after this button; while it is null the click does nothing. The point arrives in the
    // button's own coordinates and has to be mapped, because popup() expects screen coordinates.
    connect(ImageKVIRD, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (m_form.CustomerFiles().PopupMenuEncrypt)
            m_form.CustomerFiles().PopupMenuEncrypt->popup(ImageKVIRD->mapToGlobal(p));
    });
}

// Runs just before any of the three link menus opens. CopyMenus works out the changes from the
// focused product's button code alone, and the article panel applies them. Without a focused
// product an empty code is passed on, so the menus are still updated.
void TDetailCopyMenus::PopupMenuCopyPicturePopup()
{
    const TProductNode *node = m_form.Search().FocusedProductNode();
    m_form.Detail().ApplyPanelChanges(
        CopyMenus::PictureLinkMenus(node ? node->Data.ButtonCode : QString()));
}

// The type code is read from the label at each opening, so the menu follows the shown article. The
// second tool's name comes from the same constant that captioned the item at creation.
void TDetailCopyMenus::PopupMenuVarkoToolsPopup()
{
    m_form.Detail().ApplyPanelChanges(
        CopyMenus::ToolsMenu(m_form.LabelTypeCode->text(), kSecondToolName));
}

// The in-house tools, the CAD comparison and basket, and the EPLAN portal.
void TDetailCopyMenus::CopyItemDrawingClick()
{
    m_form.CopyActions().Copy_Drawing();
}

void TDetailCopyMenus::Copy_PhotoClick()
{
    m_form.CopyActions().Copy_PhotoClick();
}

void TDetailCopyMenus::Copy_SymbolClick()
{
    m_form.CopyActions().Copy_Sym();
}

void TDetailCopyMenus::Copy_SymbolDXFClick()
{
    // The DXF link is left to the link menus, while the jpg link is read from a string of the
    // article panel; that is why this item has a handler of its own instead of going through
    // copyLink.
    m_form.LinkMenus().Copy_SymbolDXFClick();
}
void TDetailCopyMenus::EPLANDataPortal1Click() {}
void TDetailCopyMenus::BtnCADMultiClick()
{
    m_form.CadActions().BtnCADMultiClick();
}
