/*
 * Builds three entry points of the window, the close button, the web configurator's menu item and
 * the presses on the dealer's picture, and carries out what they trigger. CreateComponents needs
 * the bottom bar in place, because it uses it without a check, while the tools menu and the
 * picture may be absent and are then left out. The handlers reach their targets through the main
 * form.
 */
#include "productinfo/forms/PanelHandlers.h"

#include "core/StartValues.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/FirstActivation.h"
#include "core/forms/LnkLabel.h"
#include "core/forms/MainForm.h"
#include "core/forms/QuickActionBar.h"
#include "platform/forms/EventHook.h"
#include "platform/forms/NamedWidget.h"
#include "productinfo/PanelButtons.h"
#include "productinfo/forms/CustomerFilesPanel.h"
#include "productinfo/forms/DetailCopyMenus.h"
#include "services/WebLinks.h"
#include "services/forms/WebLinkActions.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

TPanelHandlers::TPanelHandlers(TMainForm &form) : m_form(form) {}

void TPanelHandlers::CreateComponents()
{
    ButtonClose = NewNamed<QPushButton>(m_form.QuickActions().PanelBottomBar, "ButtonClose");
    ButtonClose->setText(QStringLiteral("&Close"));
    // A bar without a box layout gives null here, and the button is then not placed by a layout.
    if (auto *bar = qobject_cast<QBoxLayout *>(m_form.QuickActions().PanelBottomBar->layout()))
        bar->addWidget(ButtonClose);
    connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });

    if (m_form.DetailMenus().PopupMenuVarkoTools) {
        WebMUVRAN1 =
            m_form.DetailMenus().PopupMenuVarkoTools->addAction(QStringLiteral("Web configurator"));
        WebMUVRAN1->setObjectName(QStringLiteral("WebMUVRAN1"));
        connect(WebMUVRAN1, &QAction::triggered, this, [this] { WebMUVRAN1Click(); });
    }

    if (QLabel *image = m_form.FirstActivation().ImageDealer) {
        image->setCursor(Qt::PointingHandCursor);
        // Only a button press is taken as handled; other events return false. The type test must
        // come before the cast to QMouseEvent.
        new TEventHook(image, [this](QEvent *event) {
            if (event->type() != QEvent::MouseButtonPress)
                return false;
            ImageDealerMouseDown(*static_cast<QMouseEvent *>(event));
            return true;
        });
    }
}

void TPanelHandlers::ImageDealerMouseDown(const QMouseEvent &event)
{
    const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    switch (PanelButtons::DealerImagePress(ctrl, event.button() == Qt::RightButton)) {
    case PanelButtons::DealerPress::EncryptMenu: {
        QLabel *image = m_form.FirstActivation().ImageDealer;
        // The menu opens at the picture's centre in screen coordinates, not where the press fell:
        // a picture of 100 by 40 pixels gives the local point (49, 19).
        m_form.CustomerFiles().PopupEncryptMenu(image->mapToGlobal(image->rect().center()));
        break;
    }
    case PanelButtons::DealerPress::DealerLink:
        m_form.WebLinks().OpenDealerLink();
        break;
    }
}

void TPanelHandlers::ButtonCloseClick()
{
    // The normal close, which saves the settings.
    m_form.close();
}

void TPanelHandlers::WebMUVRAN1Click()
{
    // Built anew on each click, so the link carries the user's analytics query as it is now.
    const QString link = WebLinks::InternalToolLink(TWebToolAddresses::FromDeployment(),
                                                    WebLinks::InternalTool::WebConfigurator,
                                                    m_form.User().FAnalyticsQuery);
    if (TLnkLabel *engineering = m_form.WebLinks().Engineering)
        engineering->SetLink(link);
    m_form.Clipboard().OpenLinkInBrowser(link);
}
