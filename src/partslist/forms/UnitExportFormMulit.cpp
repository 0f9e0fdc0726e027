/*
 * Builds the multi-export dialog in its constructor and ends it with a result code. The column and
 * picture boxes stand on the left, the link boxes in a group on the right, the table marks and the
 * buttons below. Presses on the small colour and star labels go through OnLeftPress to two
 * handlers that toggle the box belonging to them. No option is acted on here: the boxes are public
 * members for the code that shows the dialog to set up and read.
 */
#include "partslist/forms/UnitExportFormMulit.h"

#include "platform/TColor.h"
#include "platform/forms/EventHook.h"
#include "platform/forms/NamedWidget.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// With an empty caption the object name serves as the accessible name, so the box can still be
// told apart. Code that sets a caption later has to set the accessible name too, since a name once
// set does not follow the text.
QCheckBox *checkBox(QWidget *parent, QBoxLayout *to, const char *name, const QString &caption)
{
    auto *b = NewNamed<QCheckBox>(parent, name);
    b->setText(caption);
    b->setAccessibleName(caption.isEmpty() ? QString::fromLatin1(name) : caption);
    to->addWidget(b);
    return b;
}

// A colour swatch of 14 x 14 pixels. The colour is a TColor, with red in the lowest byte: 0x0096FF
// gives red 255, green 150 and blue 0.
QLabel *colourLabel(QWidget *parent, const char *name, std::uint32_t colour)
{
    auto *label = NewNamed<QLabel>(parent, name);
    label->setFixedSize(14, 14);
    // A label does not fill its background by default; without this the palette colour set below
    // would not show.
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, ColorFromTColor(colour));
    label->setPalette(p);
    label->setAccessibleName(QStringLiteral("Colors"));
    return label;
}

} // namespace

TExportFormMulit::TExportFormMulit(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ExportFormMulit"));
    setAccessibleName(QStringLiteral("Export"));
    auto *root = new QVBoxLayout(this);
    auto *groups = new QHBoxLayout;
    root->addLayout(groups, 1);

    // The columns and pictures.
    auto *columns = new QVBoxLayout;
    groups->addLayout(columns, 1);
    CB_PartNo = checkBox(this, columns, "CB_PartNo", QStringLiteral("Part no."));
    CB_Type = checkBox(this, columns, "CB_Type", QStringLiteral("Type"));
    CB_Description = checkBox(this, columns, "CB_Description", QStringLiteral("Description"));
    CB_PackagingUnit =
        checkBox(this, columns, "CB_PackagingUnit", QStringLiteral("Packaging Unit"));
    CB_QuickData = checkBox(this, columns, "CB_QuickData", QStringLiteral("data sheet values"));
    for (int k = 0; k < 9; ++k) {
        // k runs from 0 to 8 but the names from 1 to 9, so place 0 holds CB_AddInfo1Mulit.
        const QByteArray name = "CB_AddInfo" + QByteArray::number(k + 1) + "Mulit";
        // Offered by the caller while its information column is loaded.
        CB_AddInfoMulit[static_cast<size_t>(k)] = checkBox(this, columns, name.constData(), {});
        // Hidden explicitly, so showing the dialog does not bring the box up; the layout keeps no
        // room for it.
        CB_AddInfoMulit[static_cast<size_t>(k)]->hide();
    }
    CB_Drawing = checkBox(this, columns, "CB_Drawing", QStringLiteral("Photo"));
    CB_Symbol = checkBox(this, columns, "CB_Symbol", QStringLiteral("Symbol"));
    columns->addStretch(1);

    // The links.
    GroupBoxLinks = NewNamed<QGroupBox>(this, "GroupBoxLinks");
    GroupBoxLinks->setTitle(QStringLiteral("Links"));
    groups->addWidget(GroupBoxLinks, 1);
    auto *links = new QVBoxLayout(GroupBoxLinks);
    CB_Doku = checkBox(GroupBoxLinks, links, "CB_Doku", QStringLiteral("Documentation"));
    CB_Manual = checkBox(GroupBoxLinks, links, "CB_Manual", QStringLiteral("Operating instruct."));
    CB_DataSheet = checkBox(GroupBoxLinks, links, "CB_DataSheet", QStringLiteral("Data sheet"));
    CB_RelDataSheet = checkBox(GroupBoxLinks, links, "CB_RelDataSheet",
                               QStringLiteral("Datasheet Product Reliability"));
    CB_Acc = checkBox(GroupBoxLinks, links, "CB_Acc", QStringLiteral("Accessories"));
    CB_CAD = checkBox(GroupBoxLinks, links, "CB_CAD", QStringLiteral("CAD/Eplan"));
    CB_EPLAN = checkBox(GroupBoxLinks, links, "CB_EPLAN", QStringLiteral("EPLAN Data Portal"));
    CB_Spare = checkBox(GroupBoxLinks, links, "CB_Spare", QStringLiteral("Spare parts"));
    CB_Add2Basket =
        checkBox(GroupBoxLinks, links, "CB_Add2Basket", QStringLiteral("Add to Online Basket"));
    links->addStretch(1);

    // The table's marks, and the buttons.
    auto *marks = new QHBoxLayout;
    root->addLayout(marks);
    CBWithLineNumbers =
        checkBox(this, marks, "CBWithLineNumbers", QStringLiteral("with line numbers"));
    CB_ColourCodes = checkBox(this, marks, "CB_ColourCodes", QStringLiteral("  Colors"));
    LabelGreen = colourLabel(this, "LabelGreen", 0x3C9600);
    LabelOrange = colourLabel(this, "LabelOrange", 0x0096FF);
    LabelRed = colourLabel(this, "LabelRed", 0x0000FF);
    for (QLabel *l : {LabelGreen, LabelOrange, LabelRed}) {
        marks->addWidget(l);
        OnLeftPress(l, [this] { LabelGreenClick(); });
    }
    marks->addSpacing(12);
    CB_Star = checkBox(this, marks, "CB_Star", {});
    LabelStar = NewNamed<QLabel>(this, "LabelStar");
    LabelStar->setText(QStringLiteral("\u23F1"));
    QPalette star = LabelStar->palette();
    star.setColor(QPalette::WindowText, ColorFromTColor(0xFF8000));
    LabelStar->setPalette(star);
    LabelStar->setAccessibleName(LabelStar->text());
    // Replaces the object name that checkBox() put in for want of a caption, so the box is
    // announced like its label.
    CB_Star->setAccessibleName(LabelStar->text());
    marks->addWidget(LabelStar);
    OnLeftPress(LabelStar, [this] { LabelStarClick(); });
    marks->addStretch(1);

    auto *buttons = new QHBoxLayout;
    root->addLayout(buttons);
    buttons->addStretch(1);
    Button2 = NewNamed<QPushButton>(this, "Button2");
    Button1 = NewNamed<QPushButton>(this, "Button1");
    ButtonOK = NewNamed<QPushButton>(this, "ButtonOK");
    Button2->setText(QStringLiteral("Word"));
    Button1->setText(QStringLiteral("Outlook"));
    ButtonOK->setText(QStringLiteral("OK"));
    ButtonOK->setDefault(true);
    for (QPushButton *b : {Button2, Button1, ButtonOK})
        buttons->addWidget(b);
    // done() closes the dialog with the code as its result. Of the three codes only kResultCopy
    // equals QDialog::Accepted, so Word and Outlook emit finished() but not accepted(); a caller
    // must compare the result itself.
    connect(ButtonOK, &QPushButton::clicked, this, [this] { done(kResultCopy); });
    connect(Button1, &QPushButton::clicked, this, [this] { done(kResultOutlook); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(kResultWord); });
    resize(501, 369);
}

void TExportFormMulit::LabelStarClick()
{
    // toggle() emits toggled() but not clicked(), so a handler tied to clicks on the box does not
    // run from here.
    CB_Star->toggle();
}

void TExportFormMulit::LabelGreenClick()
{
    CB_ColourCodes->toggle();
}
