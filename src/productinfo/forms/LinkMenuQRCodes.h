#pragma once

#include "productinfo/LinkActions.h"

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class QLabel;
class QMenu;
class QWidget;
class QWidgetAction;
class TMainForm;
class TQRBarcode;

// The "QR-Code" submenus of the article panel's eight link menus (data sheet, reliability
// data sheet, user manual, spare parts, accessories, documentation, CAD, product comparison):
// opening one puts its link into the window's QR component, and the submenu's first item
// shows the symbol, so that the link can be scanned with a phone; the next item copies the
// symbol as a picture. A link that yields no symbol shows none and copies none.
class TLinkMenuQRCodes : public QObject
{
public:
    explicit TLinkMenuQRCodes(TMainForm &form);
    ~TLinkMenuQRCodes() override;

    // The link menus on their buttons' right click, each with its QR submenu; menus that
    // exist already get the submenu added.
    void CreateComponents();

    // The link of a QR parent item (by its name) into the QR component.
    void QRCodeMainMenuClick(const QString &parentItem);
    // The drawn item as its menu opens: its own link again (items that keep what their
    // parent set, keep it), then the symbol.
    void QRMeasureItem(QWidgetAction *item);
    // The QR code last generated, as a picture, to the clipboard.
    void QRCopyClick();

    // The window's QR component: quiet zone 4, zoom 2, automatic version, square modules.
    TQRBarcode &QRBarcode() const { return *m_qr; }
    // The submenu whose parent item has that name; null when there is none.
    QMenu *QRSubmenu(const QString &parentItem) const;

private:
    struct TQRMenu
    {
        QMenu *Submenu = nullptr;
        QWidgetAction *Item = nullptr;
        QLabel *Picture = nullptr;
    };
    void ShowSymbol(const TQRMenu &menu);

    TMainForm &m_form;
    std::unique_ptr<TQRBarcode> m_qr;
    std::vector<TQRMenu> m_menus;
};
