/*
 * Shows the numbered basket instructions and reports whether the user confirmed them. The
 * constructor builds three rows of number and text; PrepareExport or PrepareImport then fills them
 * from m_texts through ShowSteps, and Run sizes, places and shows the dialog. SetTexts only stores
 * the texts, so new ones appear with the next Prepare call. Queued answers are shared by all
 * instances and let Run return without showing anything.
 */
#include "partslist/forms/ExportImportDialogForm.h"

#include "platform/forms/NamedWidget.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Answers are appended at the back and taken from the front, so they are used up in the order they
// were queued.
QList<bool> &queued()
{
    static QList<bool> answers;
    return answers;
}

// The client area the dialog has at the least; longer texts make it taller.
const QSize kClientSize(455, 182);

QLabel *stepNumber(QWidget *parent, const char *name, const QString &number)
{
    auto *l = NewNamed<QLabel>(parent, name);
    l->setText(number);
    QFont f = l->font();
    // The number grows with the font the label starts with: 9 pt becomes 19.8 pt.
    f.setPointSizeF(f.pointSizeF() * 2.2);
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    l->setAccessibleName(number);
    return l;
}

QLabel *stepText(QWidget *parent, const char *name)
{
    auto *l = NewNamed<QLabel>(parent, name);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A wrapping label can be squeezed very narrow; the minimum width keeps the steps from
    // breaking into many short lines.
    l->setMinimumWidth(340);
    l->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    return l;
}

} // namespace

TWemtalImportExport::TWemtalImportExport(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("WemtalImportExport"));
    GroupBoxWemtal = NewNamed<QGroupBox>(this, "GroupBoxWemtal");
    Label1 = stepNumber(GroupBoxWemtal, "Label1", QStringLiteral("1."));
    Label4 = stepNumber(GroupBoxWemtal, "Label4", QStringLiteral("2."));
    Label_Drei = stepNumber(GroupBoxWemtal, "Label_Drei", QStringLiteral("3."));
    Label_TextEins = stepText(GroupBoxWemtal, "Label_TextEins");
    Label_TextZwei = stepText(GroupBoxWemtal, "Label_TextZwei");
    Label_TextDrei = stepText(GroupBoxWemtal, "Label_TextDrei");
    ButtonOK = NewNamed<QPushButton>(this, "ButtonOK");
    ButtonOK->setText(QStringLiteral("OK"));
    ButtonOK->setDefault(true);
    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });

    auto *steps = new QGridLayout(GroupBoxWemtal);
    // The text column takes all spare width, so the numbers stay close to their texts.
    steps->setColumnStretch(1, 1);
    steps->setHorizontalSpacing(10);
    const QList<std::pair<QLabel *, QLabel *>> rows = {
        {Label1, Label_TextEins}, {Label4, Label_TextZwei}, {Label_Drei, Label_TextDrei}};
    for (int r = 0; r < rows.size(); ++r) {
        steps->addWidget(rows[r].first, r, 0);
        steps->addWidget(rows[r].second, r, 1);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonOK);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 8, 10, 8);
    column->addWidget(GroupBoxWemtal, 1);
    column->addLayout(buttons);
    SetTexts(TTexts());
    GroupBoxWemtal->setTitle(QStringLiteral("Please do the following in your Wemtal basket:"));
}

void TWemtalImportExport::SetTexts(const TTexts &texts)
{
    m_texts = texts;
}

// Takes up to three steps. With the two export steps the third text is emptied and its row hidden;
// with the three import steps the row is shown again, which matters because the same dialog serves
// both uses.
void TWemtalImportExport::ShowSteps(const QString &caption, const QStringList &steps)
{
    setWindowTitle(caption);
    QLabel *const texts[] = {Label_TextEins, Label_TextZwei, Label_TextDrei};
    for (int i = 0; i < 3; ++i) {
        texts[i]->setText(i < steps.size() ? steps[i] : QString());
        texts[i]->setAccessibleName(texts[i]->text());
    }
    Label_Drei->setVisible(steps.size() > 2);
    Label_TextDrei->setVisible(steps.size() > 2);
    GroupBoxWemtal->setAccessibleName(GroupBoxWemtal->title());
    ButtonOK->setAccessibleName(ButtonOK->text());
}

void TWemtalImportExport::PrepareExport()
{
    ShowSteps(m_texts.ExportCaption, {m_texts.MenuStep, m_texts.PasteStep});
}

void TWemtalImportExport::PrepareImport()
{
    ShowSteps(m_texts.ImportCaption, {m_texts.SelectStep, m_texts.MenuStep, m_texts.CopyStep});
}

bool TWemtalImportExport::Run(QWidget *partsListWindow)
{
    // The dialog is reused, so an earlier OK must not count for this run. Closing it without the
    // button leaves the flag false.
    OKPressed = false;
    if (!queued().isEmpty()) {
        OKPressed = queued().takeFirst();
        return OKPressed;
    }
    // Recomputes the layout now, so that the size hint reflects the texts and the hidden or shown
    // third row.
    layout()->activate();
    // Width and height are compared separately: a hint of 430 x 210 gives 455 x 210. Setting the
    // size anew on each run lets the dialog shrink again after longer texts.
    setFixedSize(sizeHint().expandedTo(kClientSize));
    // A top-level window's frame is already in screen coordinates, while an embedded widget's
    // position is relative to its parent and has to be mapped. Without a window the placement is
    // left to Qt.
    if (partsListWindow) {
        // Beside the parts-list window, also when it stands in the main window.
        const QPoint origin = partsListWindow->isWindow()
                                  ? partsListWindow->frameGeometry().topLeft()
                                  : partsListWindow->mapToGlobal(QPoint(0, 0));
        // Needs the width fixed above: at 455 wide, the dialog goes 227 to the right of the origin
        // and 80 below it.
        move(origin + QPoint(width() / 2, 80));
    }
    // The result of exec() is not used: ButtonOKClick ends the dialog with close(), which Qt
    // treats as a rejection, so only OKPressed tells OK from the other ways of closing.
    exec();
    return OKPressed;
}

void TWemtalImportExport::QueueAnswer(bool okPressed)
{
    queued().append(okPressed);
}

void TWemtalImportExport::ClearAnswers()
{
    queued().clear();
}

void TWemtalImportExport::ButtonOKClick()
{
    OKPressed = true;
    close();
}
