// The exports of the current list: the formatted copy and the workbook. Each is a concern
// of its own; the window forwards its handlers to them.
#include "core/forms/MainForm.h"
#include "partslist/FormattedListExporter.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/PartsListExcelExport.h"
#include "partslist/forms/PartsListFormattedCopy.h"
#include "partslist/forms/UnitPartsList.h"
#include "productinfo/forms/ArticleDetailPanel.h"

void TPartListForm::PartsListCopyAllClick()
{
    PartsListCopyFormatted();
}

void TPartListForm::PartsListCopyFormatted()
{
    // No main window and no export dialog end the same way: the command does nothing.
    TExportForm *dialog = m_mainForm ? m_mainForm->PartsListCommands().ExportDialog() : nullptr;
    // The dialog is non-null only if m_mainForm is, so this test also covers the dereference of
    // m_mainForm below.
    if (!dialog)
        return;
    // Created on first use and kept for later runs.
    if (!m_formattedCopy)
        m_formattedCopy = std::make_unique<TPartsListFormattedCopy>(*this);
    m_formattedCopy->Run(*m_mainForm, *dialog);
}

void TPartListForm::ExcelRunClick()
{
    TExportForm *dialog = m_mainForm ? m_mainForm->PartsListCommands().ExportDialog() : nullptr;
    if (!dialog)
        return;
    if (!m_excelExport)
        m_excelExport = std::make_unique<TPartsListExcelExport>(*this);
    m_excelExport->Run(*m_mainForm, *dialog);
}

// Without a main window there is no link context, and the result is an empty string.
QString TPartListForm::PrepareTypeSearch(const QString &partNo, const QString &id1,
                                         const QString &id2, const QString &stroke,
                                         bool isConfigurable) const
{
    if (!m_mainForm)
        return QString();
    // The leading :: selects the free function; inside the class the plain name would find this
    // member, which takes no context.
    return ::PrepareTypeSearch(m_mainForm->Detail().LinkContext(), partNo, id1, id2, stroke,
                               isConfigurable);
}
