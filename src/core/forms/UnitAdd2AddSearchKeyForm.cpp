/*
 * Builds a dialog for entering the fields of one key line: a part number, additional information,
 * photo and symbol paths, a documentation link and nine filters. The constructor makes and places
 * the controls, attaches the input checks and connects the signals, so the other methods rely on
 * it having finished. Typed text passes a validator first, and the change handlers then switch the
 * Add and Test buttons. The enabled state of Add is shared by the text fields and the filters, and
 * the last one touched decides it. Add and Cancel end the dialog as accepted or rejected, and the
 * entries stay in the controls.
 */
#include "core/forms/UnitAdd2AddSearchKeyForm.h"

#include "core/SearchText.h"
#include "core/forms/LnkLabel.h"
#include "platform/forms/EventHook.h"
#include "platform/forms/NamedWidget.h"
#include "productinfo/SearchKeyFile.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QValidator>

namespace {

// What a field of the key line may hold: typed text that would shift the line's fields is
// refused; the customer part number is upper-cased as it is typed.
class TKeyFieldInput : public QValidator
{
public:
    TKeyFieldInput(TSearchKeyField field, QObject *parent) : QValidator(parent), m_field(field) {}
    // The text is upper-cased in place before it is tested, so the rule sees what the field will
    // hold. There is no Intermediate result: Invalid makes the line edit drop the keystroke or
    // paste and keep its former text.
    State validate(QString &input, int &) const override
    {
        if (m_field == TSearchKeyField::CustomerPartNo)
            input = SearchText::UpperSimple(input);
        return SearchKeyFieldAccepts(m_field, input) ? Acceptable : Invalid;
    }

private:
    TSearchKeyField m_field;
};

// Works on a copy, so the base font keeps its own size. The size is in pixels, like the fixed
// positions of the controls, and so does not vary with the screen's point scaling.
QFont fontOfHeight(const QFont &base, int pixels)
{
    QFont f = base;
    f.setPixelSize(pixels);
    return f;
}

} // namespace

TAdd2AdditionalSearchKeyForm::TAdd2AdditionalSearchKeyForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Add2AdditionalSearchKeyForm"));
    setWindowTitle(QStringLiteral("Add2AdditionalSearchKeyForm"));
    // Every control below has absolute coordinates and there is no layout, so the window must not
    // be resized.
    setFixedSize(628, 490);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xFC, 0xFC, 0xFC));
    setPalette(p);
    setAutoFillBackground(true);
    QFont base(QStringLiteral("Trebuchet MS"));
    base.setPixelSize(13);
    // Set before any child exists; children inherit this 13-pixel face unless they are given their
    // own, such as the 19-pixel one of the large fields.
    setFont(base);
    const QFont large = fontOfHeight(base, 19);

    // Captions are right-aligned by default so that they end beside their field; callers pass
    // another alignment for free-standing text.
    const auto label = [&](const char *name, const QString &text, const QRect &r,
                           Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter) {
        auto *l = NewNamed<QLabel>(this, name, text);
        l->setGeometry(r);
        l->setAlignment(align);
        return l;
    };
    const auto edit = [&](const char *name, const QRect &r, const QString &accessible) {
        auto *e = NewNamed<QLineEdit>(this, name);
        e->setGeometry(r);
        e->setAccessibleName(accessible);
        return e;
    };

    LabelCustPartNo =
        label("LabelCustPartNo", QStringLiteral("Holvenix Part number"), QRect(26, 17, 191, 24));
    LabelCustPartNo->setFont(large);
    EditCustPartNo = edit("EditCustPartNo", QRect(223, 8, 394, 32), QStringLiteral("Part number"));
    EditCustPartNo->setFont(large);
    // A line edit does not own its validator; the dialog is made the parent so that it is deleted
    // with the dialog.
    EditCustPartNo->setValidator(new TKeyFieldInput(TSearchKeyField::CustomerPartNo, this));
    LabelVarkoPartNo =
        label("LabelVarkoPartNo", QStringLiteral("Part no."), QRect(149, 47, 68, 24));
    LabelVarkoPartNo->setFont(large);
    EditVarkoPartNo = edit("EditVarkoPartNo", QRect(223, 44, 138, 32), QStringLiteral("Part no."));
    EditVarkoPartNo->setFont(large);
    // This field and the two ID fields start disabled and so take no typing, which is why they get
    // no validator.
    EditVarkoPartNo->setEnabled(false);
    LabelCustID1 = label("LabelCustID1", QStringLiteral("ID1"), QRect(190, 86, 27, 24));
    LabelCustID1->setFont(large);
    EditCustID1 = edit("EditCustID1", QRect(223, 83, 394, 32), QStringLiteral("ID1"));
    EditCustID1->setFont(large);
    EditCustID1->setEnabled(false);
    LabelCustID2 = label("LabelCustID2", QStringLiteral("Varko ID2"), QRect(138, 124, 79, 24));
    LabelCustID2->setFont(large);
    EditCustID2 = edit("EditCustID2", QRect(223, 120, 394, 32), QStringLiteral("Varko ID2"));
    EditCustID2->setFont(large);
    EditCustID2->setEnabled(false);

    // Slot 0 is an empty filler so that the index equals the number in the control's name. Odd
    // numbers stand in the left column, even ones in the right: 1 at x 223, 2 at x 479.
    const QRect infoLabels[] = {
        {}, {0, 166, 217, 24}, {273, 166, 200, 24}, {0, 201, 217, 24}, {273, 204, 200, 24}};
    const QRect infoEdits[] = {
        {}, {223, 158, 138, 32}, {479, 158, 138, 32}, {223, 196, 138, 32}, {479, 196, 138, 32}};
    for (size_t k = 1; k <= 4; ++k) {
        const QByteArray n = QByteArray::number(static_cast<int>(k));
        LabelAddInfo[k] =
            label(("LabelAddInfo" + n).constData(), QStringLiteral("Test"), infoLabels[k]);
        EditAddInfo[k] = edit(("EditAddInfo" + n).constData(), infoEdits[k],
                              QStringLiteral("Additional information ") + QString::fromLatin1(n));
        EditAddInfo[k]->setFont(large);
        // The fourth field is checked by the rule for the last field of the line, the other three
        // by the rule for an ordinary field.
        EditAddInfo[k]->setValidator(
            new TKeyFieldInput(k == 4 ? TSearchKeyField::LastField : TSearchKeyField::Field, this));
    }

    Bevel1 = NewNamed<QFrame>(this, "Bevel1");
    Bevel1->setFrameShape(QFrame::Box);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(0, 234, 633, 50);
    // The frame reaches down to y 284 while the symbol field starts at 280, so it is put beneath
    // its siblings to keep it from covering them.
    Bevel1->lower();
    LabelPhoto = label("LabelPhoto", QStringLiteral("Photo (PNG or JPG)"), QRect(8, 251, 209, 25));
    EditPathToPhoto = edit("EditPathToPhoto", QRect(223, 248, 313, 26), QStringLiteral("Photo"));
    EditPathToPhoto->setValidator(new TKeyFieldInput(TSearchKeyField::Field, this));
    LabelSymbol =
        label("LabelSymbol", QStringLiteral("Symbol (PNG or JPG)"), QRect(8, 283, 209, 25));
    EditPathToSymbol = edit("EditPathToSymbol", QRect(223, 280, 313, 26), QStringLiteral("Symbol"));
    EditPathToSymbol->setValidator(new TKeyFieldInput(TSearchKeyField::Field, this));
    LabelLinkToDocumentation = label(
        "LabelLinkToDocumentation", QStringLiteral("Link to Documentation (XLS, DOC, PDF, HTML..)"),
        QRect(64, 316, 153, 45), Qt::AlignRight | Qt::AlignTop);
    LabelLinkToDocumentation->setWordWrap(true);
    EditCustDocURL =
        edit("EditCustDocURL", QRect(223, 313, 313, 26), QStringLiteral("Link to documentation"));
    EditCustDocURL->setValidator(new TKeyFieldInput(TSearchKeyField::Field, this));
    ButtonTestURL = NewNamed<QPushButton>(this, "ButtonTestURL", QStringLiteral("Test"));
    ButtonTestURL->setGeometry(542, 314, 75, 25);
    // Buttons in a dialog are auto-default unless told otherwise, and would take over the Enter
    // key when focused. Switching that off here and on Cancel leaves Enter to Add.
    ButtonTestURL->setAutoDefault(false);

    QPalette grey = palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    // Rows 18 pixels apart, with tops at 345, 363 and 381; together they span the same 54 pixels
    // as the three-line label beside them.
    for (int k = 1; k <= 3; ++k) {
        LabelExample[static_cast<size_t>(k)] =
            label(("LabelExample" + QByteArray::number(k)).constData(), QStringLiteral("Example:"),
                  QRect(249, 345 + (k - 1) * 18, 84, 18));
        LabelExample[static_cast<size_t>(k)]->setPalette(grey);
    }
    Label6 = label("Label6",
                   QStringLiteral("https://www.example.com/doc.pdf\nC:\\Doc\\test.xls\n"
                                  "%exedir%\\ProductPhotos\\12345678.pdf"),
                   QRect(338, 345, 290, 54), Qt::AlignLeft | Qt::AlignTop);
    Label6->setPalette(grey);

    Bevel = NewNamed<QFrame>(this, "Bevel");
    Bevel->setFrameShape(QFrame::HLine);
    Bevel->setFrameShadow(QFrame::Sunken);
    Bevel->setGeometry(-5, 404, 658, 16);
    ButtonAdd = NewNamed<QPushButton>(this, "ButtonAdd", QStringLiteral("Add"));
    ButtonAdd->setGeometry(396, 423, 107, 25);
    ButtonAdd->setDefault(true);
    ButtonCancel = NewNamed<QPushButton>(this, "ButtonCancel", QStringLiteral("Cancel"));
    ButtonCancel->setGeometry(509, 423, 111, 25);
    ButtonCancel->setAutoDefault(false);
    LnkLabelCustDocURL = NewNamed<TLnkLabel>(this, "LnkLabelCustDocURL");
    LnkLabelCustDocURL->move(225, 463);
    LnkLabelCustDocURL->hide();
    LabelPleaseNote = label("LabelPleaseNote", QStringLiteral("LabelPleaseNote"),
                            QRect(7, 467, 617, 18), Qt::AlignCenter);
    QFont bold = LabelPleaseNote->font();
    bold.setBold(true);
    LabelPleaseNote->setFont(bold);
    QPalette red = palette();
    red.setColor(QPalette::WindowText, Qt::red);
    LabelPleaseNote->setPalette(red);

    // Slot 0 is unused here too, so that k runs from 1 to 9 like the control names. The tops are
    // listed because the spacing is uneven.
    const int boxTops[] = {0, 42, 59, 78, 96, 114, 133, 151, 169, 188};
    const int labelTops[] = {0, 40, 58, 76, 94, 112, 130, 148, 166, 185};
    for (size_t k = 1; k <= 9; ++k) {
        const QByteArray n = QByteArray::number(static_cast<int>(k));
        QCheckBox *box = NewNamed<QCheckBox>(this, ("Filter" + n).constData());
        box->setGeometry(8, boxTops[k], 18, 17);
        box->setCursor(Qt::PointingHandCursor);
        box->setAccessibleName(QStringLiteral("Filter ") + QString::fromLatin1(n));
        Filter[k] = box;
        QLabel *l = label(("LabelFilter" + n).constData(), QStringLiteral("text1"),
                          QRect(24, labelTops[k], 36, 20), Qt::AlignLeft | Qt::AlignVCenter);
        l->setFont(fontOfHeight(base, 15));
        l->setPalette(grey);
        l->setCursor(Qt::PointingHandCursor);
        LabelFilter[k] = l;
        // The clicked signal comes from the user or from click(), not from setChecked(), so
        // presetting a filter in code leaves the Add button alone.
        connect(box, &QCheckBox::clicked, this, [this] { FilterClick(); });
        // A label has no clicked signal, so its mouse events are watched instead. k is captured by
        // value because the loop variable is gone when the event arrives.
        new TEventHook(l, [this, k](QEvent *event) {
            if (event->type() == QEvent::MouseButtonRelease &&
                static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                LabelFilterClick(static_cast<int>(k));
            return false;
        });
    }

    // The tab order of the fields.
    QWidget *order[] = {ButtonAdd,        EditCustPartNo,  ButtonCancel,   EditVarkoPartNo,
                        EditCustID1,      EditCustID2,     EditCustDocURL, ButtonTestURL,
                        EditPathToSymbol, EditPathToPhoto, EditAddInfo[1], EditAddInfo[3],
                        EditAddInfo[4],   EditAddInfo[2]};
    // Each call links just one neighbouring pair, so the pairs must be set from first to last to
    // form one chain.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // All seven fields share one handler, which looks at the part number alone. The documentation
    // link is not among them, as it governs only the Test button.
    for (QLineEdit *e : {EditCustPartNo, EditPathToPhoto, EditPathToSymbol, EditAddInfo[1],
                         EditAddInfo[2], EditAddInfo[3], EditAddInfo[4]})
        connect(e, &QLineEdit::textChanged, this, [this] { EditCustPartNoChange(); });
    connect(EditCustDocURL, &QLineEdit::textChanged, this, [this] { EditCustDocURLChange(); });
    connect(ButtonTestURL, &QPushButton::clicked, this, [this] { ButtonTestURLClick(); });
    connect(ButtonAdd, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { ButtonCancelClick(); });
    // The link field starts empty and sends no change signal until it is edited, so the matching
    // state is set by hand.
    ButtonTestURL->setEnabled(false);
}

// Call again after a caption or its font changes, since nothing here follows such a change. The
// right edge is held at 217, six pixels before the fields at 223: a caption 100 wide starts at
// 117.
void TAdd2AdditionalSearchKeyForm::AlignLabels()
{
    // These captions size themselves and keep their right edge beside the fields.
    for (QLabel *l : {LabelCustPartNo, LabelVarkoPartNo, LabelCustID1, LabelCustID2}) {
        // Must come before the width is read. It changes the height as well, so the next line sets
        // that back to 24.
        l->adjustSize();
        l->setGeometry(217 - l->width(), l->y(), l->width(), 24);
    }
}

// Focus is set on every showing, because the tab order begins with the Add button, not with the
// part number.
void TAdd2AdditionalSearchKeyForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    EditCustPartNo->setFocus();
}

void TAdd2AdditionalSearchKeyForm::EditCustPartNoChange()
{
    ButtonAdd->setEnabled(!EditCustPartNo->text().isEmpty());
}

void TAdd2AdditionalSearchKeyForm::EditCustDocURLChange()
{
    ButtonTestURL->setEnabled(!EditCustDocURL->text().isEmpty());
}

// The link label is updated even when no OpenLink handler is set; in that case nothing is opened.
// The button is disabled while the field is empty, so a click brings some text.
void TAdd2AdditionalSearchKeyForm::ButtonTestURLClick()
{
    LnkLabelCustDocURL->SetLink(EditCustDocURL->text());
    if (OpenLink)
        OpenLink(EditCustDocURL->text());
}

// Ticking or clearing a filter allows Add even with an empty part number. A later edit in one of
// the seven watched fields applies the part number test again.
void TAdd2AdditionalSearchKeyForm::FilterClick()
{
    ButtonAdd->setEnabled(true);
}

// Uses click() rather than setChecked() so that the box both toggles and emits clicked, which
// leads to FilterClick. k must be 1 to 9, the slots the constructor fills.
void TAdd2AdditionalSearchKeyForm::LabelFilterClick(int k)
{
    Filter[static_cast<size_t>(k)]->click();
}

void TAdd2AdditionalSearchKeyForm::ButtonCancelClick()
{
    reject();
}
