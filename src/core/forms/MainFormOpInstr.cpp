/*
 * Shows the operating instructions of the article in the main window, from the local package or,
 * when it holds none, online. A click looks up the article's documents, keeps them in m_documents,
 * fills the shared FormOpInstr window and runs it modally. The methods that list languages, list
 * documents and open one read m_documents while that window is open; the click drops it at its
 * end, and outside that span they find nothing to work on. Files and web addresses are taken
 * through link labels of the detail panel.
 */
#include "core/forms/MainFormOpInstr.h"

#include "core/OpInstrDocuments.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/FormRefs.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/LnkLabel.h"
#include "core/forms/MainForm.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/OpInstr.h"
#include "core/forms/QuickActionBar.h"
#include "platform/ViewerWindow.h"
#include "platform/forms/AccessibleNames.h"
#include "platform/forms/WaitCursor.h"
#include "productinfo/forms/ArticleDetailPanel.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <optional>

TMainFormOpInstr &TMainForm::OpInstrDocuments()
{
    // Made at the first call and then kept, so later calls reach the same object and the
    // m_documents it holds.
    if (!FOpInstr)
        FOpInstr = std::make_unique<TMainFormOpInstr>(*this);
    return *FOpInstr;
}

void TMainForm::ButtonOpInstrLocalClick()
{
    OpInstrDocuments().ButtonOpInstrLocalClick();
}

namespace {

TLnkLabel *linkLabel(const TMainForm &form, const char *name)
{
    // The cast yields null when the panel has no such component or it is of another class, so
    // callers test the result before using it.
    return qobject_cast<TLnkLabel *>(form.Detail().PanelComponent(QString::fromLatin1(name)));
}

} // namespace

TMainFormOpInstr::TMainFormOpInstr(TMainForm &form) : m_form(form) {}

// Defined here because the header only declares TOpInstrDocuments, and unique_ptr needs the
// complete type to delete it.
TMainFormOpInstr::~TMainFormOpInstr() = default;

void TMainFormOpInstr::ButtonOpInstrLocalClick()
{
    if (!OnFirstUse(FormOpInstr))
        return;
    // Stays empty until there is a window to fill, so the question about the online manual appears
    // without the hourglass.
    std::optional<TWaitCursor> wait;
    try {
        m_documents = std::make_unique<TOpInstrDocuments>(
            m_form.Language().FPackages.OpInstr.FOpInstrDocIds(),
            m_form.Language().FPackages.OpInstr.FOpInstrFiles(), m_form.LabelPartNo->text());
        if (!m_documents->HasDocuments()) {
            if (MessageDialogs::Ask(&m_form, QApplication::applicationDisplayName(),
                                    QString::fromLatin1(OpInstr::kNoLocalPdfQuestion)))
                ShowOnline();
        } else {
            wait.emplace();
            TFormOpInstr &window = *FormOpInstr;
            // The language box has to be filled first: the list below it is made from the box's
            // current text, which this call sets to the first language.
            FillOpInstrLanguages();
            ListOpInstrDocuments(
                OpInstr::LanguageNameToCode(window.ComboBoxLanguage->currentText()));
            if (const QAction *pdf =
                    m_form.QuickActions().FActionItems.value(QStringLiteral("ret_pdf")))
                window.ButtonShowPDF->setText(pdf->text());
            window.ButtonClose->setText(m_form.Language().GetProgramString(26));
            window.ButtonShowOnline->setText(m_form.Language().GetProgramString(247));
            window.SelectLanguage(
                OpInstr::LanguageOfLocaleSegment(m_form.Language().FLocaleSegment));
            // The button's hint without the line the tool tips add ("Right-click for more"):
            // a window caption shows a line break as a box.
            if (m_form.Detail().BtnUserManual)
                window.setWindowTitle(m_form.Detail().BtnUserManual->toolTip().section(
                    QRegularExpression(QStringLiteral("[\r\n]")), 0, 0));
            AccessibleNames::Apply(&window);
            // Centred on the main window.
            window.move(m_form.frameGeometry().center() - window.rect().center());
            // exec() returns only when the window is closed, so the hourglass has to end before
            // it.
            wait.reset();
            window.exec();
        }
    } catch (...) {
        // Whatever went wrong, the window's user is not told.
    }
    // Reached after a closed window, an answered question and an exception alike, so no article's
    // documents outlive the click.
    m_documents.reset();
}

void TMainFormOpInstr::FillOpInstrLanguages()
{
    QComboBox *box = FormOpInstr->ComboBoxLanguage;
    box->clear();
    if (m_documents)
        box->addItems(m_documents->FillOpInstrLanguages());
    if (box->count() > 0)
        box->setCurrentIndex(0);
}

void TMainFormOpInstr::ListOpInstrDocuments(const QString &languageCode)
{
    QListWidget *list = FormOpInstr->ListBoxDescriptions;
    list->clear();
    if (!m_documents)
        return;
    list->addItems(m_documents->ListOpInstrDocuments(languageCode));
    if (list->count() > 0)
        list->setCurrentRow(0);
}

void TMainFormOpInstr::ShowDocument(int entry)
{
    if (!m_documents)
        return;
    // The result is read in a fixed order: a message ends the attempt, a viewer name brings that
    // viewer forward, and only without either is the path opened through the link label.
    const TOpInstrShow show = ShowOpInstrDocument(m_form.Language().FPackages, *m_documents, entry);
    if (!show.Message.isEmpty()) {
        MessageDialogs::Show(FormOpInstr, MessageDialogs::Kind::Information,
                             QApplication::applicationDisplayName(), show.Message);
        return;
    }
    if (!show.ViewerName.isEmpty()) {
        AcrobatWindowActivate(show.ViewerName);
        return;
    }
    if (TLnkLabel *local = linkLabel(m_form, "LnkLabelLocalFile")) {
        local->SetLink(show.Path);
        local->OpenLink();
    }
}

void TMainFormOpInstr::ShowOnline()
{
    const TLnkLabel *manual = linkLabel(m_form, "LnkLabelManual");
    if (!manual)
        return;
    const TWaitCursor wait;
    m_form.Clipboard().OpenLinkInBrowser(manual->Link());
}
