/*
 * Asks the user what to do with one parts-list row that has alternatives. The constructor builds
 * the widgets once; for each row ShowRow fills them and keeps a copy of the row's data, then Ask
 * runs the dialog and returns the choice, and Quantities reads the fields. The replace, insert and
 * skip buttons, and clicks on an alternative's box or texts, end the dialog by calling done with a
 * result code, while the compare buttons work from the kept copy and leave it open. A static queue
 * can answer Ask without showing anything.
 */
#include "partslist/forms/UnitAlternativeForm.h"

#include "core/StartValues.h"
#include "core/forms/ActionIcons.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/LnkLabel.h"
#include "core/forms/MainForm.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/TColor.h"
#include "platform/forms/AccessibleNames.h"
#include "platform/forms/NamedWidget.h"
#include "productinfo/forms/ArticleCadActions.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QList<TFormAlternative::Answerer> &queued()
{
    // Built at the first call and shared by all dialogs of the class, not held per dialog.
    static QList<TFormAlternative::Answerer> answers;
    return answers;
}

constexpr QSize kClientSize(590, 339);
constexpr QSize kPictureSize(128, 96);
// The main window's pictures of the replace and insert buttons.
constexpr int kReplacePicture = 17;
constexpr int kInsertPicture = 18;
const QString kReplaceGlyph = QStringLiteral("\u21C4");
const QString kInsertGlyph = QStringLiteral("\u25BC");

void setBackground(QWidget *w, std::uint32_t bgr)
{
    // The number holds blue in its high byte and red in its low one: 0xDFDFFF is blue DF, green
    // DF, red FF, a light red. The box paints this colour as its background only with
    // autoFillBackground set.
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ColorFromTColor(bgr));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QLabel *newLabel(QWidget *parent, const QString &name, bool wrap = false)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setWordWrap(wrap);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

QLabel *newPicture(QWidget *parent, const QString &name)
{
    QLabel *l = newLabel(parent, name);
    l->setFixedSize(kPictureSize);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QToolButton *speedButton(QWidget *parent, const QString &name, const QString &glyph, int picture)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setAutoRaise(true);
    // An empty glyph makes a text button: the caller sets the text, and the picture number is not
    // used.
    if (glyph.isEmpty()) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    } else {
        b->setIcon(ActionIcons::Tile(glyph));
        b->setIconSize(QSize(24, 24));
        b->setProperty("imageIndex", picture);
    }
    return b;
}

void showPicture(QLabel *label, const QImage &picture)
{
    // A null picture must clear the label, or the picture of the row before would stay.
    if (picture.isNull()) {
        label->clear();
        return;
    }
    // Scaled to fit into 128 by 96, up or down: 400 by 200 becomes 128 by 64, and 64 by 48 grows
    // to 128 by 96. The label itself keeps the size that newPicture fixed.
    label->setPixmap(QPixmap::fromImage(
        picture.scaled(kPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// A hint's first line, the name a screen reader reads for a button that shows a picture.
QString firstLine(const QString &hint)
{
    // A hint of "Replace", a line break and an explanation gives "Replace". A hint with no break
    // comes back whole, an empty one stays empty.
    return hint.section(QStringLiteral("\r\n"), 0, 0);
}

} // namespace

TFormAlternative::TFormAlternative(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint |
                          // Above the parts-list window, which stays on top of the others.
                          Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormAlternative"));
    // FormCreate reads the buttons of each area, so the widgets must exist first.
    CreateComponents();
    FormCreate();
}

TFormAlternative::TAlternativeArea TFormAlternative::CreateArea(int k)
{
    // The index counts from 0, the object names from 1: k = 0 gives GroupBoxAlternative1,
    // EditAlternative1Quantity and BtnAlternative1Replace.
    const QString n = QString::number(k + 1);
    const QString prefix = QStringLiteral("Alternative") + n;
    TAlternativeArea a;
    a.GroupBox = new QGroupBox(this);
    a.GroupBox->setObjectName(QStringLiteral("GroupBox") + prefix);
    setBackground(a.GroupBox, 0xF3F3F3);
    a.Image = newPicture(a.GroupBox, QStringLiteral("Image") + prefix);
    a.Quantity = new QLineEdit(a.GroupBox);
    a.Quantity->setObjectName(QStringLiteral("Edit") + prefix + QStringLiteral("Quantity"));
    a.Quantity->setAlignment(Qt::AlignRight);
    a.PartNo = newLabel(a.GroupBox, QStringLiteral("Label") + prefix + QStringLiteral("PartNo"));
    a.Type = newLabel(a.GroupBox, QStringLiteral("Label") + prefix + QStringLiteral("Type"), true);
    a.Description =
        newLabel(a.GroupBox, QStringLiteral("Label") + prefix + QStringLiteral("Decription"), true);
    a.PU = newLabel(a.GroupBox, QStringLiteral("Label") + prefix + QStringLiteral("PU"));
    a.Difference =
        newLabel(a.GroupBox, QStringLiteral("Label") + prefix + QStringLiteral("Difference"), true);
    QPalette orange = a.Difference->palette();
    orange.setColor(QPalette::WindowText, ColorFromTColor(0x0080FF));
    a.Difference->setPalette(orange);
    a.CADCompare = speedButton(a.GroupBox, QStringLiteral("CADCompare") + prefix, QString(), 0);
    a.CADCompare->setText(QStringLiteral("CAD"));
    a.Replace = speedButton(a.GroupBox, QStringLiteral("Btn") + prefix + QStringLiteral("Replace"),
                            kReplaceGlyph, kReplacePicture);
    a.InsertBelow =
        speedButton(a.GroupBox, QStringLiteral("Btn") + prefix + QStringLiteral("InsertBelow"),
                    kInsertGlyph, kInsertPicture);

    auto *column = new QVBoxLayout(a.GroupBox);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(3);
    column->addWidget(a.Image, 0, Qt::AlignHCenter);
    column->addWidget(a.Quantity);
    for (QLabel *l : {a.PartNo, a.Type, a.Description, a.PU, a.Difference})
        column->addWidget(l);
    column->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    buttons->addWidget(a.CADCompare);
    buttons->addStretch(1);
    buttons->addWidget(a.Replace);
    buttons->addWidget(a.InsertBelow);
    column->addLayout(buttons);

    // A click on the alternative's box or any of its texts replaces the row by it.
    for (QWidget *w : std::initializer_list<QWidget *>{a.GroupBox, a.Image, a.PartNo, a.Type,
                                                       a.Description, a.PU, a.Difference}) {
        // The quantity field and the buttons get no filter, so a click there does not replace the
        // row. The field lies inside the box, and eventFilter would take its clicks too if it were
        // filtered.
        w->setCursor(Qt::PointingHandCursor);
        w->installEventFilter(this);
    }
    connect(a.CADCompare, &QToolButton::clicked, this,
            [this, k] { CADCompareAlternativeClick(k); });
    connect(a.Replace, &QToolButton::clicked, this,
            [this, k] { done(Alternatives::Result::Replace[k]); });
    connect(a.InsertBelow, &QToolButton::clicked, this,
            [this, k] { done(Alternatives::Result::Insert[k]); });
    // The struct only points to the widgets. The group box owns them and the dialog owns the box,
    // so the struct can be copied freely.
    return a;
}

void TFormAlternative::CreateComponents()
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    QFont f(QStringLiteral("Arial"));
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                   QStringLiteral("DejaVu Sans")});
    f.setPixelSize(13);
    setFont(f);

    GroupBoxOriginalProduct = NewNamed<QGroupBox>(this, "GroupBoxOriginalProduct");
    setBackground(GroupBoxOriginalProduct, 0xDFDFFF);
    ImageOriginal = newPicture(GroupBoxOriginalProduct, QStringLiteral("ImageOriginal"));
    EditQuantity = NewNamed<QLineEdit>(GroupBoxOriginalProduct, "EditQuantity");
    EditQuantity->setReadOnly(true);
    EditQuantity->setEnabled(false);
    EditQuantity->setAlignment(Qt::AlignRight);
    LabelPartNo = newLabel(GroupBoxOriginalProduct, QStringLiteral("LabelPartNo"));
    LabelTypeCode = newLabel(GroupBoxOriginalProduct, QStringLiteral("LabelTypeCode"), true);
    LabelDESCRIPTION = newLabel(GroupBoxOriginalProduct, QStringLiteral("LabelDESCRIPTION"), true);
    LabelPU = newLabel(GroupBoxOriginalProduct, QStringLiteral("LabelPU"));
    auto *original = new QVBoxLayout(GroupBoxOriginalProduct);
    original->setContentsMargins(6, 6, 6, 6);
    original->setSpacing(3);
    original->addWidget(ImageOriginal, 0, Qt::AlignHCenter);
    original->addWidget(EditQuantity);
    for (QLabel *l : {LabelPartNo, LabelTypeCode, LabelDESCRIPTION, LabelPU})
        original->addWidget(l);
    original->addStretch(1);

    auto *areas = new QHBoxLayout;
    areas->setSpacing(6);
    areas->addWidget(GroupBoxOriginalProduct, 1);
    for (int k = 0; k < 3; ++k) {
        // The four boxes get equal stretch, so a hidden one leaves its room to the others.
        Areas[static_cast<size_t>(k)] = CreateArea(k);
        areas->addWidget(Areas[static_cast<size_t>(k)].GroupBox, 1);
    }
    for (int k = 1; k < 3; ++k)
        Areas[static_cast<size_t>(k)].GroupBox->hide();

    LabelRemarks = NewNamed<QLabel>(this, "LabelRemarks");
    EditAlternativeRemark = NewNamed<QLineEdit>(this, "EditAlternativeRemark");
    AccessibleNames::SetBuddy(LabelRemarks, EditAlternativeRemark);
    auto *remark = new QHBoxLayout;
    remark->addWidget(LabelRemarks);
    remark->addWidget(EditAlternativeRemark, 1);

    BtnAlternativeALLInsertBelow = speedButton(this, QStringLiteral("BtnAlternativeALLInsertBelow"),
                                               kInsertGlyph, kInsertPicture);
    BtnAlternativeALLInsertBelow->setText(QStringLiteral("\u25BC\u25BC"));
    BtnAlternativeALLInsertBelow->setToolButtonStyle(Qt::ToolButtonIconOnly);
    AlternativeDatasheetCompare = NewNamed<QPushButton>(this, "AlternativeDatasheetCompare");
    ButtonSkipAll = NewNamed<QPushButton>(this, "ButtonSkipAll");
    ButtonSkip = NewNamed<QPushButton>(this, "ButtonSkip");
    // Enter in a quantity or remark field presses the default button, so it skips the row.
    ButtonSkip->setDefault(true);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(BtnAlternativeALLInsertBelow);
    bottom->addWidget(AlternativeDatasheetCompare);
    bottom->addStretch(1);
    bottom->addWidget(ButtonSkipAll);
    bottom->addWidget(ButtonSkip);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addLayout(areas, 1);
    layout->addLayout(remark);
    layout->addLayout(bottom);

    connect(BtnAlternativeALLInsertBelow, &QToolButton::clicked, this,
            [this] { done(Alternatives::Result::InsertAll); });
    connect(AlternativeDatasheetCompare, &QPushButton::clicked, this,
            [this] { AlternativeDatasheetCompareClick(); });
    connect(ButtonSkipAll, &QPushButton::clicked, this,
            [this] { done(Alternatives::Result::SkipAll); });
    connect(ButtonSkip, &QPushButton::clicked, this, [this] { done(Alternatives::Result::Skip); });
}

void TFormAlternative::FormCreate()
{
    for (const TAlternativeArea &a : Areas) {
        a.Replace->setProperty("imageIndex", kReplacePicture);
        a.InsertBelow->setProperty("imageIndex", kInsertPicture);
    }
    BtnAlternativeALLInsertBelow->setProperty("imageIndex", kInsertPicture);
    AccessibleNames::Apply(this);
}

bool TFormAlternative::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        for (size_t k = 0; k < Areas.size(); ++k) {
            const TAlternativeArea &a = Areas[k];
            // The labels are children of the box, so the ancestor test finds the area for
            // whichever text was clicked. A click on the box itself needs the comparison, as a
            // widget is not its own ancestor.
            if (watched == a.GroupBox ||
                a.GroupBox->isAncestorOf(qobject_cast<QWidget *>(watched))) {
                done(Alternatives::Result::Replace[k]);
                // Stops the release here. Otherwise it could travel on from a label to the box,
                // which carries the same filter, and done would be called a second time.
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormAlternative::ShowRow(const Alternatives::TDialog &d, const QImage &original,
                               const std::array<QImage, 3> &alternatives)
{
    // The compare clicks come later, when the caller's data may be gone, so the dialog keeps its
    // own copy.
    m_dialog = d;
    setWindowTitle(d.Caption);
    showPicture(ImageOriginal, original);
    ImageOriginal->setAccessibleName(d.PartNo);
    EditQuantity->setText(d.Quantity);
    EditQuantity->setAccessibleName(d.Quantity);
    LabelPartNo->setText(d.PartNo);
    LabelTypeCode->setText(d.TypeCode);
    LabelDESCRIPTION->setText(d.Designation);
    LabelPU->setText(d.PULabel);
    LabelRemarks->setText(d.RemarksLabel);
    ButtonSkip->setText(d.SkipCaption);
    ButtonSkipAll->setText(d.SkipAllCaption);
    AlternativeDatasheetCompare->setText(d.CompareCaption);

    for (size_t k = 0; k < Areas.size(); ++k) {
        const TAlternativeArea &a = Areas[k];
        const Alternatives::TArea &area = d.Areas[k];
        // Alternative 1 is always shown, the others when their type text is not empty.
        a.GroupBox->setVisible(k == 0 || area.Shown);
        // Box 1 can be visible without an alternative in it; it then gets no picture, whatever the
        // array holds.
        showPicture(a.Image, area.Shown ? alternatives[k] : QImage());
        a.Image->setAccessibleName(area.PartNo);
        a.Quantity->setText(area.Quantity);
        // Built from the row's quantity, not the field's own: a row quantity of 5 and an
        // alternative A-20 are read as 5, an arrow and A-20.
        a.Quantity->setAccessibleName(d.Quantity + QStringLiteral(" \u2192 ") + area.PartNo);
        a.PartNo->setText(area.PartNo);
        a.Type->setText(area.TypeText);
        a.Description->setText(area.Designation);
        a.PU->setText(area.PULabel);
        a.Difference->setText(d.Difference);
        // The same difference text goes to each box. A label that is hidden takes no line or
        // spacing in the column, an empty one would.
        a.Difference->setHidden(d.Difference.isEmpty());
        a.CADCompare->setVisible(d.CadCompareVisible);
        a.CADCompare->setToolTip(area.CadCompareHint);
        a.Replace->setToolTip(area.ReplaceHint);
        // The buttons look alike in each box, so the name joins the hint's first line and the part
        // number, as in "Replace A-20".
        a.Replace->setAccessibleName(firstLine(area.ReplaceHint) + u' ' + area.PartNo);
        a.InsertBelow->setToolTip(area.InsertHint);
        a.InsertBelow->setAccessibleName(firstLine(area.InsertHint) + u' ' + area.PartNo);
    }
    BtnAlternativeALLInsertBelow->setVisible(d.InsertAllVisible);
    BtnAlternativeALLInsertBelow->setToolTip(d.InsertAllHint);
    BtnAlternativeALLInsertBelow->setAccessibleName(firstLine(d.InsertAllHint));
    EditAlternativeRemark->setText(d.Remark);
    EditAlternativeRemark->setAccessibleName(d.RemarksLabel);
    AccessibleNames::Apply(this);
}

int TFormAlternative::Ask(QWidget *over)
{
    // Clears the code left by the previous use, as the dialog is kept between rows.
    setResult(0);
    // The answer leaves the queue first and is then called with the filled dialog, which is not
    // shown. Its return value goes back unchanged, without the mapping of a closed dialog below,
    // so an answerer must return a code of Alternatives::Result itself.
    if (!queued().isEmpty())
        return queued().takeFirst()(*this);
    // The last use fixed the size, and adjustSize cannot go beyond those limits, so they are
    // opened first. After that the larger of the fitting and the least size counts in each
    // direction: 620 by 300 becomes 620 by 339.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    adjustSize();
    setFixedSize(size().expandedTo(kClientSize));
    // A dialog of 590 by 339 has its own centre at 294,169, so over a window centred at 800,500 it
    // moves to 506,331. Without a window no position is set here.
    if (over)
        move(over->frameGeometry().center() - rect().center());
    const int result = exec();
    // Closing the dialog skips the row.
    return result == QDialog::Rejected ? Alternatives::Result::Skip : result;
}

std::array<QString, 3> TFormAlternative::Quantities() const
{
    // The texts as they stand in the fields, those of hidden boxes included. They can still be
    // read after Ask, as ending the dialog hides it and keeps its widgets.
    return {Areas[0].Quantity->text(), Areas[1].Quantity->text(), Areas[2].Quantity->text()};
}

void TFormAlternative::CADCompareAlternativeClick(int k)
{
    const Alternatives::TArea &area = m_dialog.Areas[static_cast<size_t>(k)];
    // Box 1 stays visible without an alternative, so its button can be pressed with nothing to
    // compare; Shown stops that case.
    if (MainForm && area.Shown)
        MainForm->CadActions().RunCADCompare(m_dialog.PartNo, area.PartNo);
}

void TFormAlternative::AlternativeDatasheetCompareClick()
{
    if (!MainForm)
        return;
    // Only alternatives that are shown join the comparison, in box order; the row's own part
    // number is passed separately.
    std::vector<Alternatives::TAlternative> shown;
    for (const Alternatives::TArea &area : m_dialog.Areas) {
        if (area.Shown)
            shown.push_back({area.PartNo, area.TypeText});
    }
    const QString link = Alternatives::CompareLink(
        MainForm->Language().FWebBase, MainForm->Language().FLocaleSegment, m_dialog.PartNo, shown,
        MainForm->User().FAnalyticsParam);
    // The parts-list window, if there is one, gets the same link on its label; the browser is
    // asked to open it in either case.
    if (PartListForm)
        PartListForm->LabelProductCompare->SetLink(link);
    MainForm->Clipboard().OpenLinkInBrowser(link);
}

void TFormAlternative::QueueAnswer(Answerer answerer)
{
    queued().append(std::move(answerer));
}

void TFormAlternative::ClearAnswers()
{
    // Answers left over would otherwise be used by the next Ask instead of showing the dialog.
    queued().clear();
}
