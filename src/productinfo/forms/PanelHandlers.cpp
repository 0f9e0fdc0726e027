#include "productinfo/forms/PanelHandlers.h"

#include "core/forms/LnkLabel.h"
#include "core/forms/MainForm.h"
#include "platform/forms/EventHook.h"
#include "platform/forms/NamedWidget.h"
#include "productinfo/PanelButtons.h"
#include "services/WebLinks.h"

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
    ButtonClose = NewNamed<QPushButton>(m_form.PanelBottomBar, "ButtonClose");
    ButtonClose->setText(QStringLiteral("&Close"));
    if (auto *bar = qobject_cast<QBoxLayout *>(m_form.PanelBottomBar->layout()))
        bar->addWidget(ButtonClose);
    connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });

    if (m_form.PopupMenuVarkoTools) {
        WebMUVRAN1 = m_form.PopupMenuVarkoTools->addAction(QStringLiteral("Web configurator"));
        WebMUVRAN1->setObjectName(QStringLiteral("WebMUVRAN1"));
        connect(WebMUVRAN1, &QAction::triggered, this, [this] { WebMUVRAN1Click(); });
    }

    if (QLabel *image = m_form.ImageDealer) {
        image->setCursor(Qt::PointingHandCursor);
        new TEventHook(image, [this](QEvent *event) {
            if (event->type() != QEvent::MouseButtonPress)
                return false;
            ImageDealerMouseDown(*static_cast<QMouseEvent *>(event));
            return true;
        });
    }
}

bool TPanelHandlers::OpenDealerLink()
{
    QLabel *dealer = m_form.Label_Dealer;
    if (!dealer)
        return false;
    const std::optional<QString> link = PanelButtons::DealerLink(
        dealer->toolTip(), m_form.LabelPartNo->text(), m_form.Edit_X->text(),
        !m_form.Panel_XLength->isHidden(), m_form.LabelTypeCode->text());
    if (!link)
        return false;
    dealer->setProperty("Link", *link);
    m_form.OpenLinkInBrowser(*link);
    return true;
}

void TPanelHandlers::ImageDealerMouseDown(const QMouseEvent &event)
{
    const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    switch (PanelButtons::DealerImagePress(ctrl, event.button() == Qt::RightButton)) {
    case PanelButtons::DealerPress::EncryptMenu: {
        QLabel *image = m_form.ImageDealer;
        m_form.PopupEncryptMenu(image->mapToGlobal(image->rect().center()));
        break;
    }
    case PanelButtons::DealerPress::DealerLink:
        OpenDealerLink();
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
    const QString link =
        WebLinks::InternalToolLink(TWebToolAddresses::FromDeployment(),
                                   WebLinks::InternalTool::WebConfigurator, m_form.FAnalyticsQuery);
    if (auto *engineering = m_form.findChild<TLnkLabel *>(QStringLiteral("Engineering")))
        engineering->SetLink(link);
    m_form.OpenLinkInBrowser(link);
}

bool TMainForm::OpenDealerLink()
{
    return FPanelHandlers->OpenDealerLink();
}
