/*
 * Turns a click on a quick-start button into a running command. The button's text is the template;
 * QuickStart::Build fills it from the window's current values and the process environment, and
 * QuickStart::Run carries it out through the launcher, document opener or browser handed to it.
 * The values are read from the widgets at the click and not stored, so a command follows the
 * article shown at that moment. The main form's own click method only forwards here.
 */
#include "services/forms/QuickStartButtons.h"

#include "core/DesktopLinks.h"
#include "core/ProductListColumns.h"
#include "core/ProgramGlobals.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/FirstActivation.h"
#include "core/forms/LnkLabel.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/SearchSection.h"
#include "platform/EnvironmentStrings.h"
#include "platform/ProgramLauncher.h"
#include "productinfo/CustomerData.h"
#include "productinfo/forms/CustomerFilesPanel.h"
#include "services/QuickStart.h"
#include "services/forms/WebLinkActions.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// The placeholders' values as the window shows them when the button is clicked.
class TWindowValues : public QuickStart::IValues
{
public:
    explicit TWindowValues(TMainForm &form) : m_form(form) {}

    // Empty while the customer number box does not exist.
    QString CustomerNoText() const override
    {
        return m_form.FirstActivation().CBCustNo ? m_form.FirstActivation().CBCustNo->currentText()
                                                 : QString();
    }
    QString AddInfo(int k) const override
    {
        return m_form.Search().LookupAddInfo(m_form.LabelPartNo->text(), k);
    }
    // Empty when the key panel is hidden, the box is missing or nothing is selected. The index is
    // also held against the table, so with two keys an index of 2 gives an empty text and no read
    // past the end.
    QString AdditionalSearchKey() const override
    {
        const QComboBox *box = m_form.CustomerFiles().CustNoCB;
        if (m_form.PanelAddSearchKey->isHidden() || !box || box->currentIndex() < 0)
            return QString();
        const TSearchKeyTable &keys = m_form.FCustomerData->SearchKeys();
        const int i = box->currentIndex();
        return i < keys.size() ? keys[i].Text(SearchKeyField::CustomerPartNo) : QString();
    }
    QString PartNo() const override { return m_form.LabelPartNo->text(); }
    QString TypeCode() const override { return m_form.LabelTypeCode->text(); }
    QString Edit1() const override { return m_form.EditID1->text(); }
    QString Edit2() const override { return m_form.EditID2->text(); }
    // Uses the clipboard's expansion of the placeholder, so both places agree on the program's
    // folder.
    QString ExeDir() const override
    {
        return m_form.Clipboard().ExpandExeDir(QStringLiteral("%exedir%"));
    }

private:
    TMainForm &m_form;
};

} // namespace

// Being a child of the form, this object is destroyed with it at the latest, which keeps the
// m_form reference valid for the clicks.
TQuickStartButtons::TQuickStartButtons(TMainForm &form) : QObject(&form), m_form(form) {}

void TQuickStartButtons::CreateComponents()
{
    // The buttons sit at indexes 1 to 20, so element 0 is not touched. They must have been made
    // before this runs: an empty place is skipped and gets no click handler later.
    for (int n = 1; n <= 20; ++n) {
        QToolButton *b = m_form.LocalTools().SpeedButtonAdd[static_cast<size_t>(n)];
        if (b)
            connect(b, &QToolButton::clicked, this, [this, b] { SpeedButtonAdd1Click(b); });
    }
}

void TQuickStartButtons::SpeedButtonAdd1Click(QToolButton *sender)
{
    TMainForm &f = m_form;
    const TWindowValues values(f);
    const QuickStart::TCommand command =
        QuickStart::Build(sender->text(), values, EnvironmentStrings::ProcessEnvironment());

    // Made at the first click and kept for later ones; a launcher already in place is used as it
    // is.
    if (!f.LocalTools().FProgramLauncher)
        f.LocalTools().FProgramLauncher = std::make_shared<TDetachedProgramLauncher>();
    QuickStart::TRunners runners;
    // A borrowed pointer: LocalTools stays the owner, and the runners live no longer than this
    // click.
    runners.Launcher = f.LocalTools().FProgramLauncher.get();
    // Gives false both when there is no opener and when the opener reports failure.
    runners.OpenDocument = [&f](const QUrl &url) {
        return f.Clipboard().FLinkOpener && f.Clipboard().FLinkOpener->OpenUrl(url);
    };
    runners.OpenLinkInBrowser = [&f](const QString &link) {
        // The comparison label carries the link, as for the comparison itself.
        f.WebLinks().LnkLabelCompareMulti->SetLink(link);
        f.Clipboard().OpenLinkInBrowser(link);
    };
    // Nothing is told when the command cannot be carried out.
    QuickStart::Run(command, ProgramFolder, runners);

    // Whether or not it started: the program ends as the user's close ends it.
    if (sender->property("CloseOnStart").toBool())
        f.close();
}

void TMainForm::SpeedButtonAdd1Click(QToolButton *sender)
{
    FQuickStartButtons->SpeedButtonAdd1Click(sender);
}
