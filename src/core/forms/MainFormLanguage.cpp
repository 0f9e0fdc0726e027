// The settings dialog's switches for the windows on top and the buttons with captions.
#include "core/forms/ActionIcons.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/forms/ComponentIndex.h"
#include "productinfo/CustomerData.h"
#include "productinfo/forms/ReverseAccessoriesSearch.h"

#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QToolBar>
#include <QToolButton>

namespace {

// Pixels of the text alone in the widget's own font; a caller that wants room beside it adds that
// itself.
int textWidth(const QWidget *widget, const QString &text)
{
    return QFontMetrics(widget->font()).horizontalAdvance(text);
}

// Tool buttons that show their captions (beside the image when "list" is set) or not.
void setTextButtons(QWidget *bar, Qt::ToolButtonStyle style)
{
    // A real tool bar holds one style for the whole bar. Any other widget has no such property, so
    // the tool buttons below it, at every depth, are set one by one; a null bar is ignored.
    if (auto *toolBar = qobject_cast<QToolBar *>(bar)) {
        toolBar->setToolButtonStyle(style);
        return;
    }
    if (!bar)
        return;
    const QList<QToolButton *> buttons = bar->findChildren<QToolButton *>();
    for (QToolButton *b : buttons)
        b->setToolButtonStyle(style);
}

// The counterpart of setTextButtons: in a plain panel the first tool button found speaks for the
// rest. A null bar or one without tool buttons counts as text beside the icon.
Qt::ToolButtonStyle textButtonsOf(const QWidget *bar)
{
    if (const auto *toolBar = qobject_cast<const QToolBar *>(bar))
        return toolBar->toolButtonStyle();
    const QToolButton *first = bar ? bar->findChild<QToolButton *>() : nullptr;
    return first ? first->toolButtonStyle() : Qt::ToolButtonTextBesideIcon;
}

} // namespace

void TMainForm::CheckBoxStayOnTopClick(QObject *sender)
{
    Q_UNUSED(sender);
    // Without a settings dialog the windows count as not on top.
    const bool onTop = Settings && Settings->CheckBoxStayOnTop->isChecked();
    const QList<QWidget *> windows = {this, PartListForm};
    for (QWidget *w : windows) {
        // A window that already has the wanted state is left out, which spares it being hidden and
        // shown again.
        if (!w || w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
            continue;
        // A new window flag hides the window; show it again where it was.
        const bool shown = w->isVisible();
        w->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
        if (shown)
            w->show();
    }
}

// Applies the check box in a fixed order: missing tiles first, then captions and widths, then the
// positions in the parts-list row, which are computed from those widths, and last the style of the
// other tool bars, copied from ToolBar01. The parts-list buttons are null while there is no
// parts-list window, so each use has to allow for that. Without a settings dialog nothing changes.
void TMainForm::CheckBoxButtonsWithTextClick(QObject *sender)
{
    Q_UNUSED(sender);
    if (!Settings)
        return;
    const bool withText = Settings->CheckBoxButtonsWithText->isChecked();
    QWidget *toolBarMain = ToolBarMain;
    QWidget *editNo = PartsListCommands().EditNo;
    QWidget *toolBar01 = PartsListCommands().ToolBar01;
    TPartListForm *const partsList = PartListForm;
    QAbstractButton *icCheck = partsList ? partsList->ButtonICCheck : nullptr;
    QAbstractButton *myProjects = partsList ? partsList->BtnAdd2MyProjects : nullptr;
    QAbstractButton *alternatives = partsList ? partsList->BtnPartsListAlternatives : nullptr;
    QAbstractButton *saveOwnFormat = partsList ? partsList->ButtonSaveVarkoFormat : nullptr;
    QAbstractButton *loadList = partsList ? partsList->ButtonLoadPL : nullptr;
    QAbstractButton *saveList = partsList ? partsList->ButtonSavePL : nullptr;
    const char *const menuItems[] = {"ButtonsWithText1", "ButtonsWithText2", "ButtonsWithText3",
                                     "ButtonsWithText4", "ButtonsWithText5", "ButtonsWithText7",
                                     "ButtonsWithText8", "ButtonsWithText9", "ButtonsWithText10",
                                     "ButtonsWithText11"};
    // Sets the width at once and not through a layout, so the row placement further down can
    // already read it.
    auto setCaption = [](QAbstractButton *b, const QString &caption, int width) {
        if (!b)
            return;
        b->setText(caption);
        b->setFixedWidth(width);
    };

    // Every button that can lose its caption shows its tile, with the caption beside it
    // when it has one.
    for (const QString &name : ActionIcons::TextlessButtonNames()) {
        // The name is looked up in the main window first and only then in the parts-list window.
        auto *button = component<QToolButton>(this, name);
        if (!button)
            button = component<QToolButton>(partsList, name);
        // A button with an image keeps it, so repeated calls make no new tiles.
        if (!button || !button->icon().isNull())
            continue;
        button->setIcon(ActionIcons::Tile(ActionIcons::GlyphFor(name)));
        button->setIconSize(QSize(24, 24));
        // A text-only button would not show the tile it was just given.
        if (button->toolButtonStyle() == Qt::ToolButtonTextOnly)
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }

    if (withText) {
        // With captions the bar is 57 pixels high and EditNo sits at y 13; without them it is 40
        // and y 8. Both branches have to set both values, or switching back would leave a mixed
        // state.
        if (toolBarMain)
            toolBarMain->setFixedHeight(57);
        if (editNo)
            editNo->move(editNo->x(), 13);
        setTextButtons(toolBar01, Qt::ToolButtonTextUnderIcon);
        for (const char *name : menuItems) {
            // The menu items only mirror the check box. setChecked emits toggled but not
            // triggered.
            if (auto *item = component<QAction>(this, name))
                item->setChecked(true);
        }
        // The tooltip is the source of this caption, so it must hold the right text before this
        // point.
        if (QAbstractButton *reverse = ReverseAccessories().BtnRevAccessories)
            reverse->setText(reverse->toolTip());
        setCaption(icCheck, QStringLiteral("IC Check"), 82);
        setCaption(myProjects, QStringLiteral("MyVarko Projects"), 146);
        // The button is touched only if information column 4 shows alternatives. The tooltip is
        // set first because the caption is built from it, and the width is then measured from the
        // finished caption, arrow included.
        if (FCustomerData->FInfoColumns[4].ShowAlternatives && alternatives) {
            alternatives->setToolTip(FCustomerData->InfoColumnCaption(4));
            alternatives->setText(QStringLiteral("↔  ") + alternatives->toolTip());
            alternatives->setFixedWidth(textWidth(alternatives, alternatives->text()));
        }
        setCaption(saveOwnFormat, QStringLiteral("Varko Format"), 120);
        // Each button is paired with the number of its program string, which serves as caption and
        // tooltip.
        const std::pair<QAbstractButton *, int> lists[] = {{loadList, 223}, {saveList, 224}};
        for (const auto &[button, number] : lists) {
            if (!button)
                continue;
            const QString caption = Language().GetProgramString(number);
            // 36 pixels are added to the text width: a caption measuring 60 gives a button 96
            // wide.
            setCaption(button, caption, textWidth(button, caption) + 36);
            button->setToolTip(caption);
        }
    } else {
        setCaption(icCheck, QString(), 28);
        setCaption(myProjects, QString(), 48);
        if (FCustomerData->FInfoColumns[4].ShowAlternatives && alternatives) {
            alternatives->setToolTip(FCustomerData->InfoColumnCaption(4));
            setCaption(alternatives, QStringLiteral(" ↔ "), 28);
        }
        setCaption(saveOwnFormat, QString(), 48);
        const std::pair<QAbstractButton *, int> lists[] = {{loadList, 223}, {saveList, 224}};
        for (const auto &[button, number] : lists) {
            setCaption(button, QString(), 48);
            // With the caption gone, the tooltip still tells what the button does.
            if (button)
                button->setToolTip(Language().GetProgramString(number));
        }
        // ToolBar01's style is also what the other tool bars receive at the end, so it has to be
        // set before that.
        setTextButtons(toolBar01, Qt::ToolButtonTextBesideIcon);
        // The next language switch gives these their captions back; their tiles stay.
        for (const QString &name : ActionIcons::TextlessButtonNames()) {
            if (auto *button = component<QAbstractButton>(this, name))
                button->setText(QString());
        }
        if (toolBarMain)
            toolBarMain->setFixedHeight(40);
        if (editNo)
            editNo->move(editNo->x(), 8);
        for (const char *name : menuItems) {
            if (auto *item = component<QAction>(this, name))
                item->setChecked(false);
        }
    }

    // The parts-list buttons follow each other, 2 pixels apart.
    if (loadList) {
        // The row starts 2 pixels right of the SAP export button, or at 177 if that is absent or
        // hidden: an export button at x 100 and 60 wide puts the load button at 162. isHidden asks
        // for the button's own state, so the result does not depend on whether its window is on
        // screen yet.
        const QWidget *sapExport = partsList->SAPXLS_Export;
        loadList->move(sapExport && !sapExport->isHidden() ? sapExport->x() + sapExport->width() + 2
                                                           : 177,
                       loadList->y());
        QWidget *previous = loadList;
        // Each button is placed from the one before it, so the widths must be final here. Without
        // captions and with all buttons present, a load button at 177 and 48 wide puts the others
        // at 227, 277, 327, 357 and 407. A missing button leaves no gap, but a hidden one keeps
        // its place.
        for (QWidget *next : std::initializer_list<QWidget *>{saveList, saveOwnFormat, icCheck,
                                                              myProjects, alternatives}) {
            if (!next)
                continue;
            next->move(previous->x() + previous->width() + 2, next->y());
            previous = next;
        }
    }
    if (toolBar01) {
        // The style is read back from ToolBar01 instead of being derived from the check box, so
        // the bars below follow whatever it has now. A name that finds no widget is passed over by
        // setTextButtons.
        const Qt::ToolButtonStyle style = textButtonsOf(toolBar01);
        for (const char *name : {"ToolBar02", "ToolBar03", "ToolBar04", "ToolBar05", "ToolBar06",
                                 "ToolBar07", "ToolBar08", "ToolBar09", "ToolBar10", "ToolBar12",
                                 "ToolBar14", "ToolBarRelDataSheet"})
            setTextButtons(component<QWidget>(this, name), style);
        // The bar's new style is laid out later: its width is the one it asks for now.
        PartsListCommands().FitQuantityPanel();
    }
}
