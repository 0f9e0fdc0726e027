/*
 * Builds a main window for a benchmark and takes it down again. The constructor replaces the
 * version check and the settings root before it makes the form, then runs the form's creation and
 * activation handlers itself, with the optional parts-list window made between them. The
 * destructor clears the global window references and the settings root, while the version check's
 * factory stays set. Ready is for the finished window and turns unsuitable sample data into a
 * skipped benchmark.
 */
#include "support/BenchWindow.h"

#include "core/CatalogueTables.h"
#include "core/ProductListModel.h"
#include "core/VersionCheckThread.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/Registry.h"

#include <QApplication>
#include <QRadioButton>
#include <benchmark/benchmark.h>
#include <memory>

namespace {
// A version check that asks nobody and never answers: no message box of a failed check
// stops a run.
class TSilentVersionCheck final : public IVersionCheckThread
{
};
} // namespace

TBenchWindow::TBenchWindow(const TBenchWindowOptions &options) : m_worldwide(options.Worldwide)
{
    VersionCheckThread::SetFactory([](const QString &, const VersionCheckThread::AnswerHandler &) {
        return std::make_unique<TSilentVersionCheck>();
    });
    RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, m_settings.path());
    m_form = std::make_unique<TMainForm>();
    MainForm = m_form.get();
    if (options.BeforeCreate)
        options.BeforeCreate(*m_form);
    m_form->FormCreate();
    if (options.PartsListWindow)
        PartListForm = new TPartListForm(m_form->PartsLists(), m_form.get());
    if (options.Worldwide)
        Settings->ProductRangeButton(2)->setChecked(true);
    if (options.Shown) {
        m_form->resize(options.Size);
        m_form->show();
    }
    m_form->FormActivate();
    if (options.PartsListWindow) {
        PartListForm->resize(1067, 543);
        PartListForm->show();
    }
    if (options.Shown)
        QApplication::processEvents();
}

TBenchWindow::~TBenchWindow()
{
    // The parts-list window goes first, while the main window whose parts lists it was given still
    // exists.
    delete PartListForm;
    PartListForm = nullptr;
    m_form.reset();
    MainForm = nullptr;
    // Members are destroyed after this body, so the registry leaves the folder of m_settings
    // before QTemporaryDir removes it.
    RegistryConfig::setRootFolder(RegistryRoot::CurrentUser, QString());
}

int TBenchWindow::CatalogueArticles() const
{
    return m_form->FTables->FPartNoTable.Count() - 1;
}

bool TBenchWindow::Ready(benchmark::State &state) const
{
    if (!m_form->Language().FPackages.Pictures.available() ||
        !m_form->Language().FPackages.OpInstr.available()) {
        state.SkipWithError("the picture or instruction package did not open");
        return false;
    }
    const int rows = m_form->FProductListModel->Rows().RootCount();
    state.counters["catalogue_rows"] = rows;
    // Only a shortfall counts: for 5,000 articles, 4,999 rows skip the benchmark and 5,001 pass.
    // Without the worldwide range the rows are reported but not judged.
    if (m_worldwide && rows < CatalogueArticles()) {
        state.SkipWithError(qPrintable(
            QStringLiteral("%1 result rows for %2 articles").arg(rows).arg(CatalogueArticles())));
        return false;
    }
    return true;
}
