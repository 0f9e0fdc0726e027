// The components of the article detail panel and their places: the pictures beside the
// article's texts, the action buttons on the main tool bar, the large photo and symbol
// floating over the window.
#include "core/forms/LnkLabel.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainFormControls.h"
#include "partslist/forms/PartsListCommands.h"
#include "platform/forms/NamedWidget.h"
#include "platform/forms/SignFaces.h"
#include "platform/forms/ToolBarOverflow.h"
#include "productinfo/CustomerData.h"
#include "productinfo/forms/ArticleDetailPanel.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

namespace {

// A 4:3 size with two uses: the fixed size of Image_SI0 and the size of the white NoConnection
// image. As both are 168 by 126, that image fills its label exactly.
constexpr QSize kSmallPicture(168, 126);

// Runs an action when the watched widget is clicked.
class ClickFilter : public QObject
{
public:
    // The parent owns the filter. onClick passes the watched widget as parent, so filter and
    // stored action are deleted together with it.
    ClickFilter(QObject *parent, std::function<void()> action)
        : QObject(parent), m_action(std::move(action))
    {
    }
    // Acts on the release of the left button. Presses, other buttons and other events go on to the
    // base class, which lets them through to the widget.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            // The release ends here once the action has run: returning true keeps it from the
            // widget's own handler and from being passed up to the parent widget, which may have a
            // click action too.
            m_action();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

// Shows and hides a widget as another is shown and hidden (by its own flag, not by the
// window's).
class VisibilityFollower : public QObject
{
public:
    // The leader owns the filter, so it lives as long as there are events to watch. The follower
    // is held as a plain pointer and has to be alive whenever the leader is shown or hidden.
    VisibilityFollower(QWidget *leader, QWidget *follower) : QObject(leader), m_follower(follower)
    {
    }
    // Reads the state from the leader's flag instead of from the event type, so showing and hiding
    // share one path. isHidden() is that flag; isVisible() would also be false while the window
    // itself is not shown, and the follower would then be hidden wrongly.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Sent whenever the widget's own flag changes, also while the window is not shown.
        if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
            m_follower->setVisible(!static_cast<QWidget *>(watched)->isHidden());
        // The event is observed, not consumed: the leader still handles its own showing and
        // hiding.
        return QObject::eventFilter(watched, event);
    }

private:
    // Not owned; the widget tree deletes it.
    QWidget *m_follower;
};

// Gives a widget without a click signal, such as a label or frame, an action and the hand cursor.
// Use it once for a widget: Qt asks the filter installed last first, and as that one consumes the
// release, an earlier action would no longer run. The actions passed in this code capture the
// panel, which therefore must outlive the clicks.
void onClick(QWidget *w, std::function<void()> action)
{
    w->installEventFilter(new ClickFilter(w, std::move(action)));
    w->setCursor(Qt::PointingHandCursor);
}

// Makes a component with its object name and the text a screen reader gives for it. The object
// name matters beyond the widget itself, as FPanelComponents is keyed by it.
template <typename T> T *named(QWidget *parent, const char *name, const QString &accessible)
{
    T *w = NewNamed<T>(parent, name);
    w->setAccessibleName(accessible);
    return w;
}

// The caption serves as the accessible name as well. The parent may be null for a button that a
// tool bar takes over later; until then nothing owns it.
QToolButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = named<QToolButton>(parent, name, caption);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

TLnkLabel *link(QWidget *parent, const char *name, const QString &accessible)
{
    return named<TLnkLabel>(parent, name, accessible);
}

// Makes a hidden child of the given parent that is not put into a layout here, so that it can lie
// over other widgets. The white Window colour needs the automatic fill to be painted; without the
// fill the widgets below would show through.
QFrame *floatingPanel(QWidget *parent, const char *name, const QString &accessible)
{
    auto *panel = named<QFrame>(parent, name, accessible);
    panel->setFrameShape(QFrame::Box);
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, Qt::white);
    panel->setPalette(p);
    panel->hide();
    return panel;
}

} // namespace

// Run once, after the window has made its own widgets and the parts-list commands: their pointers
// are used here without a null check, and the table at the end reads the object name of each.
// Widgets of the window are moved into this panel, not copied, so the window's pointers to them
// stay valid while their parent changes.
void TArticleDetailPanel::CreateComponents()
{
    // The panel's own layout replaces the plain one of the window's start.
    delete m_form.PanelSubTop->layout();
    // A widget holds one layout at a time, so the old one has to be deleted before this one is
    // made. Deleting a layout leaves its widgets alive.
    auto *subTop = new QVBoxLayout(m_form.PanelSubTop);
    subTop->setContentsMargins(0, 0, 0, 0);
    PanelSingleSelect =
        named<QWidget>(m_form.PanelSubTop, "PanelSingleSelect", QStringLiteral("Article"));
    PanelSingleSelect->setAutoFillBackground(true);
    subTop->addWidget(PanelSingleSelect);
    // Three parts side by side: the picture, the column of texts and buttons, and the symbol. The
    // column alone has a stretch factor, so it gets the width the other two leave.
    auto *single = new QHBoxLayout(PanelSingleSelect);
    single->setContentsMargins(4, 4, 4, 4);

    m_form.Image_SI0->setParent(PanelSingleSelect);
    // A fixed size keeps the texts beside it from shifting when pictures of different sizes follow
    // one another.
    m_form.Image_SI0->setFixedSize(kSmallPicture);
    m_form.Image_SI0->setAlignment(Qt::AlignCenter);
    m_form.Image_SI0->setAccessibleName(QStringLiteral("Picture"));
    onClick(m_form.Image_SI0, [this] { Image_SI0Click(); });
    single->addWidget(m_form.Image_SI0, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    single->addLayout(column, 1);

    // Part number with the quick-delivery marks, the app-portal button and the quantity.
    auto *head = new QHBoxLayout;
    // They get their parent here because the row they go into is not yet attached to any widget.
    for (QLabel *l : {m_form.LabelPartNo, m_form.LabelTypeCode, m_form.LabelDESCRIPTION})
        l->setParent(PanelSingleSelect);
    QFont big = m_form.LabelPartNo->font();
    big.setBold(true);
    // Scales the window's own font size instead of setting a fixed one: 9 points become 11.7.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    m_form.LabelPartNo->setFont(big);
    m_form.LabelPartNo->setAccessibleName(QStringLiteral("Part number"));
    head->addWidget(m_form.LabelPartNo);
    LabelStar = link(PanelSingleSelect, "LabelStar", QStringLiteral("Quick delivery"));
    LabelStar2 = link(PanelSingleSelect, "LabelStar2", QStringLiteral("Quick delivery"));
    LabelStar3 = link(PanelSingleSelect, "LabelStar3", QStringLiteral("Quick delivery"));
    // The first two marks carry a stopwatch sign; the third gets no text here.
    LabelStar->setText(QStringLiteral("\u23F1"));
    LabelStar2->setText(QStringLiteral("\u23F1"));
    SignFaces::Name(LabelStar);
    SignFaces::Name(LabelStar2);
    for (QLabel *star : {LabelStar, LabelStar2, LabelStar3}) {
        // Hidden explicitly, since Qt shows a parent's children along with it unless they were
        // hidden themselves. The same holds for the other components hidden below.
        star->hide();
        head->addWidget(star);
    }
    m_form.BtnQuenlot->setParent(PanelSingleSelect);
    m_form.BtnQuenlot->setAccessibleName(QStringLiteral("App portal"));
    head->addWidget(m_form.BtnQuenlot);
    // Takes up the spare width, so the marks and the button stay next to the part number.
    head->addStretch(1);
    column->addLayout(head);

    m_form.PanelAddSearchKey->setParent(PanelSingleSelect);
    column->addWidget(m_form.PanelAddSearchKey);
    // This bold font is used twice: for the type code and, further down, for the article state
    // banner.
    QFont bold = m_form.LabelTypeCode->font();
    bold.setBold(true);
    m_form.LabelTypeCode->setFont(bold);
    m_form.LabelTypeCode->setAccessibleName(QStringLiteral("Type code"));
    m_form.LabelDESCRIPTION->setAccessibleName(QStringLiteral("Description"));
    // A long description runs on over more lines instead of demanding a wider panel.
    m_form.LabelDESCRIPTION->setWordWrap(true);
    column->addWidget(m_form.LabelTypeCode);
    column->addWidget(m_form.LabelDESCRIPTION);

    // Null if the banner is some other kind of widget. It then still gets its parent, name, fill
    // and place, and just the text alignment and font are left out.
    auto *bannerLabel = qobject_cast<QLabel *>(m_form.PanelOutdatedProducts);
    m_form.PanelOutdatedProducts->setParent(PanelSingleSelect);
    m_form.PanelOutdatedProducts->setAccessibleName(QStringLiteral("Article state"));
    m_form.PanelOutdatedProducts->setAutoFillBackground(true);
    if (bannerLabel) {
        bannerLabel->setAlignment(Qt::AlignCenter);
        bannerLabel->setFont(bold);
    }
    column->addWidget(m_form.PanelOutdatedProducts);
    m_form.Label_Add_Message->setParent(PanelSingleSelect);
    m_form.Label_Add_Message->setAccessibleName(QStringLiteral("Message"));
    column->addWidget(m_form.Label_Add_Message);
    // Counts from 1 so that index and name agree: entry 3 is "Label_Add_Info3" with the helper
    // "Label_Add_Info3_Helper". Entry 0 of both arrays stays null, so loops over them must start
    // at 1.
    for (size_t i = 1; i <= 9; ++i) {
        const QByteArray name = "Label_Add_Info" + QByteArray::number(static_cast<int>(i));
        Label_Add_Info[i] = named<QLabel>(PanelSingleSelect, name.constData(),
                                          QStringLiteral("Additional information %1").arg(i));
        Label_Add_Info[i]->setAutoFillBackground(true);
        Label_Add_Info[i]->hide();
        column->addWidget(Label_Add_Info[i]);
        // The helper is in no layout, so it takes no room beside its visible partner. The joined
        // name is a temporary that lives until the end of this statement.
        Label_Add_Info_Helper[i] =
            named<QLabel>(PanelSingleSelect, (name + "_Helper").constData(),
                          QStringLiteral("Additional information %1").arg(i));
        Label_Add_Info_Helper[i]->hide();
    }

    // The configuration buttons of articles with ident codes.
    auto *configure = new QHBoxLayout;
    // Made here, while the other three buttons of this row come from the window.
    BtnConfigure = button(PanelSingleSelect, "BtnConfigure", QStringLiteral("Configure"));
    // The signs of the first three say nothing when read out: they are read by what they do.
    const struct
    {
        QToolButton *button;
        QString caption;
        QString name;
    } configButtons[] = {{m_form.BtnCheckConfiguration, QStringLiteral("\u2714"),
                          QStringLiteral("Check configuration")},
                         {m_form.BtnGetConfigDatasheet, QStringLiteral("\U0001F4C4"),
                          QStringLiteral("Configuration datasheet")},
                         {m_form.BtnGetConfigOverview, QStringLiteral("\u2630"),
                          QStringLiteral("Configuration overview")},
                         {BtnConfigure, QStringLiteral("Configure"), QStringLiteral("Configure")}};
    for (const auto &[b, caption, name] : configButtons) {
        b->setParent(PanelSingleSelect);
        // A text the window has already given stays. BtnConfigure has its caption from button(),
        // so its entry in the table serves for the accessible name and the order.
        if (b->text().isEmpty())
            b->setText(caption);
        b->setAccessibleName(name);
        b->hide();
        configure->addWidget(b);
    }
    configure->addStretch(1);
    column->addLayout(configure);

    // The online search link and the filter-9 link are the panel's visible links; the
    // article's other links are held by hidden labels whose captions carry texts for the
    // copy and export dialogs ("with table header", "Links", ...), read with their links
    // by the buttons, menus and copies.
    auto *linkRow = named<QWidget>(PanelSingleSelect, "PanelArticleLinks", QStringLiteral("Links"));
    // With the horizontal policy Ignored, the width of the links does not count towards the least
    // width of the panel; in a narrow window the row is cut off instead of holding the window
    // open.
    linkRow->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *links = new QHBoxLayout(linkRow);
    links->setContentsMargins(0, 0, 0, 0);
    links->setSpacing(10);
    const std::pair<const char *, const char *> shown[] = {{"LnkLabelFilter9", "Filter"},
                                                           {"LabelSearchSP", "Online search"}};
    for (const auto &[name, accessible] : shown) {
        TLnkLabel *l = link(linkRow, name, QString::fromLatin1(accessible));
        l->setText(QString::fromLatin1(accessible));
        // The filter link starts hidden, the online search link visible.
        if (qstrcmp(name, "LnkLabelFilter9") == 0)
            l->hide();
        links->addWidget(l);
        // Inserting a name that is already there replaces its entry, so the names have to differ
        // across all the inserts of this method. The table holds guarded pointers, which turn null
        // when a component is deleted.
        FPanelComponents.insert(QString::fromLatin1(name), l);
    }
    links->addStretch(1);
    column->addWidget(linkRow);
    // Fetched back by name, as the loop keeps no typed pointer. The key must match the name in the
    // list above, or the field becomes null; LabelSearch below depends on its list in the same
    // way.
    LabelSearchSP =
        qobject_cast<TLnkLabel *>(FPanelComponents.value(QStringLiteral("LabelSearchSP")));
    const std::pair<const char *, const char *> held[] = {
        {"LnkLabelDatasheet", "Data sheet"},
        {"LnkLabelCAD", "CAD"},
        {"LnkLabelAccessories", "Accessories"},
        {"LnkLabelSpareParts", "Spare parts"},
        {"LabelPhoto", "Photo"},
        {"LabelDrawing", "Drawing"},
        {"LabelSymbol", "Symbol"},
        {"LnkLabelDocumentation", "Documentation"},
        {"LnkLabelRelDatasheet", "Reliability data sheet"},
        {"LnkLabelManual", "User manual"},
        {"LnkLabelLocalFile", "Local file"},
        {"LnkLabelEPLAN", "EPLAN"},
        {"LabelAdd2OnlineBasket", "Online basket"},
        {"LnkLabelCompareMulti", "Product comparison"},
        {"LabelSearch", "Product page"}};
    // These labels are children of the panel but are put into no layout, so they hold their links
    // without taking up room.
    for (const auto &[name, accessible] : held) {
        TLnkLabel *l = link(PanelSingleSelect, name, QString::fromLatin1(accessible));
        l->hide();
        FPanelComponents.insert(QString::fromLatin1(name), l);
    }
    LabelSearch = qobject_cast<TLnkLabel *>(FPanelComponents.value(QStringLiteral("LabelSearch")));

    Image_Sym = named<UnitMain::TImage>(PanelSingleSelect, "Image_Sym", QStringLiteral("Symbol"));
    Image_Sym->setAlignment(Qt::AlignTop | Qt::AlignRight);
    // Starts with no width, which leaves the room to the text column as long as no symbol has
    // widened it.
    Image_Sym->setFixedWidth(0);
    onClick(Image_Sym, [this] { ImageSymClick(); });
    single->addWidget(Image_Sym, 0, Qt::AlignTop);

    // Goes to the front of the stroke length row, ahead of what the window has put there. If that
    // row has no horizontal layout, the label is made but not placed.
    Label_X = named<QLabel>(m_form.Panel_XLength, "Label_X", QStringLiteral("Stroke length"));
    if (auto *xLength = qobject_cast<QHBoxLayout *>(m_form.Panel_XLength->layout()))
        xLength->insertWidget(0, Label_X);
    // textEdited comes from the user's typing, not from setText(), so filling the field by code
    // does not start an update. Both flags are read at each edit, so a change in the customer's
    // columns takes effect without connecting again. With the panel as context, the connection
    // ends when the panel is deleted.
    connect(m_form.Edit_X, &QLineEdit::textEdited, this, [this] {
        if (m_form.FCustomerData->FInfoColumns[4].Shown &&
            m_form.FCustomerData->FInfoColumns[4].ShowAlternatives)
            UpdateAlternatives();
    });

    // The article's actions on a bar of their own, shown and hidden with the main tool bar
    // (which holds the quantity and the parts-list buttons and never folds away), so that
    // they fold into the bar's menu when the window is narrow.
    ToolBarArticle =
        named<QToolBar>(PanelSingleSelect, "ToolBarArticle", QStringLiteral("Actions"));
    // Made without a parent for the bar to take in (NewToolBarControl).
    BtnDocumentation = button(nullptr, "BtnDocumentation", QStringLiteral("Documentation"));
    BtnDataSheet = button(nullptr, "BtnDataSheet", QStringLiteral("Data sheet"));
    BtnAccessories = button(nullptr, "BtnAccessories", QStringLiteral("Accessories"));
    BtnCAD = button(nullptr, "BtnCAD", QStringLiteral("CAD"));
    BtnSpareParts = button(nullptr, "BtnSpareParts", QStringLiteral("Spare parts"));
    BtnUserManual = button(nullptr, "BtnUserManual", QStringLiteral("User manual"));
    BtnCopyAll = button(nullptr, "BtnCopyAll", QStringLiteral("Copy"));
    BtnAdd2Basket = button(nullptr, "BtnAdd2Basket", QStringLiteral("Basket"));
    ButtonAdd2Sorvane = button(nullptr, "ButtonAdd2Sorvane", QStringLiteral("Sorvane"));
    // The order of this list is the order on the bar. Adding a button also gives it its parent,
    // and with that its owner.
    for (QToolButton *b : {BtnDocumentation, BtnDataSheet, BtnAccessories, BtnCAD, BtnSpareParts,
                           BtnUserManual, BtnCopyAll, BtnAdd2Basket, ButtonAdd2Sorvane})
        ToolBarArticle->addWidget(b);
    // ToolBarArticle is missing from the component table below: changes by name reach ToolBarMain,
    // and this filter carries its visibility over.
    m_form.ToolBarMain->installEventFilter(
        new VisibilityFollower(m_form.ToolBarMain, ToolBarArticle));
    // The filter reports changes alone, so the state at the start has to be copied once by hand.
    ToolBarArticle->setVisible(!m_form.ToolBarMain->isHidden());
    // Groups buttons in a plain widget with a row layout. Added to the tool bar as one item, such
    // a group stays together when the bar folds. It has no parent until the bar takes it in.
    const auto bar = [](const char *name, const QString &accessible) {
        auto *w = named<QWidget>(nullptr, name, accessible);
        auto *row = new QHBoxLayout(w);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        return w;
    };
    ToolBar07 = bar("ToolBar07", QStringLiteral("Delivery"));
    BtnDeliveryDate = button(ToolBar07, "BtnDeliveryDate", QStringLiteral("Shipping date"));
    BtnFiori = button(ToolBar07, "BtnFiori", QStringLiteral("Fiori"));
    ToolBar07->layout()->addWidget(BtnDeliveryDate);
    ToolBar07->layout()->addWidget(BtnFiori);
    ToolBarRelDataSheet = bar("ToolBarRelDataSheet", QStringLiteral("Reliability data sheet"));
    // No field keeps this button: the panel holds its bar, and the button can be reached as a
    // child of that bar.
    ToolBarRelDataSheet->layout()->addWidget(
        button(ToolBarRelDataSheet, "BtnRelDataSheet", QStringLiteral("Reliability data sheet")));
    // The bars stand under the article's texts; the reliability data sheet and the delivery
    // date fold away with the actions in a narrow window.
    if (auto *top = qobject_cast<QHBoxLayout *>(m_form.PanelTop->layout()))
        top->removeWidget(m_form.ToolBarMain);
    // The old row gives the bar up first, so that from here on one layout alone places it.
    m_form.ToolBarMain->setParent(PanelSingleSelect);
    // Added after the action buttons, these two groups stand at the end of the bar, where folding
    // begins when the width runs out.
    ToolBarArticle->addWidget(ToolBarRelDataSheet);
    ToolBarArticle->addWidget(ToolBar07);
    // What a narrow window folds behind the bars' extension buttons stays reachable.
    ToolBarOverflow::Install(m_form.ToolBarMain);
    ToolBarOverflow::Install(ToolBarArticle);
    auto *bars = new QHBoxLayout;
    bars->setSpacing(6);
    bars->addWidget(m_form.ToolBarMain);
    // The stretch gives the spare width to the actions, so that as many of them as possible stay
    // unfolded.
    bars->addWidget(ToolBarArticle, 1);
    column->addLayout(bars);

    // The large photo over the top of the window, the quick datasheet's labels below it.
    PanelPhotoHiRes = floatingPanel(m_form.PanelClient, "PanelPhotoHiRes", QStringLiteral("Photo"));
    ImagePICHiRes = named<QLabel>(PanelPhotoHiRes, "ImagePICHiRes", QStringLiteral("Photo"));
    // The large photo's panel has no layout of its own: its contents are placed by coordinates,
    // starting 15 pixels from the left and top edges.
    ImagePICHiRes->move(15, 15);
    // Mouse events pass through the picture to the panel under it, whose click filter then runs
    // the action.
    ImagePICHiRes->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Index and name agree here too, from "Label1" to "Label10", with entry 0 left null. The
    // labels get neither text nor position at this point.
    for (size_t i = 1; i <= 10; ++i) {
        const QByteArray name = "Label" + QByteArray::number(static_cast<int>(i));
        QuickDatasheetLabels[i] =
            named<QLabel>(PanelPhotoHiRes, name.constData(), QStringLiteral("Datasheet feature"));
        QuickDatasheetLabels[i]->setWordWrap(true);
    }
    onClick(PanelPhotoHiRes, [this] { PanelPhotoHiResClick(); });
    PanelSymHiRes = floatingPanel(m_form.PanelClient, "PanelSymHiRes", QStringLiteral("Symbol"));
    ImageSymHiRes = named<QLabel>(PanelSymHiRes, "ImageSymHiRes", QStringLiteral("Symbol"));
    ImageSymHiRes->move(15, 15);
    ImageSymHiRes->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The small symbol and this panel share one handler, which is not told which of the two was
    // clicked.
    onClick(PanelSymHiRes, [this] { ImageSymClick(); });
    onClick(m_form.ImageAccPhoto, [this] { ImageAccPhotoClick(); });

    // Spare height collects below the bars, so the texts stay together at the top.
    column->addStretch(1);
    // The panel's least height holds the picture and a line of each kind of text; the
    // splitter starts there.
    m_form.PanelSubTop->setMinimumHeight(std::max(m_form.PanelSubTop->minimumHeight(),
                                                  m_form.PanelSubTop->minimumSizeHint().height()));

    // A new QImage of a given size has undefined contents, so the fill is needed before the image
    // may be shown.
    NoConnection = QImage(kSmallPicture, QImage::Format_RGB32);
    NoConnection.fill(Qt::white);

    // The panel's components by name for its decisions.
    for (QObject *o : std::initializer_list<QObject *>{PanelSingleSelect,
                                                       m_form.Image_SI0,
                                                       Image_Sym,
                                                       m_form.LabelPartNo,
                                                       m_form.LabelTypeCode,
                                                       m_form.LabelDESCRIPTION,
                                                       LabelStar,
                                                       LabelStar2,
                                                       LabelStar3,
                                                       Label_X,
                                                       m_form.PartsListCommands().EditNo,
                                                       m_form.EditID1,
                                                       m_form.EditID2,
                                                       m_form.Edit_X,
                                                       m_form.BtnQuenlot,
                                                       BtnConfigure,
                                                       m_form.BtnCheckConfiguration,
                                                       m_form.BtnGetConfigOverview,
                                                       m_form.BtnGetConfigDatasheet,
                                                       m_form.Panel_XLength,
                                                       m_form.PanelOutdatedProducts,
                                                       m_form.Label_Add_Message,
                                                       BtnDocumentation,
                                                       BtnDataSheet,
                                                       BtnAccessories,
                                                       BtnCAD,
                                                       BtnSpareParts,
                                                       BtnUserManual,
                                                       BtnCopyAll,
                                                       BtnAdd2Basket,
                                                       ButtonAdd2Sorvane,
                                                       m_form.ToolBarMain,
                                                       ToolBar07,
                                                       BtnDeliveryDate,
                                                       BtnFiori,
                                                       ToolBarRelDataSheet,
                                                       m_form.BtnCompareMulti,
                                                       m_form.BtnCADCompare,
                                                       m_form.CopyID1MatchCode})
        FPanelComponents.insert(o->objectName(), o);
    // Starts at 1 because entry 0 is null and its object name could not be read.
    for (size_t i = 1; i <= 9; ++i) {
        FPanelComponents.insert(Label_Add_Info[i]->objectName(), Label_Add_Info[i]);
        FPanelComponents.insert(Label_Add_Info_Helper[i]->objectName(), Label_Add_Info_Helper[i]);
    }
    CreatePictureFetcher();
}
