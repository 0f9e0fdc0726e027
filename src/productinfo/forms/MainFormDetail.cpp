// The article display of the main window. Until the detail panel is built it shows the
// focused article's codes and names the window after it.
#include "core/ProductRows.h"
#include "core/forms/MainForm.h"
#include "productinfo/forms/QuickDatasheetView.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

void TMainForm::ShowArticleDetails(bool keepCustomerKey)
{
    Q_UNUSED(keepCustomerKey);
    FHistoryTimerRearm = false;
    FOrderIdPending = false;
    const TProductNode *node = FocusedProductNode();
    QString caption;
    if (node) {
        const TProductData &row = node->Data;
        LabelPartNo->setText(row.PartNo);
        LabelTypeCode->setText(row.TypeCode);
        LabelDESCRIPTION->setText(row.Description);
        caption = row.PartNo + QStringLiteral(" - ") + row.TypeCode + QStringLiteral("  ") +
                  row.Description;
        QuickDatasheet->setVisible(!OfflineConfiguratorDown());
        StartQuickDatasheetTimer(row.PartNo);
    } else {
        QuickDatasheet->hide();
        TimerQuickDataSheet->stop();
        LabelPartNo->clear();
        LabelTypeCode->clear();
        LabelDESCRIPTION->clear();
        caption = QStringLiteral("Pardex");
    }
    caption += FFolderDescription;
    setWindowTitle(caption);
    QApplication::setApplicationDisplayName(caption);
}

QImage TMainForm::GetNodeThumbnail(const TProductData *row) const
{
    if (!row || row->PictureName.isEmpty() || row->TreeNodeIds[1] >= kCustomerNodeBase ||
        !FPicturesAvailable)
        return QImage();
    // Rows are painted again and again: keep the pictures read from the package.
    if (const QImage *cached = FThumbnails.object(row->PartNo))
        return *cached;
    const QImage picture = LoadArchivePicture(TPicturePackage::Kind::Thumbnail, row->PartNo);
    FThumbnails.insert(row->PartNo, new QImage(picture));
    return picture;
}
