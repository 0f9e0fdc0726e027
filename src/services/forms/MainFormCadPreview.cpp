/*
 * Puts a button on the article panel that shows and hides a separate 3D preview window. The window
 * is made at the first click and then kept, so it is null until then and code reaching for it must
 * allow for that. It knows the main window only through a set of callbacks that read the shown
 * article, set the button's caption and align the window. Its place, size and docking are read
 * from the settings when it is made, and SettingTarget gives access to the current values
 * afterwards.
 */
#include "services/forms/MainFormCadPreview.h"

#include "core/ProductListModel.h"
#include "core/ProductRows.h"
#include "core/ProgramGlobals.h"
#include "core/SettingsStore.h"
#include "core/StartValues.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainFormSettings.h"
#include "core/forms/MainWindowLayout.h"
#include "core/forms/SearchSection.h"
#include "platform/forms/EventHook.h"
#include "platform/forms/FrameCorner.h"
#include "productinfo/PanelButtons.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "services/forms/UnitCADPreview.h"

#include <QBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The captions carry CR LF line breaks; a button breaks its lines at LF.
QString buttonText(const char16_t *caption)
{
    return QString::fromUtf16(caption).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

TMainFormCadPreview::TMainFormCadPreview(TMainForm &form) : m_form(form) {}

// Makes only the button, so the article panel must exist by now; the preview window waits for the
// first click.
void TMainFormCadPreview::CreateComponents()
{
    TMainForm &form = m_form;
    // At the article panel's right edge.
    ButtonCADPreview = new QToolButton(form.Detail().PanelSingleSelect);
    ButtonCADPreview->setObjectName(QStringLiteral("ButtonCADPreview"));
    ButtonCADPreview->setText(buttonText(kCadPreviewHiddenCaption));
    ButtonCADPreview->setCursor(Qt::PointingHandCursor);
    ButtonCADPreview->setAccessibleName(QStringLiteral("3D CAD preview"));
    // Read out by its hint, which the language sets.
    new TEventHook(ButtonCADPreview, [this](QEvent *e) {
        // An empty hint leaves the former name in place, so the button is never without one for
        // screen readers.
        if (e->type() == QEvent::ToolTipChange && !ButtonCADPreview->toolTip().isEmpty())
            ButtonCADPreview->setAccessibleName(ButtonCADPreview->toolTip());
        return false;
    });
    // If the panel's layout is of another kind, the button stays a child of the panel but no
    // layout places it.
    if (auto *row = qobject_cast<QBoxLayout *>(form.Detail().PanelSingleSelect->layout()))
        row->addWidget(ButtonCADPreview, 0, Qt::AlignTop);
    QObject::connect(ButtonCADPreview, &QToolButton::clicked, &form,
                     [this] { ButtonCADPreviewClick(); });
}

// Defined here, where TFormCADPreview is a complete type: destroying a unique_ptr to it needs the
// full class.
TMainFormCadPreview::~TMainFormCadPreview() = default;

// Builds the callbacks, then the window, then applies the stored placement and the hints. It is
// called only while m_window is null.
void TMainFormCadPreview::CreateWindow()
{
    TCadPreviewHost host;
    host.UserAgent = UserAgentText;
    // Runs anew for each call, so the preview gets the article shown at that moment and not the
    // one shown when the window was made.
    host.ShownArticle = [this] {
        TMainForm &f = m_form;
        TCadPreviewArticle a;
        a.WebBase = f.Language().FWebBase;
        a.LocaleSegment = f.Language().FLocaleSegment;
        a.AnalyticsParam = f.User().FAnalyticsParam;
        a.PartNo = f.LabelPartNo->text();
        a.QuenlotVisible = !f.BtnQuenlot->isHidden();
        a.QuenlotCaption = f.BtnQuenlot->text();
        a.EditID1 = f.EditID1->text();
        a.EditID2 = f.EditID2->text();
        a.EditID2Visible = !f.EditID2->isHidden();
        a.SelectedRows = static_cast<int>(f.ProductList->selectionModel()->selectedRows().size());
        const TProductNode *node = f.Search().FocusedProductNode();
        // Points into the list's node instead of copying it, so it must not be kept beyond the use
        // of this answer.
        a.FocusedRow = node ? &node->Data : nullptr;
        a.ResolveCustomerPartNo = [&f](const QString &text) {
            return f.Search().ResolveCustomerPartNo(text);
        };
        return a;
    };
    host.SetButtonCaption = [this](const QString &caption) {
        ButtonCADPreview->setText(
            QString(caption).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    };
    host.AlignWindow = [this] { m_form.MainLayout().AlignCADPreviewWindow(); };
    // The host is moved into the window and must not be used after this line.
    m_window = std::make_unique<TFormCADPreview>(std::move(host));

    // The place, size and docking of the last run (reading them has the close keep them).
    PanelButtons::TCadPreviewSettings stored;
    // Without a settings store the placement is worked out from the default values of this struct.
    if (SettingsStore *settings = m_form.Persistence().FSettingsValues.get()) {
        const auto read = [settings](const char *name, const QVariant &def = {}) {
            // Each name read here must stand in the settings catalogue, because the entry found is
            // dereferenced directly.
            return settings->Read(*SettingsCatalogue::Find(QString::fromLatin1(name)), def);
        };
        stored.Aligned = read("3DWindowAlligned").toBool();
        // With nothing stored, the window is offered a place 100 pixels right of and below the
        // main window: a main window at 200, 50 gives 300, 150.
        stored.Left = read("Window3DPreviewLeft", m_form.x() + 100).toInt();
        stored.Top = read("Window3DPreviewTop", m_form.y() + 100).toInt();
        stored.Width = read("Window3DPreviewWidth").toInt();
        stored.Height = read("Window3DPreviewHeight").toInt();
    }
    // Turns the stored values and the main window's position into the placement that is applied
    // below.
    const PanelButtons::TCadPreviewPlacement place =
        PanelButtons::CadPreviewPlacement(stored, m_form.x(), m_form.y());
    TFormCADPreview &w = *m_window;
    SetAlignButtonDown(w.BtnAlign3DWindow, place.AlignDown);
    w.move(place.Left, place.Top);
    w.resize(place.ClientWidth, place.ClientHeight);
    w.ButtonUpdatePreview->setToolTip(m_form.Language().GetProgramString(226));
    w.BtnAlign3DWindow->setToolTip(m_form.Language().GetProgramString(227));
    // The accessible names are copied from the hints, so the hints have to be set first.
    w.ButtonUpdatePreview->setAccessibleName(w.ButtonUpdatePreview->toolTip());
    w.BtnAlign3DWindow->setAccessibleName(w.BtnAlign3DWindow->toolTip());
}

// Toggles the window: a visible one is hidden, otherwise it is shown, brought into the work area
// and aligned if docking is on.
void TMainFormCadPreview::ButtonCADPreviewClick()
{
    if (!m_window)
        CreateWindow();
    TFormCADPreview &w = *m_window;
    if (w.isVisible()) {
        w.hide();
        return;
    }
    w.show();
    m_form.MoveFormIntoWorkArea(&w);
    // A window that was hidden while minimised would come back minimised.
    if (w.isMinimized())
        w.showNormal();
    // Comes after the move into the work area, so that docking has the last word on the position.
    if (w.BtnAlign3DWindow->isChecked())
        m_form.MainLayout().AlignCADPreviewWindow();
    // Placed by its frame once the window manager has framed it.
    FrameCorner::WhenFramed(w, [this] {
        // Repeats the two steps from above, as the frame's size is known only now and the first
        // placement had to do without it.
        m_form.MoveFormIntoWorkArea(m_window.get());
        if (m_window->BtnAlign3DWindow->isChecked())
            m_form.MainLayout().AlignCADPreviewWindow();
    });
}

// Returns a reader and a writer for one setting of the preview window. While the window has not
// been made, the result is empty. The functions hold a plain pointer to it and may be used only as
// long as m_window keeps it.
SettingAccess TMainFormCadPreview::SettingTarget(const SettingsCatalogue::Entry &entry)
{
    if (!m_window)
        return {};
    TFormCADPreview *w = m_window.get();
    const QString &name = entry.name;
    const auto is = [&name](const char *n) { return name == QLatin1String(n); };
    // The spelling is part of the key and matches the one read in CreateWindow; changing it in one
    // place only would lose the stored value.
    if (is("3DWindowAlligned"))
        return {[w] { return QVariant(w->BtnAlign3DWindow->isChecked()); },
                [w](const QVariant &v) { SetAlignButtonDown(w->BtnAlign3DWindow, v.toBool()); }};
    // Each writer changes one value and keeps the other, so the order of writing does not matter:
    // from 50, 80 a left of 300 gives 300, 80, and a top of 120 then gives 300, 120.
    if (is("Window3DPreviewLeft"))
        return {[w] { return QVariant(w->x()); },
                [w](const QVariant &v) { w->move(v.toInt(), w->y()); }};
    if (is("Window3DPreviewTop"))
        return {[w] { return QVariant(w->y()); },
                [w](const QVariant &v) { w->move(w->x(), v.toInt()); }};
    // In Qt, width and height leave out the window frame while x and y include it. Reader and
    // writer use the same measure, so a stored size does not grow from run to run.
    if (is("Window3DPreviewWidth"))
        return {[w] { return QVariant(w->width()); },
                [w](const QVariant &v) { w->resize(v.toInt(), w->height()); }};
    if (is("Window3DPreviewHeight"))
        return {[w] { return QVariant(w->height()); },
                [w](const QVariant &v) { w->resize(w->width(), v.toInt()); }};
    // Any other name is not a setting of this window and gets the same empty answer as a missing
    // window.
    return {};
}
