// The remaining language texts of the parts-list window and its dialogs, applied by name.
#include "core/ProductListModel.h"
#include "core/StartValues.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/UnitAdd2AddSearchKeyForm.h"
#include "partslist/PartsListTexts.h"
#include "partslist/forms/ExportImportDialogForm.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/PartsListDialogStart.h"
#include "partslist/forms/QuickAdd.h"
#include "partslist/forms/UnitExportForm.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/forms/ComponentIndex.h"
#include "productinfo/CustomerData.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Gives the text of an action, button or label. A null object fails all three casts and yields an
// empty string, so callers can pass the result of a lookup by name without testing it first.
QString captionOf(const QObject *o)
{
    if (const auto *a = qobject_cast<const QAction *>(o))
        return a->text();
    if (const auto *b = qobject_cast<const QAbstractButton *>(o))
        return b->text();
    if (const auto *l = qobject_cast<const QLabel *>(o))
        return l->text();
    return {};
}

// Applies one set of changes, three maps from object name to value, to a window: texts first, then
// hints, then visibility. A name without an object in the window is passed over, since every cast
// of a null pointer fails.
void applyTo(QWidget *window, const TPanelChanges &c)
{
    if (!window)
        return;
    // Many names over one window: looked up in its index, not in a walk per name.
    const TComponentIndex &index = TComponentIndex::Of(window);
    // Looked up as a plain QObject because a name may belong to an action or a widget; the casts
    // below decide which setter fits.
    const auto find = [&index](const QString &name) { return index.Find<QObject>(name); };
    for (auto it = c.Text.cbegin(); it != c.Text.cend(); ++it) {
        QObject *o = find(it.key());
        if (auto *a = qobject_cast<QAction *>(o))
            a->setText(it.value());
        else if (auto *b = qobject_cast<QAbstractButton *>(o))
            b->setText(it.value());
        else if (auto *l = qobject_cast<QLabel *>(o))
            l->setText(it.value());
        else if (auto *g = qobject_cast<QGroupBox *>(o))
            g->setTitle(it.value());
        else
            continue;
        // Reached only when a caption was set. An action is not a widget and is left out here; for
        // the others the new caption also replaces the accessible name, including one set earlier
        // from a hint.
        if (auto *w = qobject_cast<QWidget *>(o))
            w->setAccessibleName(it.value());
    }
    // Hints need no particular kind of control: any widget takes one, also those that have no
    // caption of their own.
    for (auto it = c.Hint.cbegin(); it != c.Hint.cend(); ++it) {
        QObject *o = find(it.key());
        if (auto *a = qobject_cast<QAction *>(o))
            a->setToolTip(it.value());
        else if (auto *w = qobject_cast<QWidget *>(o))
            w->setToolTip(it.value());
    }
    // For an action this switches its entry in the menus that hold it. A child widget made visible
    // while its window is closed appears when the window is opened.
    for (auto it = c.Visible.cbegin(); it != c.Visible.cend(); ++it) {
        QObject *o = find(it.key());
        if (auto *a = qobject_cast<QAction *>(o))
            a->setVisible(it.value());
        else if (auto *w = qobject_cast<QWidget *>(o))
            w->setVisible(it.value());
    }
}

} // namespace

// Gathers captions of the main window and program texts into one input and derives the texts of
// the window and four dialogs from it. The window is changed at once. The dialogs' texts are
// stored in m_dialogStart first and then applied to those dialogs that exist.
void TPartsListCommands::ApplyPartsListTexts()
{
    PartsListTexts::TInput in;
    in.Text = [this](int n) { return m_form.Language().GetProgramString(n); };
    in.TextCopy = m_form.Language().FTexts.FTextCopy;
    in.TextCompare = m_form.Language().FTexts.FTextCompare;
    in.TextDatasheet = m_form.Language().FTexts.FTextDatasheet;
    in.TextRelDatasheet = m_form.Language().FTexts.FTextRelDatasheet;
    in.SearchKeyDescription = m_form.FCustomerData->FSearchKeyDescription;
    in.InternalUser = m_form.User().FInternalUser;
    // Finds a component of the main form by name. One that does not exist gives an empty caption,
    // which the LinkSearch step below relies on.
    const auto caption = [this](const char *name) {
        return captionOf(component<QObject>(&m_form, name));
    };
    in.Photo = caption("CB_Photo");
    in.LineDrawing = caption("CB_LineDrawing");
    in.Symbol = caption("CB_Symbol");
    in.Cad = caption("BtnCAD");
    in.CadCompare = m_form.BtnCADCompare->text();
    in.SpareParts = caption("BtnSpareParts");
    in.CompareMulti = m_form.BtnCompareMulti->text();
    in.LinkSearch = caption("LinkSearch");
    // The search link's caption is program text 212, also before its item exists.
    if (in.LinkSearch.isEmpty())
        in.LinkSearch = m_form.Language().GetProgramString(212);
    // The link labels carry these program texts.
    in.LinkAccessories = m_form.Language().GetProgramString(177);
    in.LinkCad = m_form.Language().GetProgramString(178);
    in.LinkDatasheet = m_form.Language().GetProgramString(179);
    in.LinkCompareMulti = m_form.Language().GetProgramString(181);
    in.LinkSpareParts = m_form.Language().GetProgramString(184);
    // Columns 2 and 1 of the result list are the same sources that RelabelPartsListWindows uses
    // for the part number and type titles, so dialogs and headers agree.
    in.PartNoTitle = m_form.FProductListModel->headerData(2, Qt::Horizontal).toString();
    in.TypeTitle = m_form.FProductListModel->headerData(1, Qt::Horizontal).toString();
    in.QuantityHint = EditNo->toolTip();

    applyTo(PartListForm, PartsListTexts::PartsListWindow(in));
    // The browser items of the comparisons follow those of the main window's search links.
    if (PartListForm) {
        // For "FF" the visibility of FFSearch is passed on to FFProductCompare and FFSPCCompare.
        // These are the names that TPartsListCompareLinks gives its items, so prefix and kind must
        // match in both places.
        for (const char *browser : {"FF", "CH", "ED"}) {
            const auto *search =
                component<QAction>(&m_form, QString::fromLatin1(browser) + "Search");
            // Without a search item to follow, the two comparison items keep their present
            // visibility.
            if (!search)
                continue;
            for (const char *kind : {"ProductCompare", "SPCCompare"}) {
                if (auto *item = component<QAction>(PartListForm, QString::fromLatin1(browser) +
                                                                      QString::fromLatin1(kind)))
                    item->setVisible(search->isVisible());
            }
        }
    }
    // Kept for a dialog made later.
    TPartsListDialogStart &start = *m_dialogStart;
    start.WemtalTexts = PartsListTexts::WemtalDialog(in);
    // The step texts are kept apart from the captions because the dialog takes them through
    // SetTexts and not by object name.
    TWemtalImportExport::TTexts texts;
    texts.ExportCaption = m_form.Language().GetProgramString(157);
    texts.ImportCaption = m_form.Language().GetProgramString(158);
    texts.SelectStep = m_form.Language().GetProgramString(160);
    texts.MenuStep = m_form.Language().GetProgramString(161);
    texts.PasteStep = m_form.Language().GetProgramString(162);
    texts.CopyStep = m_form.Language().GetProgramString(163);
    // Must be stored before the Wemtal dialog is handed to ApplyDialogTexts, which reads the steps
    // from here and not from its arguments.
    start.WemtalSteps = texts;
    start.ExportTexts = PartsListTexts::ExportDialog(in);
    start.QuickAddTexts = PartsListTexts::QuickAddDialog(in);
    // Each stored set was filled just above, so it can be dereferenced; a dialog that does not
    // exist is ignored by the call.
    ApplyDialogTexts(WemtalImportExport, &*start.WemtalTexts);
    ApplyDialogTexts(ExportForm, &*start.ExportTexts);
    ApplyDialogTexts(QuickAddForm, &*start.QuickAddTexts);
    start.SearchKeyTexts = PartsListTexts::SearchKeyDialog(in);
    ApplyDialogTexts(Add2AdditionalSearchKeyForm, &*start.SearchKeyTexts);
}

void TPartsListCommands::ApplySearchKeyDialogTexts()
{
    // Serves a search-key dialog made after the last relabel. If there has been no relabel yet,
    // the store is empty, null is passed on and the dialog keeps its own texts.
    const std::optional<TPanelChanges> &texts = m_dialogStart->SearchKeyTexts;
    ApplyDialogTexts(Add2AdditionalSearchKeyForm, texts ? &*texts : nullptr);
}

// Applies a set of texts to one dialog; a missing dialog or missing texts make it do nothing.
void TPartsListCommands::ApplyDialogTexts(QWidget *dialog, const TPanelChanges *texts) const
{
    if (!dialog || !texts)
        return;
    applyTo(dialog, *texts);
    // Only the Wemtal dialog has step texts besides its captions; it is recognised by comparing
    // pointers, and the steps may still be unset.
    if (dialog == WemtalImportExport && m_dialogStart->WemtalSteps)
        WemtalImportExport->SetTexts(*m_dialogStart->WemtalSteps);
}
