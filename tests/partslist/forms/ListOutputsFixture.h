#pragma once

#include "core/DesktopLinks.h"
#include "core/ProductListModel.h"
#include "core/forms/MainFormFixture.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/SettingsDLG.h"
#include "fakes/FakeClipboard.h"
#include "fakes/RecordingProgramLauncher.h"
#include "partslist/PartsListModel.h"
#include "partslist/RowFixtures.h"
#include "partslist/forms/ExportImportDialogForm.h"
#include "partslist/forms/UnitEditableListView.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/forms/FileDialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QRadioButton>
#include <QUrl>
#include <memory>

// Records the links the window opens instead of opening them.
class RecordingLinkOpener : public ILinkOpener
{
public:
    bool OpenUrl(const QUrl &url) override
    {
        // Recorded percent-encoded, so a space in the address is expected as %20.
        opened.append(url.toString(QUrl::FullyEncoded));
        return true;
    }
    QString BrowserProgram(int) override { return QString(); }
    bool StartBrowser(const QString &, const QString &) override { return false; }
    QStringList opened;
};

// An article of the result list.
struct ListOutputsArticle
{
    QString partNo;
    QString typeCode;
    // Goes into the row's ButtonCode. It and rangeCode default to empty, so {"1001", "DSBC-32-50"}
    // is a complete article; a range code alone needs "" in this place.
    QString kind = {};
    QString rangeCode = {};
};

inline const std::vector<ListOutputsArticle> kListOutputsArticles = {
    {"1001", "DSBC-32-50"},        {"1002", "AB | CD", "F"}, {"1003", "XL-40-    -A", "X"},
    {"1004", "VUVG-L10", "", "A"}, {"538935", "CD-34-100"},
};

// Both windows as the program makes them, the instruction dialog of the basket exchange
// with them, the result list holding a few articles, and the desktop's clipboard, link
// opener and program starts replaced by recording stand-ins.
class ListOutputsWindow : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }
    void SetUp() override
    {
        MainFormFixture::SetUp();
        // The hook reads recordStarts when it runs, not here, so a test can still clear the flag
        // in its body before start().
        beforeCreate = [this](TMainForm &f) {
            f.Clipboard().FClipboardPort = clipboard;
            f.Clipboard().FLinkOpener = opener;
            if (recordStarts)
                f.LocalTools().FProgramLauncher = launcher;
        };
    }
    void TearDown() override
    {
        // Queued answers are static and would otherwise reach the next test.
        FileDialogs::ClearAnswers();
        TWemtalImportExport::ClearAnswers();
        // Both deletes do nothing for a test that never called start(). The parts-list window was
        // built from the main form's lists, so it goes before the base class takes that form down.
        delete WemtalImportExport;
        WemtalImportExport = nullptr;
        delete PartListForm;
        PartListForm = nullptr;
        MainFormFixture::TearDown();
    }

    TMainForm &start(const std::vector<ListOutputsArticle> &articles = kListOutputsArticles)
    {
        create();
        PartListForm = new TPartListForm(form->PartsLists(), form.get());
        WemtalImportExport = new TWemtalImportExport;
        // Last chance to change the form: both windows exist, but FormActivate has not run.
        if (beforeActivate)
            beforeActivate(*form);
        Settings->ProductRangeButton(2)->setChecked(true);
        form->FormActivate();
        // No start-up filter pass a second later over the rows put in place here.
        form->Tree().ListFilterTimer->stop();
        TProductListModel &model = *form->FProductListModel;
        // Rows are replaced directly in the model's storage, so the change is bracketed by
        // BeginRebuild and EndRebuild.
        model.BeginRebuild();
        model.Rows().Clear();
        for (const ListOutputsArticle &a : articles) {
            TProductData d;
            d.PartNo = a.partNo;
            d.TypeCode = a.typeCode;
            d.ButtonCode = a.kind;
            d.RangeCode = a.rangeCode;
            d.PackingUnit = QStringLiteral("1");
            d.Description = QStringLiteral("Description ") + a.partNo;
            model.Rows().AddRoot(std::move(d));
        }
        model.EndRebuild();
        return *form;
    }

    static TPartsListModel &list(int n = 1) { return *PartListForm->Model(n); }
    static void fill(std::initializer_list<TPartsListRow> rows, int n = 1)
    {
        // Appends to what the list already holds; a second call adds to the first.
        for (const TPartsListRow &r : rows)
            list(n).AppendRow(r);
    }
    static void select(std::initializer_list<int> rows, int n = 1)
    {
        TEditableListView *view = PartListForm->ListView(n);
        // Select only adds to a selection, so the old one is dropped first; an empty row list
        // leaves nothing selected.
        view->clearSelection();
        for (int r : rows)
            view->selectionModel()->select(view->model()->index(r, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Null if no descendant has this object name and type T.
    template <typename T = QAction> static T *item(const char *name)
    {
        return PartListForm->findChild<T *>(QString::fromLatin1(name));
    }
    // Queued calls and clipboard changes are handled.
    static void settle()
    {
        // Handling one event can queue another, hence more than one pass.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    QString tempFile(const QString &name) const { return dir.path() + u'/' + name; }
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        // A file that cannot be opened reads the same as an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::shared_ptr<fakes::FakeClipboard> clipboard = std::make_shared<fakes::FakeClipboard>();
    std::shared_ptr<RecordingLinkOpener> opener = std::make_shared<RecordingLinkOpener>();
    std::shared_ptr<fakes::RecordingProgramLauncher> launcher =
        std::make_shared<fakes::RecordingProgramLauncher>();
    // Off: the window starts the programs itself.
    bool recordStarts = true;
    // Must be set before start(); left empty, it is skipped.
    std::function<void(TMainForm &)> beforeActivate;
};
