/*
 * Adds a QR submenu to each link menu listed in one table and draws the codes with a single shared
 * QR component. When a submenu is about to open, the parent item's link is put into the component
 * and a symbol generated; then the drawn item may replace the link with its own, and the bitmap
 * goes into that submenu's label. The copy item takes the bitmap from the same component, so it
 * depends on the submenu having been opened first.
 */
#include "productinfo/forms/LinkMenuQRCodes.h"

#include "core/forms/ClipboardActions.h"
#include "core/forms/MainForm.h"
#include "platform/forms/NamedWidget.h"
#include "productinfo/QREncode.h"
#include "productinfo/forms/ArticleLinkMenus.h"
#include "productinfo/forms/ButtonMenus.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QWidgetAction>

namespace {

// These are object names, and two of them are also keys: LinkActions finds the link source by
// Parent and by Item. Renaming one here alone breaks that lookup, and the component then keeps its
// earlier text.
struct TMenuRow
{
    const char *Menu;   // the link menu
    const char *Owner;  // the button whose right click opens it
    const char *Parent; // the QR submenu's item in the link menu
    const char *Item;   // the drawn item of the submenu
    const char *Copy;   // the submenu's item that copies the symbol
};

// The names follow no common pattern (MenuItem24, or QRCopyProductCompare beside QRCompareMulti),
// so each is spelled out instead of being composed.
constexpr TMenuRow kMenus[] = {
    {"PopupMenu_DataSheet", "BtnDataSheet", "QRCodeDataSheetMain", "QRCodeDataSheet",
     "QRCopyDataSheet"},
    {"PopUpMenu_RelDataSheet", "BtnRelDataSheet", "QRCodeRelDataSheetMain", "MenuItem24",
     "QRCopyRelDataSheet"},
    {"PopupMenu_UserManual", "BtnUserManual", "QRUserManualMain", "QRUserManual",
     "QRCopyUserManual"},
    {"PopupMenu_Spareparts", "BtnSpareParts", "QRCodeSparePartsMain", "QRSpareParts",
     "QRCopySpareParts"},
    {"PopupMenu_Accessories", "BtnAccessories", "QRAccessoriesMain", "QRAccessories",
     "QRCopyAccessories"},
    {"PopupMenu_Documentation", "BtnDocumentation", "QRDocumentationMain", "QRDocumentation",
     "QRCopyDocumentation"},
    {"PopupMenu_CAD", "BtnCAD", "QRCADMain", "QRCAD", "QRCopyCAD"},
    {"PopupMenu_ProductCompare", "BtnCompareMulti", "QRCompareMultiMain", "QRCompareMulti",
     "QRCopyProductCompare"},
};

const QString kQRCaption = QStringLiteral("QR-Code");

} // namespace

TLinkMenuQRCodes::TLinkMenuQRCodes(TMainForm &form)
    : m_form(form), m_qr(std::make_unique<TQRBarcode>())
{
    m_qr->setObjectName(QStringLiteral("QRBarcode"));
    m_qr->SetQuietZone(4);
    m_qr->SetZoom(2);
    // The version, and with it the symbol's size, follows the length of the link, which is why
    // ShowSymbol sets the label's minimum size anew each time.
    m_qr->SetAutoVersion(true);
}

// Defined here because the header only declares TQRBarcode, and the unique_ptr needs the complete
// type to delete it.
TLinkMenuQRCodes::~TLinkMenuQRCodes() = default;

// Meant to run once: each call adds a further submenu to every link menu and a further entry to
// m_menus.
void TLinkMenuQRCodes::CreateComponents()
{
    for (const TMenuRow &row : kMenus) {
        QMenu *menu = ButtonMenu(m_form, row.Menu, row.Owner);
        TQRMenu qr;
        qr.Submenu = new QMenu(kQRCaption, menu);
        qr.Submenu->menuAction()->setObjectName(QString::fromLatin1(row.Parent));
        menu->addMenu(qr.Submenu);

        qr.Picture = new QLabel;
        qr.Picture->setAlignment(Qt::AlignCenter);
        qr.Picture->setAccessibleName(kQRCaption);
        qr.Picture->setBackgroundRole(QPalette::Base);
        qr.Picture->setAutoFillBackground(true);
        qr.Item = new QWidgetAction(qr.Submenu);
        qr.Item->setObjectName(QString::fromLatin1(row.Item));
        qr.Item->setText(kQRCaption);
        // The label is created without a parent; the widget action takes ownership of it here.
        qr.Item->setDefaultWidget(qr.Picture);
        qr.Submenu->addAction(qr.Item);
        QAction *copy = NewNamed<QAction>(qr.Submenu, row.Copy);
        qr.Submenu->addAction(copy);
        connect(copy, &QAction::triggered, this, &TLinkMenuQRCodes::QRCopyClick);

        const QString parent = QString::fromLatin1(row.Parent);
        QWidgetAction *item = qr.Item;
        // The order matters: the parent's link goes in first, because items marked KeepQRText draw
        // what the parent set. Name and item are captured by value since the locals end with each
        // pass of the loop.
        connect(qr.Submenu, &QMenu::aboutToShow, this, [this, parent, item] {
            QRCodeMainMenuClick(parent);
            QRMeasureItem(item);
        });
        m_menus.push_back(qr);
    }
}

QMenu *TLinkMenuQRCodes::QRSubmenu(const QString &parentItem) const
{
    for (const TQRMenu &qr : m_menus) {
        if (qr.Submenu->menuAction()->objectName() == parentItem)
            return qr.Submenu;
    }
    return nullptr;
}

void TLinkMenuQRCodes::QRCodeMainMenuClick(const QString &parentItem)
{
    // An unknown name leaves the component's text and symbol as they were.
    const std::optional<LinkActions::Source> source = LinkActions::QRParentSource(parentItem);
    if (!source)
        return;
    m_qr->SetQRText(TakePanelLink(m_form, *source));
    m_qr->GenerateQR();
}

void TLinkMenuQRCodes::QRMeasureItem(QWidgetAction *item)
{
    const std::optional<LinkActions::Source> source = LinkActions::QRItemSource(item->objectName());
    // Only an item with a source of its own replaces the text; with KeepQRText, or without a
    // source, the text set by QRCodeMainMenuClick stays.
    if (source && *source != LinkActions::Source::KeepQRText)
        m_qr->SetQRText(TakePanelLink(m_form, *source));
    for (const TQRMenu &qr : m_menus) {
        if (qr.Item == item)
            ShowSymbol(qr);
    }
}

void TLinkMenuQRCodes::ShowSymbol(const TQRMenu &menu)
{
    const QImage &bitmap = m_qr->GetQRBitmap();
    // No symbol (an empty link, or one too long for any version): no picture at all, so
    // nobody scans the code of another link.
    menu.Item->setVisible(!bitmap.isNull());
    // The description is cleared with the picture, so a screen reader does not go on reading the
    // link of an earlier symbol.
    if (bitmap.isNull()) {
        menu.Picture->clear();
        menu.Picture->setAccessibleDescription(QString());
        return;
    }
    menu.Picture->setPixmap(QPixmap::fromImage(bitmap));
    // Makes the menu give the symbol its full size; a cropped code could not be scanned.
    menu.Picture->setMinimumSize(bitmap.size());
    menu.Picture->setAccessibleDescription(m_qr->QRText());
}

void TLinkMenuQRCodes::QRCopyClick()
{
    // The code last generated: the one the open submenu shows. Without a symbol there is
    // nothing to scan, so the clipboard keeps what it holds.
    const QImage &bitmap = m_qr->GetQRBitmap();
    if (!bitmap.isNull())
        m_form.Clipboard().CopyImageToClipboard(bitmap);
}
