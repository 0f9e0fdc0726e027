/*
 * Writes the rows of the current parts list as plain text, either to a file the user picks or to
 * the clipboard. The constructor adds the clipboard layouts to the window's menu and connects
 * them; the click methods fetch the model, leave when it is empty and let ShopCsv or ErpLayouts
 * build the text. File outputs then pass through SaveToChosenFile, clipboard outputs through
 * CopyLines. On both paths the lines also replace the main window's line buffer.
 */
#include "partslist/forms/PartsListPlainExports.h"

#include "core/ProductListModel.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/MainForm.h"
#include "core/forms/MessageDialogs.h"
#include "partslist/ErpLayouts.h"
#include "partslist/PartsListModel.h"
#include "partslist/PartsLists.h"
#include "partslist/ShopCsv.h"
#include "partslist/forms/PartsListCommands.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/SafeSave.h"
#include "platform/forms/FileDialogs.h"
#include "services/forms/BasketTransfer.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

TPartsListPlainExports::TPartsListPlainExports(TPartListForm &form) : m_form(form)
{
    QMenu *menu = form.PopupMenuCopySpecial;
    // The object name is set so that the entry can be found by name, independently of its caption.
    const auto entry = [menu](const char *name, const QString &caption) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    PartListCopyForSAP = entry("PartListCopyForSAP", QStringLiteral("SAP"));
    // The tag selects the layout: it is read back at the click and handed through
    // PartListCopyQuickClick to ErpLayouts::QuickLines.
    PartListCopyForSAP->setData(1);
    PartListCopyForOSP = entry("PartListCopyForOSP", QStringLiteral("OSP"));
    PartListCopyForOSP->setData(2);
    // An internal layout: the language switch shows it to internal users.
    PartListCopyForSAPStar = entry("PartListCopyForSAPStar", QStringLiteral("SAP =*"));
    PartListCopyForSAPStar->setVisible(false);

    // The form is the connection's context, so the connection ends with it; the lambda uses this
    // object, which must exist as long as the entries can be clicked.
    QObject::connect(PartListCopyForSAP, &QAction::triggered, &form,
                     [this] { PartListCopyQuickClick(PartListCopyForSAP->data().toInt()); });
    QObject::connect(PartListCopyForOSP, &QAction::triggered, &form,
                     [this] { PartListCopyQuickClick(PartListCopyForOSP->data().toInt()); });
    QObject::connect(PartListCopyForSAPStar, &QAction::triggered, &form,
                     [this] { PartListCopyForSAPStarClick(); });
}

// --- files -----------------------------------------------------------------------------------

void TPartsListPlainExports::SaveToChosenFile(const TSave &save, const QByteArray &bytes)
{
    TPartsLists &lists = m_form.Lists();
    FileDialogs::Request request;
    request.kind = FileDialogs::Request::Kind::Save;
    request.title = save.Title;
    // As long as no export folder has been stored, the dialog starts in the home directory.
    request.folder = lists.ExportPath().isEmpty() ? QDir::homePath() : lists.ExportPath();
    request.filter = save.Filter;
    request.defaultSuffix = save.Suffix;
    request.proposedName = m_form.ListName(m_form.CurrentList());
    const std::optional<QString> path = FileDialogs::GetSaveFileName(&m_form, request);
    if (!path)
        return;
    // An empty result means the file was written; otherwise it holds the reason.
    const QString error = SafeSave::Write(*path, bytes);
    if (!error.isEmpty()) {
        // The reason may name a folder; the message names the file.
        MessageDialogs::Show(
            &m_form, MessageDialogs::Kind::Error, QApplication::applicationDisplayName(),
            error.contains(*path) ? error
                                  : QStringLiteral("Cannot write %1: %2").arg(*path, error));
        return;
    }
    // Stored with a closing slash: saving "/home/user/lists/a.csv" leaves "/home/user/lists/". A
    // cancelled or failed save returns earlier and keeps the old folder.
    lists.SetExportPath(QFileInfo(*path).absolutePath() + u'/');
}

// Without a main window the lines are dropped quietly, and the file export that called this still
// goes ahead.
void TPartsListPlainExports::KeepLines(const QStringList &lines)
{
    if (TMainForm *main = m_form.MainWindow())
        main->Basket().HTMLMemo = lines;
}

void TPartsListPlainExports::ButtonSaveVarkoFormatClick()
{
    const TPartsListModel *model = m_form.Model(m_form.CurrentList());
    if (model->Count() == 0)
        return;
    // Reads the headings from the model, so the file's columns are named as in the window.
    const auto caption = [model](int column) {
        return model->headerData(column, Qt::Horizontal).toString();
    };
    const ShopCsv::THeader header{
        caption(PartsListColumn::PartNo), caption(PartsListColumn::Quantity),
        caption(PartsListColumn::CustPartNo), caption(PartsListColumn::Stroke)};
    // Runs ahead of the file dialog, so the buffer holds these lines even when the user then
    // cancels the save.
    KeepLines(ShopCsv::Lines(model->Rows(), header));
    SaveToChosenFile({m_form.ButtonSaveVarkoFormat->text(),
                      QStringLiteral("Varko List Format (*.csv)"), QStringLiteral("csv")},
                     ShopCsv::File(model->Rows(), header));
}

void TPartsListPlainExports::SAPXLS_ExportClick()
{
    const TPartsListModel *model = m_form.Model(m_form.CurrentList());
    if (model->Count() == 0)
        return;
    KeepLines(ErpLayouts::SapImportLines(model->Rows()));
    // A tab-separated text under the name the SAP module opens.
    SaveToChosenFile({m_form.SAPXLS_Export->toolTip(),
                      QStringLiteral("Varko SAP Import File (*.xls)"), QStringLiteral("xls")},
                     ErpLayouts::SapImportFile(model->Rows()));
}

// --- clipboard layouts ---------------------------------------------------------------------

void TPartsListPlainExports::CopyLines(const QStringList &lines)
{
    TMainForm *main = m_form.MainWindow();
    if (!main)
        return;
    main->Basket().HTMLMemo = lines;
    // Marked as the program's own, so that the clipboard monitor does not search it; the
    // writer ends the text with the last line's CR LF.
    main->Clipboard().CopyTextToClipboard(lines.join(QStringLiteral("\r\n")), true);
}

void TPartsListPlainExports::PartListCopyQuickClick(int tag)
{
    const TPartsListModel *model = m_form.Model(m_form.CurrentList());
    if (model->Count() == 0)
        return;
    CopyLines(ErpLayouts::QuickLines(model->Rows(), tag));
}

void TPartsListPlainExports::PartListCopyForSAPStarClick()
{
    const TPartsListModel *model = m_form.Model(m_form.CurrentList());
    TMainForm *main = m_form.MainWindow();
    // The main window is tested here as well as in CopyLines, because the arguments below are
    // already read from it.
    if (model->Count() == 0 || !main)
        return;
    CopyLines(ErpLayouts::SapStarLines(
        model->Rows(), main->FProductListModel->headerData(2, Qt::Horizontal).toString(),
        main->PartsListCommands().EditNo->toolTip()));
}
