/*
 * Runs the main window, the parts-list window and the alternatives dialog inside a test, with a
 * local HTTP server in place of the web services. SetUp points the deployment values at that
 * server before a test calls start(), which creates the windows and replaces the result list with
 * rows built from Article records. A test then usually puts rows into a list, selects some and
 * triggers a command. The list helpers and runIsOver() reach the windows through the globals
 * PartListForm and MainForm, so they work only after start(). TearDown resets the prepared dialog
 * answers, the windows and the deployment values, which outlive a single test.
 */
#pragma once

// Both windows as the program makes them, over a result list of the test's articles and a
// fake gateway, for the parts-list window's actions over its rows.
#include "core/Deployment.h"
#include "core/DesktopLinks.h"
#include "core/FormatSettings.h"
#include "core/ProductListModel.h"
#include "core/ProductRows.h"
#include "core/StartValues.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainFormFixture.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/SettingsDLG.h"
#include "fakes/FakeHttpServer.h"
#include "partslist/PartsListModel.h"
#include "partslist/forms/BasketQuestion.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/PartsListMassDownload.h"
#include "partslist/forms/SmartTabs.h"
#include "partslist/forms/UnitAlternativeForm.h"
#include "partslist/forms/UnitEditableListView.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/forms/FileDialogs.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace listactions {

// start() copies each of these into a product row. Everything after the type has a default, so a
// test can write just {"8076", "TYPE"} and gets packing unit "1".
struct Article
{
    QString partNo;
    QString typeCode;
    QString kind = {};
    QString packingUnit = QStringLiteral("1");
    QString alternatives = {}; // additional-information text 4
    QString picture = {};      // the names of its pictures on the shop
    QString symbol = {};
};

// Reports success for each URL without starting anything, so a test can check which links were
// opened. No browser program is named, and starting one directly is refused.
class RecordingOpener : public ILinkOpener
{
public:
    bool OpenUrl(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }
    QString BrowserProgram(int) override { return QString(); }
    bool StartBrowser(const QString &, const QString &) override { return false; }
    QList<QUrl> opened;
};

// One row of a list: quantity, part number, type, ident codes, stroke, packaging unit.
inline TPartsListRow listRow(const QString &quantity, const QString &partNo, const QString &type,
                             const QString &id1 = {}, const QString &id2 = {},
                             const QString &stroke = {}, const QString &pu = QStringLiteral("1"))
{
    TPartsListRow r;
    r.Caption = quantity;
    r.SubItems[SubItem::PartNo] = partNo;
    r.SubItems[SubItem::Type] = type;
    // Derived from the part number, so "8076" gives "Designation 8076" and a test can predict the
    // text without passing it.
    r.SubItems[SubItem::Designation] = QStringLiteral("Designation ") + partNo;
    r.SubItems[SubItem::ID1] = id1;
    r.SubItems[SubItem::ID2] = id2;
    r.SubItems[SubItem::Stroke] = stroke;
    r.SubItems[SubItem::PU] = pu;
    return r;
}

class ListActionsWindow : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }

    void SetUp() override
    {
        MainFormFixture::SetUp();
        // The server's address is known only at run time, so it is set here for each test, before
        // start() builds the windows.
        Deployment::setOverride("ApiBaseUrl", server.url());
        Deployment::setOverride("ApiKey", "Key0123456789abcdefABCDEF0123456");
        Deployment::setOverride("BasketApiHost", server.url());
        Deployment::setOverride("HttpTotalTimeoutSeconds", "1");
    }
    void TearDown() override
    {
        FileDialogs::ClearAnswers();
        TFormAlternative::ClearAnswers();
        TPartsListMassDownload::SetPauser({});
        BasketQuestion::SetAnswerer({});
        // Both windows are deleted before the base TearDown, because PartListForm was built on the
        // main form and its lists. If start() never ran, the pointers are null and delete does
        // nothing.
        delete FormAlternative;
        FormAlternative = nullptr;
        delete PartListForm;
        PartListForm = nullptr;
        MainFormFixture::TearDown();
        Deployment::clearOverrides();
        // The format settings are shared by the whole process; rebuilding them from the default
        // locale keeps a test's changes from reaching the next one.
        FormatSettings() = TFormatSettings::FromLocale(QLocale());
    }

    // Both windows (and the alternatives dialog) started, the result list holding these
    // articles.
    TMainForm &start(const std::vector<Article> &articles)
    {
        create();
        // Needs the form that create() has just made: the parts-list window takes both its lists
        // and the form itself.
        PartListForm = new TPartListForm(form->PartsLists(), form.get());
        FormAlternative = new TFormAlternative;
        Settings->ProductRangeButton(2)->setChecked(true);
        useLocalPictures(*form);
        form->FormActivate();
        // Stopped so that a pending timeout cannot fire once the rows have been replaced below.
        form->Tree().ListFilterTimer->stop();
        opener = std::make_shared<RecordingOpener>();
        form->Clipboard().FLinkOpener = opener;
        form->Start().FTempFolder = dir.path() + u'/';
        form->User().FUserName = QStringLiteral("jdoe");
        form->Language().FWebBase = server.url("/");
        TProductListModel &model = *form->FProductListModel;
        // Whatever FormActivate() put into the list is dropped here; the rows change only between
        // BeginRebuild() and EndRebuild().
        model.BeginRebuild();
        model.Rows().Clear();
        for (const Article &a : articles) {
            TProductData d;
            d.PartNo = a.partNo;
            d.TypeCode = a.typeCode;
            d.ButtonCode = a.kind;
            d.PackingUnit = a.packingUnit;
            d.Description = "Description " + a.partNo;
            d.PictureName = a.picture;
            d.SymbolName = a.symbol;
            d.AddInfo.SetText(4, a.alternatives);
            model.Rows().AddRoot(std::move(d));
        }
        model.EndRebuild();
        return *form;
    }
    // Closes both windows (the lists are stored) and starts them again.
    TMainForm &restart(const std::vector<Article> &articles)
    {
        // Closing comes first, while the parts-list window and its lists still exist. The
        // dependent windows then go before the main form, and the globals are nulled so that
        // start() begins as it did the first time.
        form->close();
        delete FormAlternative;
        FormAlternative = nullptr;
        delete PartListForm;
        PartListForm = nullptr;
        form.reset();
        MainForm = nullptr;
        return start(articles);
    }

    static TPartsListModel &list(int n = 1) { return *PartListForm->Model(n); }
    static void fill(const std::vector<TPartsListRow> &rows, int n = 1)
    {
        // List n also becomes the current one, and its earlier rows are dropped, so afterwards it
        // holds exactly the given rows.
        PartListForm->SetCurrentList(n);
        list(n).Clear();
        for (const TPartsListRow &r : rows)
            list(n).AppendRow(r);
    }
    static QStringList column(int c, int n = 1)
    {
        QStringList out;
        for (const TPartsListRow &r : list(n).Rows())
            out << r.Column(c);
        return out;
    }
    static void selectRows(std::initializer_list<int> rows, int n = 1)
    {
        // Replaces the earlier selection. Rows count from 0 in the view's model, and the Rows flag
        // widens each cell to its whole row: {0, 2} selects the first and third rows completely.
        TEditableListView *view = PartListForm->ListView(n);
        view->selectionModel()->clearSelection();
        for (int r : rows)
            view->selectionModel()->select(view->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Nothing of a run is left behind: panel, cursor, locked commands.
    static ::testing::AssertionResult runIsOver()
    {
        TPartListForm &p = *PartListForm;
        // isHidden() asks for the widget's own state, so the answer doesn't depend on whether its
        // window is on screen. The first leftover found ends the check and is named in the
        // failure.
        if (!p.PanelQuickAddInProgress->isHidden())
            return ::testing::AssertionFailure() << "the progress panel is still shown";
        if (QApplication::overrideCursor())
            return ::testing::AssertionFailure() << "the hourglass is still shown";
        for (QWidget *w : std::initializer_list<QWidget *>{
                 p.ButtonDeliveryDatePartsList, p.ButtonICCheck, p.DownloadAllDatasheets, p.DelAll,
                 p.QuickAddButton, p.SmartTabs, MainForm->PartsListCommands().BtnAddToPartsList})
            if (!w->isEnabled())
                return ::testing::AssertionFailure()
                       << w->objectName().toStdString() << " is still disabled";
        return ::testing::AssertionSuccess();
    }

    fakes::FakeHttpServer server;
    std::shared_ptr<RecordingOpener> opener;
};

} // namespace listactions
