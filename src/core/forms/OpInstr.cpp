/*
 * A dialog of fixed size that lets the user pick a language and a document, and leaves the work to
 * the main window's side. A chosen language is turned into its code and passed on to list the
 * documents; a double click or a button passes on the selected row or the wish to see the
 * documents online. While there is no main window, these actions do nothing. The entries' TABs are
 * drawn by a delegate of the list, which asks the dialog for the tab distance.
 */
#include "core/forms/OpInstr.h"

#include "core/OpInstrDocuments.h"
#include "core/forms/ActionIcons.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainFormOpInstr.h"
#include "platform/forms/NamedWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextOption>

namespace {

// Draws an entry's text with its TABs at the list's tab stops (Qt's own drawing puts them
// every 80 pixels).
class TTabStopDelegate : public QStyledItemDelegate
{
public:
    TTabStopDelegate(const TFormOpInstr *form, QObject *parent)
        : QStyledItemDelegate(parent), m_form(form)
    {
    }

    // Works in two passes: the style draws the entry without its text, then the text is painted
    // over it with the tab stops set.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        const QString text = o.text;
        // Emptied after the text was copied; otherwise the style would draw it too, and it would
        // appear twice with different tab stops.
        o.text.clear();
        const QWidget *view = o.widget;
        QStyle *style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &o, painter, view);
        const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &o, view);
        QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
        layout.setWrapMode(QTextOption::NoWrap);
        // Asked at each painting, so the stops follow a change of the list's font.
        layout.setTabStopDistance(m_form->TabStopPixels());
        painter->save();
        painter->setFont(o.font);
        const bool selected = o.state & QStyle::State_Selected;
        // The colour group is fixed to Normal, so the text keeps the same colours while the window
        // is inactive.
        painter->setPen(o.palette.color(QPalette::Normal,
                                        selected ? QPalette::HighlightedText : QPalette::Text));
        // Nothing wraps, so a long entry is cut off at the edge of the text area. The surrounding
        // save and restore keep this clip, the font and the pen from reaching the next row.
        painter->setClipRect(area);
        painter->drawText(QRectF(area.adjusted(2, 0, -2, 0)), text, layout);
        painter->restore();
    }

private:
    const TFormOpInstr *m_form;
};

QPushButton *button(QWidget *parent, const char *name, const QString &caption,
                    const char16_t *glyph)
{
    auto *b = NewNamed<QPushButton>(parent, name, caption);
    b->setIcon(ActionIcons::Tile(QString::fromUtf16(glyph)));
    b->setIconSize(QSize(20, 20));
    return b;
}

// Looked up at each call instead of being stored, and null without a main window, so callers must
// test it.
TMainFormOpInstr *mainWindowSide()
{
    return MainForm ? &MainForm->OpInstrDocuments() : nullptr;
}

} // namespace

TFormOpInstr::TFormOpInstr(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FormOpInstr"));
    setWindowTitle(QStringLiteral("Operating instructions"));
    QFont f;
    f.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    // Sized in pixels like the fixed positions below, so that the text keeps its proportion to
    // them.
    f.setPixelSize(13);
    setFont(f);
    // The positions below are fitted to this size: the list and the Close button both end at x =
    // 833 (16 + 817 and 720 + 113), and the lowest button ends at 355 of 365.
    setFixedSize(850, 365);

    ComboBoxLanguage = NewNamed<QComboBox>(this, "ComboBoxLanguage");
    ComboBoxLanguage->setGeometry(16, 16, 281, 24);
    ComboBoxLanguage->setMaxVisibleItems(99);
    ComboBoxLanguage->setAccessibleName(QStringLiteral("Language"));
    ListBoxDescriptions = NewNamed<QListWidget>(this, "ListBoxDescriptions");
    ListBoxDescriptions->setGeometry(16, 46, 817, 241);
    ListBoxDescriptions->setAccessibleName(QStringLiteral("Documents"));
    // A view does not take ownership of its delegate, so the list is made its parent and deletes
    // it.
    ListBoxDescriptions->setItemDelegate(new TTabStopDelegate(this, ListBoxDescriptions));
    ButtonShowPDF = button(this, "ButtonShowPDF", QStringLiteral("Show PDF"), u"\u25A4");
    ButtonShowPDF->setGeometry(16, 293, 200, 28);
    ButtonShowOnline = button(this, "ButtonShowOnline", QStringLiteral("Show Online"), u"\u2197");
    ButtonShowOnline->setGeometry(16, 327, 200, 28);
    ButtonClose = NewNamed<QPushButton>(this, "ButtonClose", QStringLiteral("Close"));
    ButtonClose->setGeometry(720, 329, 113, 28);

    // The activated signal comes from a choice by the user, not from setCurrentIndex.
    connect(ComboBoxLanguage, &QComboBox::activated, this, [this] { ComboBoxLanguageChange(); });
    connect(ListBoxDescriptions, &QListWidget::itemDoubleClicked, this,
            [this] { ButtonShowPDFClick(); });
    connect(ButtonShowPDF, &QPushButton::clicked, this, [this] { ButtonShowPDFClick(); });
    connect(ButtonShowOnline, &QPushButton::clicked, this, [this] { ButtonShowOnlineClick(); });
    connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
    FormCreate();
}

void TFormOpInstr::FormCreate()
{
    OpInstr::DocumentTypeNames();
}

int TFormOpInstr::TabStopPixels() const
{
    // A horizontal dialog unit is a quarter of the average character width. Multiplying first
    // keeps the rounding small: 10 units at a width of 7 give 70 / 4 = 17 pixels, while 7 / 4
    // taken first would give 10.
    return kTabWidthDialogUnits * QFontMetrics(ListBoxDescriptions->font()).averageCharWidth() / 4;
}

QString TFormOpInstr::GetDocumentTypeName(const QString &code, const QString &language)
{
    return OpInstr::GetDocumentTypeName(code, language);
}

void TFormOpInstr::SelectLanguage(const QString &languageCode)
{
    QStringList items;
    // Collected in the box's own order, so that the index found in this list also fits the box.
    for (int i = 0; i < ComboBoxLanguage->count(); ++i)
        items.append(ComboBoxLanguage->itemText(i));
    ComboBoxLanguage->setCurrentIndex(TOpInstrDocuments::SelectLanguage(items, languageCode));
    // Called by hand, because setting the index in code does not trigger the handler; without it
    // the documents would not be listed for the new language.
    ComboBoxLanguageChange();
}

void TFormOpInstr::ComboBoxLanguageChange()
{
    if (TMainFormOpInstr *side = mainWindowSide())
        side->ListOpInstrDocuments(OpInstr::LanguageNameToCode(ComboBoxLanguage->currentText()));
}

void TFormOpInstr::ButtonShowPDFClick()
{
    const QListWidgetItem *current = ListBoxDescriptions->currentItem();
    // The current row can lose its selection and still be current; it then counts as no choice and
    // -1 is passed on. The first row is 0.
    const int entry = current && current->isSelected() ? ListBoxDescriptions->currentRow() : -1;
    if (TMainFormOpInstr *side = mainWindowSide())
        side->ShowDocument(entry);
}

void TFormOpInstr::ButtonShowOnlineClick()
{
    if (TMainFormOpInstr *side = mainWindowSide())
        side->ShowOnline();
}

void TFormOpInstr::ButtonCloseClick()
{
    // Ends the dialog with the result Accepted, whereas the close button in the title bar gives
    // Rejected.
    accept();
}
