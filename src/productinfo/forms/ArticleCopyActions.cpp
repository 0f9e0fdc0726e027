/*
 * Turns clicks on the article panel's labels, banners and logo into menus, clipboard copies and
 * browser links. CreateComponents hooks the labels and two banner panels to eventFilter; a left
 * release starts one shared timer whose timeout pops up the label's menu, while a double click on
 * the part number, type code or description stops that timer and copies straight away. Text copies
 * run through CopyItem, which takes a new snapshot of the window with CopySource and lets
 * CopyActions::ForItem pick the text. Picture copies read the image labels' pixmaps and leave the
 * clipboard alone when there is none.
 */
#include "productinfo/forms/ArticleCopyActions.h"

#include "core/ProductRows.h"
#include "core/ProgramGlobals.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/LnkLabel.h"
#include "core/forms/MainForm.h"
#include "core/forms/SearchSection.h"
#include "platform/forms/NamedWidget.h"
#include "platform/forms/WaitCursor.h"
#include "productinfo/CustomerData.h"
#include "productinfo/QuickDatasheetModel.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/CustomerFilesPanel.h"
#include "productinfo/forms/DetailCopyMenus.h"
#include "productinfo/forms/QuickDatasheetPanel.h"
#include "services/WebLinks.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <utility>

namespace {

// A missing label and a label without a pixmap both give a null image, so callers need one
// isNull() test for either case.
QImage pictureOf(const QLabel *label)
{
    return label ? label->pixmap().toImage() : QImage();
}

// Drops trailing slashes but keeps a lone root: "/opt/app//" becomes "/opt/app", while "/" stays
// "/" because the loop stops at one character.
QString programFolder()
{
    QString folder = ProgramFolder;
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

} // namespace

TArticleCopyActions::TArticleCopyActions(TMainForm &form) : m_form(form) {}

// The main window's labels, banner panels, logo button and cross-reference action, the detail
// panel and the customer files panel must exist before this runs, since their pointers are used
// here without a test. Only the documentation button may be absent.
void TArticleCopyActions::CreateComponents()
{
    TMainForm &f = m_form;
    // A click on a label opens its copy menu where the mouse is; a double click on the part
    // number, type code or description copies the label itself, so their menus wait for
    // the double-click time.
    m_clickTimer = new QTimer(this);
    // One single-shot timer serves all labels. Starting it again restarts it, so after clicks on
    // two labels in quick succession only the menu of the last one opens.
    m_clickTimer->setSingleShot(true);
    // m_clickedLabel is a QPointer, so a label destroyed while the timer runs reads as null;
    // MenuOf then returns null and nothing pops up.
    connect(m_clickTimer, &QTimer::timeout, this, [this] {
        if (QMenu *menu = MenuOf(m_clickedLabel))
            menu->popup(QCursor::pos());
    });
    for (QLabel *label : {f.LabelPartNo, f.LabelTypeCode, f.LabelDESCRIPTION})
        label->installEventFilter(this);
    // The info labels are numbered 1 to 9, as in CopySource and MenuOf; slot 0 of the array is not
    // touched.
    for (size_t k = 1; k <= 9; ++k)
        f.Detail().Label_Add_Info[k]->installEventFilter(this);
    f.PanelHintColorCodes->installEventFilter(this);
    f.PanelOutdatedProducts->installEventFilter(this);

    connect(f.LOGO, &QToolButton::clicked, this, [this] { LOGOClick(); });
    connect(f.CrossReferenceTool, &QAction::triggered, this, [this] { CrossReferenceToolClick(); });

    // The documentation link of the chosen customer key.
    PopupMenuCopyAdditionalSearchKeyLink =
        NewNamed<QMenu>(&f, "PopupMenuCopyAdditionalSearchKeyLink");
    Copy_AdditionalSearchLink =
        PopupMenuCopyAdditionalSearchKeyLink->addAction(QStringLiteral("Documentation -> Copy"));
    Copy_AdditionalSearchLink->setObjectName(QStringLiteral("Copy_AdditionalSearchLink"));
    connect(Copy_AdditionalSearchLink, &QAction::triggered, this,
            [this] { CopyItem(u"Copy_AdditionalSearchLink"); });
    // The menu above exists even without this button; only the right-click hook depends on it. The
    // signal gives the position in the button's own coordinates, while popup() wants global ones.
    if (QToolButton *docu = f.CustomerFiles().BtnAdditionalSearchDocumentation) {
        docu->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(docu, &QWidget::customContextMenuRequested, this, [this, docu](const QPoint &p) {
            PopupMenuCopyAdditionalSearchKeyLink->popup(docu->mapToGlobal(p));
        });
    }
}

// Reads the window as it stands at the moment of the call, including text typed into the ID
// fields. SearchKeys is a pointer to the customer data's own list, so the result is meant for
// immediate use and must not be kept.
CopyActions::TCopySource TArticleCopyActions::CopySource(const QString &itemText) const
{
    const TMainForm &f = m_form;
    CopyActions::TCopySource s;
    s.Article.PartNo = f.LabelPartNo->text();
    s.Article.TypeCode = f.LabelTypeCode->text();
    s.Article.Description = f.LabelDESCRIPTION->text();
    s.Article.ID1 = f.EditID1->text();
    s.Article.ID2 = f.EditID2->text();
    // isHidden() reports the field's own state; it still counts as shown when merely a parent of
    // it is hidden.
    s.Article.ID2Shown = !f.EditID2->isHidden();
    // Without a focused row the packing unit keeps its default, while the label texts are still
    // taken.
    if (const TProductNode *node = f.Search().FocusedProductNode())
        s.Article.PackingUnit = node->Data.PackingUnit;
    for (size_t k = 1; k <= 9; ++k)
        s.InfoCaptions[k] = f.Detail().Label_Add_Info[k]->text();
    s.Info4ShowsAlternatives = f.FCustomerData->FInfoColumns[4].ShowAlternatives;
    for (const TQuickDatasheetRow &r : f.QuickDatasheetPanel().FQuickDatasheetModel->Rows())
        s.QuickData.append({r.Name, r.Value});
    s.ItemText = itemText;
    s.SearchKeys = &f.FCustomerData->SearchKeys();
    // The index is -1 when no key is chosen in the box.
    if (const QComboBox *box = f.CustomerFiles().CustNoCB)
        s.SelectedSearchKey = box->currentIndex();
    s.ProgramFolder = programFolder();
    return s;
}

void TArticleCopyActions::CopyItem(QStringView item, const QString &itemText)
{
    if (const std::optional<TArticleCopy> copy = CopyActions::ForItem(item, CopySource(itemText)))
        m_form.Clipboard().CopyTextToClipboard(copy->Text, copy->Own);
}

// --- the label clicks ----------------------------------------------------------------------

QMenu *TArticleCopyActions::MenuOf(const QLabel *label) const
{
    // The null test is needed because the timer passes a QPointer that may have been cleared.
    if (!label)
        return nullptr;
    TDetailCopyMenus &menus = m_form.DetailMenus();
    if (label == m_form.LabelPartNo)
        return menus.PopupMenuCopyPartNo;
    if (label == m_form.LabelTypeCode)
        return menus.PopupMenuCopyTypeCode;
    if (label == m_form.LabelDESCRIPTION)
        return menus.PopupMenuCopyDescription;
    for (size_t k = 1; k <= 9; ++k) {
        if (label == m_form.Detail().Label_Add_Info[k])
            return menus.PopupMenuCopyAddInfo[k];
    }
    return nullptr;
}

bool TArticleCopyActions::CopiesOnDoubleClick(const QLabel *label) const
{
    return label == m_form.LabelPartNo || label == m_form.LabelTypeCode ||
           label == m_form.LabelDESCRIPTION;
}

// A label that copies on double click waits for the system's double-click time. The others use 0,
// which fires on the next pass of the event loop, so both kinds open their menu through the same
// timeout handler.
void TArticleCopyActions::LabelClicked(QLabel *label)
{
    m_clickedLabel = label;
    m_clickTimer->start(CopiesOnDoubleClick(label) ? QApplication::doubleClickInterval() : 0);
}

// Qt delivers a double click as press, release, double click, release. The first release starts
// the timer, the double click stops it, sets m_afterDoubleClick and copies, and the last release
// uses up that flag instead of opening a menu.
bool TArticleCopyActions::eventFilter(QObject *watched, QEvent *event)
{
    const auto *mouse = dynamic_cast<QMouseEvent *>(event);
    if (!mouse || mouse->button() != Qt::LeftButton)
        return QObject::eventFilter(watched, event);
    if (watched == m_form.PanelHintColorCodes) {
        if (event->type() == QEvent::MouseButtonPress)
            PanelHintColorCodesClick();
    } else if (watched == m_form.PanelOutdatedProducts) {
        if (event->type() == QEvent::MouseButtonRelease)
            PanelOutdatedProductsClick();
    } else if (auto *label = qobject_cast<QLabel *>(watched)) {
        if (event->type() == QEvent::MouseButtonPress) {
            // A new press clears a flag left behind when the release after a double click did not
            // reach this label; otherwise the next single click would be swallowed.
            m_afterDoubleClick = false;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // The release that ends a double click opens no menu.
            if (!std::exchange(m_afterDoubleClick, false))
                LabelClicked(label);
        } else if (event->type() == QEvent::MouseButtonDblClick && CopiesOnDoubleClick(label)) {
            // Stopping the timer keeps the menu asked for by the first release from popping up
            // after the copy.
            m_clickTimer->stop();
            m_afterDoubleClick = true;
            // The label's object name doubles as the item name for CopyActions::ForItem, so
            // renaming one of these labels also affects its copy.
            CopyItem(label->objectName());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// --- pictures ------------------------------------------------------------------------------

void TArticleCopyActions::CopyPicture(const QLabel *image)
{
    if (const QImage picture = pictureOf(image); !picture.isNull())
        m_form.Clipboard().CopyImageToClipboard(picture);
}

void TArticleCopyActions::Copy_Drawing()
{
    CopyPicture(m_form.Image_SI0);
}

void TArticleCopyActions::Copy_PhotoClick()
{
    // The photo already on display is taken first; loading is needed only when that label is
    // empty. Group rows are left out, so with one focused and no photo shown nothing is copied.
    QImage photo = pictureOf(m_form.Detail().ImagePICHiRes);
    // The large photo is loaded when it is not shown yet.
    if (photo.isNull()) {
        if (const TProductNode *node = m_form.Search().FocusedProductNode();
            node && !node->Data.IsGroupRow) {
            const TWaitCursor wait(&m_form);
            photo = m_form.Detail().LoadPictureHiRes(&node->Data, QString());
        }
    }
    if (!photo.isNull())
        m_form.Clipboard().CopyImageToClipboard(photo);
}

void TArticleCopyActions::Copy_Sym()
{
    // The plan depends on two facts: whether the small symbol is empty and whether the large
    // symbol's panel is open.
    switch (CopyActions::SymbolCopyPlan(pictureOf(m_form.Detail().Image_Sym).isNull(),
                                        !m_form.Detail().PanelSymHiRes->isHidden())) {
    case CopyActions::SymbolCopy::Nothing:
        return;
    case CopyActions::SymbolCopy::ShownLarge:
        CopyPicture(m_form.Detail().ImageSymHiRes);
        return;
    case CopyActions::SymbolCopy::LoadLarge: {
        // Opens the large symbol the way a click on the small one does. If that leaves the large
        // label empty, the small symbol is copied instead, and the panel is hidden again
        // afterwards so that the copy leaves nothing open.
        m_form.Detail().ImageSymClick();
        const QImage large = pictureOf(m_form.Detail().ImageSymHiRes);
        CopyPicture(large.isNull() ? m_form.Detail().Image_Sym : m_form.Detail().ImageSymHiRes);
        m_form.Detail().PanelSymHiRes->hide();
        return;
    }
    }
}

// --- small handlers ------------------------------------------------------------------------

void TArticleCopyActions::PanelHintColorCodesClick()
{
    m_form.PanelHintColorCodes->hide();
}

// The link is read from the label at the time of the click; if there is no such link label,
// nothing opens.
void TArticleCopyActions::PanelOutdatedProductsClick()
{
    if (const auto *label = qobject_cast<const TLnkLabel *>(
            m_form.Detail().PanelComponent(QStringLiteral("LabelSearchSP"))))
        m_form.Clipboard().OpenLinkInBrowser(label->Link());
}

// The search label gets the country site as its link too, but the browser opens it whether or not
// that label exists.
void TArticleCopyActions::LOGOClick()
{
    const TWaitCursor wait(&m_form);
    if (auto *label = qobject_cast<TLnkLabel *>(
            m_form.Detail().PanelComponent(QStringLiteral("LabelSearch"))))
        label->SetLink(m_form.Language().FCountrySite);
    m_form.Clipboard().OpenLinkInBrowser(m_form.Language().FCountrySite);
}

void TArticleCopyActions::CrossReferenceToolClick()
{
    // The link is built once and given to both the label and the browser, so the two cannot
    // differ.
    const QString link = WebLinks::CrossReferenceLink(TWebToolAddresses::FromDeployment(),
                                                      m_form.FDealerCrossReference);
    if (auto *engineering = qobject_cast<TLnkLabel *>(
            m_form.Detail().PanelComponent(QStringLiteral("Engineering"))))
        engineering->SetLink(link);
    m_form.Clipboard().OpenLinkInBrowser(link);
}
