// The buttons, menus and link labels of the main window's web links and tool menus. The
// captions are placeholders until the language switch sets them from the program texts.
#include "core/forms/ActionIcons.h"
#include "core/forms/LnkLabel.h"
#include "core/forms/MainForm.h"
#include "core/forms/ProductTreePane.h"
#include "platform/forms/AccessibleNames.h"
#include "platform/forms/NamedWidget.h"
#include "platform/forms/ToolBarOverflow.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/DetailCopyMenus.h"
#include "services/EngineeringTools.h"
#include "services/forms/WebLinkActions.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

namespace {

QAction *item(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(name);
    return a;
}

QToolButton *textButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = NewNamed<QToolButton>(parent, name);
    b->setText(caption);
    b->setAutoRaise(true);
    return b;
}

// A drop-down button: its menu opens on the press.
QToolButton *dropDown(QWidget *parent, const char *name, const QString &caption, QMenu *menu)
{
    QToolButton *b = textButton(parent, name, caption);
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
    return b;
}

} // namespace

void TWebLinkActions::CreateComponents()
{
    // The labels that carry the links: hidden, their captions are texts other windows copy.
    for (auto [label, name] :
         {std::pair{&Engineering, "Engineering"}, std::pair{&LabelPF, "LabelPF"},
          std::pair{&LabelNewProducts, "LabelNewProducts"}, std::pair{&LabelKVIRD, "LabelKVIRD"}}) {
        *label = NewNamed<TLnkLabel>(m_form.PanelSubTop, name);
        (*label)->hide();
    }
    // The comparison's link is the article panel's, which the link menus and their QR codes
    // read and store back: one label for all.
    LnkLabelCompareMulti = qobject_cast<TLnkLabel *>(
        m_form.Detail().PanelComponent(QStringLiteral("LnkLabelCompareMulti")));
    if (!LnkLabelCompareMulti) {
        LnkLabelCompareMulti = NewNamed<TLnkLabel>(m_form.PanelSubTop, "LnkLabelCompareMulti");
        LnkLabelCompareMulti->hide();
    }
    CreateTopPanelButtons();
    CreateProductFamilyItems();
    CreateEngineeringItems();
    CreateCompareItems();
    CreateToolItems();
    ConnectWindowButtons();
}

void TWebLinkActions::CreateTopPanelButtons()
{
    QWidget *top = m_form.PanelTop;
    auto *row = qobject_cast<QBoxLayout *>(top->layout());

    // The online search stands beside the search fields; the second field offers it too.
    RightButton = NewNamed<QToolButton>(top, "RightButton");
    RightButton->setAutoRaise(true);
    RightButton->setIcon(ActionIcons::Tile(QStringLiteral("\u2197")));
    RightButton->setIconSize(QSize(24, 24));
    AccessibleNames::SetFallback(RightButton, QStringLiteral("Online search"));
    connect(RightButton, &QToolButton::clicked, this, [this] { ButtonSearchClick(); });
    QAction *second = m_form.EditID2->addAction(ActionIcons::Tile(QStringLiteral("\u2197")),
                                                QLineEdit::TrailingPosition);
    second->setObjectName(QStringLiteral("EditID2RightButton"));
    connect(second, &QAction::triggered, this, [this] { ButtonSearchClick(); });

    // The bar's buttons are made without a parent for the bar to take in (NewToolBarControl).
    PF_DropDown =
        dropDown(nullptr, "PF_DropDown", QStringLiteral("&Product families"), m_form.PopupMenuPF);
    PopupMenu_Engineering = NewNamed<QMenu>(&m_form, "PopupMenu_Engineering");
    Engineering_DropDown = dropDown(nullptr, "Engineering_DropDown", QStringLiteral("&Engineering"),
                                    PopupMenu_Engineering);
    ButtonNewProducts = textButton(nullptr, "ButtonNewProducts", QStringLiteral("&New products"));
    connect(ButtonNewProducts, &QToolButton::clicked, this, [this] { ButtonNewProducts2Click(); });
    ButtonWhatsNew = NewToolBarControl<QToolButton>("ButtonWhatsNew");
    ButtonWhatsNew->setAutoRaise(true);
    ButtonWhatsNew->setIcon(ActionIcons::Tile(QStringLiteral("\u2605")));
    ButtonWhatsNew->setIconSize(QSize(24, 24));
    AccessibleNames::SetFallback(ButtonWhatsNew, QStringLiteral("What's new"));
    connect(ButtonWhatsNew, &QToolButton::clicked, this, [this] { ButtonWhatsNewClick(); });

    // In a narrow window the link buttons fold into the menu of the bar's extension button.
    ToolBarWebLinks = NewNamed<QToolBar>(top, "ToolBarWebLinks");
    ToolBarWebLinks->setAccessibleName(QStringLiteral("Links"));
    for (QToolButton *b : {PF_DropDown, Engineering_DropDown, ButtonNewProducts, ButtonWhatsNew})
        ToolBarWebLinks->addWidget(b);
    // It gives way to the search fields (FitLinkBar): down to its extension button alone, so
    // that it does not widen the window's least width either.
    ToolBarWebLinks->setMinimumWidth(
        ToolBarWebLinks->style()->pixelMetric(QStyle::PM_ToolBarExtensionExtent) + 8);
    ToolBarWebLinks->installEventFilter(this);
    top->installEventFilter(this);
    ToolBarOverflow::Install(ToolBarWebLinks);
    if (!row)
        return;
    row->insertWidget(row->indexOf(m_form.PanelInput) + 1, RightButton);
    RightButton->setVisible(!m_form.PanelInput->isHidden());
    m_form.PanelInput->installEventFilter(this);
    const int feedback = row->indexOf(m_form.ButtonFeedback);
    row->insertWidget(feedback < 0 ? row->count() : feedback, ToolBarWebLinks);
}

bool TWebLinkActions::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form.PanelInput && RightButton &&
        (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        RightButton->setVisible(event->type() == QEvent::ShowToParent);
    if ((watched == ToolBarWebLinks && event->type() == QEvent::LayoutRequest) ||
        (watched == m_form.PanelTop && event->type() == QEvent::Resize))
        FitLinkBar();
    return QObject::eventFilter(watched, event);
}

void TWebLinkActions::FitLinkBar()
{
    QLayout *row = m_form.PanelTop->layout();
    if (!row || !ToolBarWebLinks)
        return;
    // The search fields first get the width they wish for beyond their least; the bar takes
    // what is left, up to its whole width, and folds the rest into its menu.
    const QWidget *fields = m_form.PanelInput;
    const int wish =
        fields->isHidden()
            ? 0
            : std::max(0, fields->sizeHint().width() - fields->minimumSizeHint().width());
    const int least = ToolBarWebLinks->minimumWidth();
    const int room = m_form.PanelTop->width() - row->minimumSize().width() - wish;
    ToolBarWebLinks->setMaximumWidth(
        std::clamp(least + room, least, std::max(least, ToolBarWebLinks->sizeHint().width())));
}

void TWebLinkActions::CreateProductFamilyItems()
{
    QMenu *menu = m_form.PopupMenuPF;
    CF1 = item(menu, QStringLiteral("CF1"), QStringLiteral("Connectivity finder"));
    connect(CF1, &QAction::triggered, this, [this] { ConFinderClick(); });
    menu->addSeparator();
    // The families with approvals stand in a submenu of their own.
    Approvals = NewNamed<QMenu>(&m_form, "Approvals");
    Approvals->setTitle(QStringLiteral("Approvals"));
    const QStringList approvals = {QStringLiteral("ApprovalsValves"),
                                   QStringLiteral("ApprovalsDerevedorDrives"),
                                   QStringLiteral("PFSensors"), QStringLiteral("PFAirPrep")};
    for (const WebLinks::TProductFamily &family : WebLinks::ProductFamilies()) {
        const QString name = QString::fromLatin1(family.Item);
        QAction *a = item(approvals.contains(name) ? Approvals : menu, name, name);
        a->setData(family.Tag);
        connect(a, &QAction::triggered, this, [this, a] { PFClick(a); });
    }
    menu->addMenu(Approvals);
}

void TWebLinkActions::CreateEngineeringItems()
{
    for (const EngineeringTools::TTool &tool : EngineeringTools::Tools()) {
        const QString name = QStringLiteral("EngineeringTool%1").arg(tool.Tag);
        QAction *a = item(PopupMenu_Engineering, name, name);
        a->setData(tool.Tag);
        connect(a, &QAction::triggered, this, [this, a] { Engineering_Click(a); });
    }
}

void TWebLinkActions::CreateCompareItems()
{
    // The in-house QR items may have made the menu already, and put it on the button.
    QToolButton *button = m_form.BtnCompareMulti;
    PopupMenu_ProductCompare = m_form.findChild<QMenu *>(QStringLiteral("PopupMenu_ProductCompare"),
                                                         Qt::FindDirectChildrenOnly);
    if (!PopupMenu_ProductCompare) {
        PopupMenu_ProductCompare = NewNamed<QMenu>(&m_form, "PopupMenu_ProductCompare");
        QMenu *menu = PopupMenu_ProductCompare;
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QWidget::customContextMenuRequested, menu,
                [button, menu](const QPoint &p) { menu->popup(button->mapToGlobal(p)); });
    }
    QMenu *menu = PopupMenu_ProductCompare;
    QAction *first = menu->actions().value(0);
    const struct
    {
        const char *name;
        const char *caption;
        int imageIndex;
    } actions[] = {{"MenuItemProductCompare", "Compare -> Copy", 0},
                   {"OutlookProductCompare", "Compare -> Outlook", 1},
                   {"FFProductCompare", "Compare -> Firefox", 2},
                   {"CHProductCompare", "Compare -> Chrome", 3},
                   {"IEProductCompare", "Compare -> Internet Explorer", 4},
                   {"EDProductCompare", "Compare -> Edge", 7}};
    for (const auto &a : actions) {
        auto *action = new QAction(QString::fromLatin1(a.caption), menu);
        action->setObjectName(QString::fromLatin1(a.name));
        action->setData(a.imageIndex);
        menu->insertAction(first, action);
        connect(action, &QAction::triggered, this,
                [this, index = a.imageIndex] { MenuItemProductCompareClick(index); });
    }
    // Internet Explorer is not to be had here; the other browsers' items follow their
    // installation.
    menu->findChild<QAction *>(QStringLiteral("IEProductCompare"))->setVisible(false);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        for (const char *browser : {"FF", "CH", "ED"}) {
            const QString search = QLatin1String(browser) + QStringLiteral("Search");
            auto *compare = menu->findChild<QAction *>(QLatin1String(browser) +
                                                       QStringLiteral("ProductCompare"));
            if (const auto *item = m_form.findChild<QAction *>(search))
                compare->setVisible(item->isVisible());
        }
    });
    ButtonsWithText10 = item(menu, QStringLiteral("ButtonsWithText10"), QStringLiteral("Text"));
    ButtonsWithText10->setCheckable(true);
    connect(ButtonsWithText10, &QAction::triggered, this, [this] { ButtonsWithTextClick(); });
}

void TWebLinkActions::CreateToolItems()
{
    QMenu *menu = m_form.DetailMenus().PopupMenuVarkoTools;
    if (!menu)
        return;
    FlowrateTool1 = item(menu, QStringLiteral("FlowrateTool1"), QStringLiteral("Flow rate ->"));
    AirSpring1 = item(menu, QStringLiteral("AirSpring1"), QStringLiteral("Air spring ->"));
    MenuItem12 = item(menu, QStringLiteral("MenuItem12"), QStringLiteral("TELQUOR ->"));
    connect(FlowrateTool1, &QAction::triggered, this, [this] { FlowrateTool1Click(); });
    connect(AirSpring1, &QAction::triggered, this, [this] { AirSpring1Click(); });
    connect(MenuItem12, &QAction::triggered, this, [this] { MenuItem12Click(); });
}

void TWebLinkActions::ConnectWindowButtons()
{
    TMainForm &f = m_form;
    connect(f.BtnCompareMulti, &QToolButton::clicked, this, [this] { BtnCompareMultiClick(); });
    connect(f.Tree().ButtonSearchTreeNodeInQuobel, &QToolButton::clicked, this,
            [this] { ButtonSearchTreeNodeInQuobelClick(); });
    connect(f.BtnQuenlot, &QToolButton::clicked, this, [this] { BtnQuenlotClick(); });
    connect(f.ButtonFeedback, &QToolButton::clicked, this, [this] { FeedbackClick(); });
    if (f.Detail().BtnFiori)
        connect(f.Detail().BtnFiori, &QToolButton::clicked, this, [this] { BtnFioriClick(); });
}
