// Pictures and symbols of the article panel: the small picture and symbol, the large photo
// and symbol floating over the window, the result rows' thumbnails, and the same loaders
// writing to a file for the copies and exports. A source that fails leaves the picture
// empty; nothing is reported.
#include "core/ProductListColumns.h"
#include "core/ProductRows.h"
#include "core/ProgramGlobals.h"
#include "core/TextHelpers.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/SearchSection.h"
#include "platform/forms/ServiceCall.h"
#include "productinfo/CustomerData.h"
#include "productinfo/CustomerFiles.h"
#include "productinfo/PictureFetcher.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/QuickDatasheetPanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QScopeGuard>
#include <QSplitter>
#include <QTimer>

namespace {

constexpr int kPanelMargin = 15; // the large pictures stand 15 pixels inside their panels
constexpr int kQuickDatasheetDelayMs = 50;

QPixmap pixmapOf(const QImage &picture)
{
    return picture.isNull() ? QPixmap() : QPixmap::fromImage(picture);
}

// The picture in the label's area, its proportions kept and scaled smoothly.
QPixmap fitted(const QImage &picture, const QSize &area)
{
    if (picture.isNull())
        return QPixmap();
    if (picture.width() <= area.width() && picture.height() <= area.height())
        return QPixmap::fromImage(picture);
    return QPixmap::fromImage(picture.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

TPictureSources TArticleDetailPanel::PictureSources(bool waitForDownloads) const
{
    TPictureSources s;
    s.Package = &m_form.Language().FPackages.Pictures;
    s.CustomerFolder = CustomerFolder;
    s.ShopBase = m_form.Language().FWebBase;
    if (waitForDownloads)
        s.Download = [this](const QString &address) { return DownloadPicture(address); };
    else
        s.Download = [fetcher = FPictureFetcher](const QString &address) {
            return fetcher ? fetcher->Take(address) : QImage();
        };
    return s;
}

void TArticleDetailPanel::CreatePictureFetcher()
{
    // The user agent is set before the first picture is asked for and not changed after.
    FPictureFetcher = new TPictureFetcher(
        [](const QString &address) { return ::DownloadPicture(address, UserAgentText); }, &m_form);
    // Handed over from the event loop; while a web request keeps the window waiting, once it
    // has ended.
    connect(FPictureFetcher, &TPictureFetcher::Arrived, this,
            ServiceCall::DeferWhileBusy(this, [this] { PictureArrived(); }));
}

void TArticleDetailPanel::PictureArrived()
{
    // The shown article's pictures again, now with what has come; the quick datasheet is
    // not asked for again.
    const TProductNode *node = m_form.Search().FocusedProductNode();
    if (!node)
        return;
    const TProductData row = node->Data;
    FLastPhotoNode = nullptr;
    FRefreshingPictures = true;
    LoadPicture(&row, QString());
    LoadSymbol(&row, QString());
    FRefreshingPictures = false;
}

// A download that a file waits for (the copies and exports): abandoned with Esc; what came,
// or that nothing came, is kept for the run as if the fetcher had asked.
QImage TArticleDetailPanel::DownloadPicture(const QString &address) const
{
    if (FPictureFetcher) {
        if (const std::optional<QImage> known = FPictureFetcher->Known(address))
            return *known;
        if (FPictureFetcher->StateOf(address) == TPictureFetcher::State::Failed)
            return QImage();
    }
    const QString agent = UserAgentText;
    QImage picture;
    try {
        picture = ServiceCall::Run([address, agent] { return ::DownloadPicture(address, agent); });
    } catch (const ECallAbandoned &) {
        throw;
    } catch (...) {
        if (FPictureFetcher)
            FPictureFetcher->Remember(address, QImage());
        throw;
    }
    if (FPictureFetcher)
        FPictureFetcher->Remember(address, picture);
    return picture;
}

QImage TArticleDetailPanel::LoadArchivePictureEntry(const QString &entryName) const
{
    return m_form.Language().FPackages.Pictures.available()
               ? m_form.Language().FPackages.Pictures.LoadGraphic(entryName)
               : QImage();
}

// A customer key's own picture for a row of kind "F" while a key other than the first is
// chosen: the key's picture or symbol path (field), or the row's picture name taken as a
// path (field -1). Empty unless that file exists.
QString TArticleDetailPanel::CustomerKeyFile(const TProductData &row, int field) const
{
    if (m_form.PanelAddSearchKey->isHidden() || row.ButtonCode != u"F")
        return QString();
    const auto *box = findChild<QComboBox *>(QStringLiteral("CustNoCB"));
    const int entry = box ? box->currentIndex() : -1;
    if (entry <= 0 || entry >= m_form.FCustomerData->SearchKeys().size())
        return QString();
    const QString path =
        field < 0 ? row.PictureName : m_form.FCustomerData->SearchKeys()[entry].Text(field);
    const QString file = CustomerFiles::ResolvePath(path, ProgramFolder, CustomerFolder);
    return !file.isEmpty() && QFileInfo(file).isFile() ? file : QString();
}

void TArticleDetailPanel::ShowSmallPicture(const QImage &picture)
{
    FSmallPicture = picture;
    ++FSmallPicturesShown;
    if (FSmallPictureHeld > 0) {
        FSmallPicturePending = true;
        return;
    }
    const QSize area = m_form.Image_SI0->size();
    if (picture.isNull() || picture.cacheKey() != FFittedFrom || area != FFittedTo) {
        FFittedPicture = fitted(picture, area);
        FFittedFrom = picture.isNull() ? 0 : picture.cacheKey();
        FFittedTo = area;
    }
    m_form.Image_SI0->setPixmap(FFittedPicture);
}

void TArticleDetailPanel::ShowSymbol(const QImage &picture)
{
    FSymbolPicture = picture;
    Image_Sym->setPixmap(pixmapOf(picture));
    Image_Sym->setFixedWidth(picture.isNull() ? 0 : picture.width());
}

void TArticleDetailPanel::LoadPicture(const TProductData *row, const QString &targetFile)
{
    if (!row) {
        ShowSmallPicture(NoConnection);
        return;
    }
    PictureLink = MediaFiles::SmallPicture(m_form.Language().FWebBase, row->PictureName);
    const bool toFile = !targetFile.isEmpty();
    const int minSize = m_form.PanelSubTop->minimumHeight();

    if (row->ButtonCode == u"A") {
        const QImage picture = AdditionalProductPicture(CustomerFolder, row->PartNo);
        if (toFile) {
            SavePicture(picture, targetFile);
            return;
        }
        ShowSmallPicture(picture);
        if (!PanelPhotoHiRes->isHidden())
            ShowPhotoHiRes(true, false);
        else if (m_form.PanelSubTop->height() > minSize)
            ShowPhotoHiRes(false, false);
        return;
    }
    const QString keyFile = CustomerKeyFile(*row, SearchKeyField::PicturePath);
    if (!keyFile.isEmpty()) {
        ImageTemp = LoadCustomerPicture(keyFile);
        if (toFile)
            SavePicture(ImageTemp, targetFile);
        else
            ShowSmallPicture(ImageTemp);
        return;
    }
    if (row->PictureName.isEmpty()) {
        if (!toFile)
            ShowSmallPicture(QImage());
        return;
    }
    const TPictureSources sources = PictureSources(toFile);
    if (toFile) {
        ImageTemp = SmallPicture(sources, *row);
        SavePicture(ImageTemp, targetFile);
        return;
    }
    // The large photo, when it is loaded, takes the small picture's place at once; the small
    // one is scaled only when it stays.
    const QImage small = SmallPicture(sources, *row);
    FSmallPicture = small;
    const unsigned shownBefore = FSmallPicturesShown;
    const auto showSmall = qScopeGuard([&] {
        if (FSmallPicturesShown == shownBefore)
            ShowSmallPicture(small);
    });
    if (!PanelPhotoHiRes->isHidden() || m_form.PanelSubTop->height() > minSize + 90)
        ShowPhotoHiRes(false, true);
    else if (sources.PackageOpen())
        ShowPhotoHiRes(false, false);
}

void TArticleDetailPanel::LoadSymbol(const TProductData *row, const QString &targetFile)
{
    if (!row)
        return;
    SymbolLink = MediaFiles::LargeSymbol(m_form.Language().FWebBase, row->SymbolName);
    const bool toFile = !targetFile.isEmpty();
    if (!toFile)
        ShowSymbol(QImage());

    // A customer's own symbol: the additional product's file, or the chosen key's.
    QImage own;
    bool hasOwn = false;
    if (row->ButtonCode == u"A") {
        own = AdditionalProductSymbol(CustomerFolder, row->PartNo);
        hasOwn = true;
    } else if (const QString keyFile = CustomerKeyFile(*row, SearchKeyField::SymbolPath);
               !keyFile.isEmpty()) {
        own = LoadCustomerPicture(keyFile);
        hasOwn = true;
    }
    if (hasOwn) {
        if (toFile) {
            SavePicture(own, targetFile);
        } else {
            ShowSymbol(own);
            LayoutOutdatedPanel();
        }
        return;
    }

    if (!row->SymbolName.isEmpty()) {
        const QImage symbol = SmallSymbol(PictureSources(toFile), *row);
        if (toFile) {
            ImageTemp = symbol;
            SavePicture(ImageTemp, targetFile);
        } else {
            ShowSymbol(symbol);
        }
    }
    if (toFile)
        return;
    if (!row->SymbolName.isEmpty() && !PanelSymHiRes->isHidden())
        LoadSymbolHiRes(row->SymbolName, row->PartNo);
    if (row->SymbolName.isEmpty())
        PanelSymHiRes->hide();
}

QImage TArticleDetailPanel::LoadPictureHiRes(const TProductData *row, const QString &targetFile)
{
    if (!row)
        return QImage();
    const bool toFile = !targetFile.isEmpty();
    if (const QString keyFile = CustomerKeyFile(*row, -1); !keyFile.isEmpty()) {
        ImageTemp = LoadCustomerPicture(keyFile);
        if (!toFile)
            return ImageTemp;
        SavePicture(ImageTemp, targetFile);
        return QImage();
    }
    PhotoHiResLink.clear();
    // The large images take no clicks of their own (their panel does); a disabled label
    // would draw its picture greyed.
    ImagePICHiRes->clear();
    if (row->PictureName.isEmpty())
        return QImage();
    PhotoHiResLink = MediaFiles::LargePhoto(m_form.Language().FWebBase, row->PictureName);
    ImageTemp = LargePhoto(PictureSources(toFile), *row);
    if (toFile)
        SavePicture(ImageTemp, targetFile);
    return ImageTemp;
}

void TArticleDetailPanel::ShowPhotoHiRes(bool force, bool withQuickDatasheet)
{
    const TProductNode *node = m_form.Search().FocusedProductNode();
    if (!node)
        return;
    if (!force && node == FLastPhotoNode && node->Data.PartNo == FLastPhotoPartNo)
        return;
    FLastPhotoNode = node;
    FLastPhotoPartNo = node->Data.PartNo;
    const TProductData &row = node->Data;
    if (row.IsGroupRow)
        return;

    QImage photo;
    if (row.ButtonCode == u"A") {
        photo = FSmallPicture;
    } else {
        photo = LoadPictureHiRes(&row, QString());
        // The small image shows the large photo, scaled.
        ShowSmallPicture(photo);
    }
    ImagePICHiRes->setPixmap(pixmapOf(photo));
    ImagePICHiRes->resize(photo.size());
    if (force) {
        PanelPhotoHiRes->show();
        PanelPhotoHiRes->raise();
    }
    PanelPhotoHiRes->resize(photo.width() + 2 * kPanelMargin, photo.height() + 2 * kPanelMargin);
    LayoutPhotoHiResPanel();

    // The quick datasheet's labels start under the photo.
    const int labelTop = ImagePICHiRes->height() + 10;
    PanelPhotoHiRes->setProperty("RunningLabelTop", labelTop);
    // Pictures that came later do not ask for the datasheet again.
    if (!FRefreshingPictures) {
        if (withQuickDatasheet)
            m_form.QuickDatasheetPanel().StartQuickDatasheetTimer(
                row.PartNo, PanelPhotoHiRes->isHidden() ? kQuickDatasheetDelayMs : 0);
        else
            m_form.QuickDatasheetPanel().TimerQuickDataSheet->stop();
    }

    PanelPhotoHiRes->resize(PanelPhotoHiRes->width(), labelTop + 5);
    if (PanelPhotoHiRes->width() > m_form.PanelSubTop->width() + 5) {
        PanelPhotoHiRes->resize(m_form.PanelSubTop->width() - 5, PanelPhotoHiRes->height());
        LayoutPhotoHiResPanel();
    }
    const int top = m_form.PanelSubTop->mapTo(m_form.PanelClient, QPoint(0, 0)).y();
    PanelPhotoHiRes->move(m_form.PanelTop->width() - PanelPhotoHiRes->width() - 5, top);
}

void TArticleDetailPanel::LayoutPhotoHiResPanel()
{
    const int w = PanelPhotoHiRes->width();
    for (size_t i = 1; i <= 10; ++i) {
        QLabel *label = QuickDatasheetLabels[i];
        if (i % 2 == 1) {
            label->resize(w, label->height());
        } else {
            label->resize(w - 10, label->height());
            label->move(5, label->y());
        }
    }
}

void TArticleDetailPanel::LoadSymbolHiRes(const QString &symbol, const QString &partNo)
{
    if (symbol.isEmpty())
        return;
    SymbolLink = MediaFiles::LargeSymbol(m_form.Language().FWebBase, symbol);
    ImageSymHiRes->clear();
    const QImage picture = LargeSymbol(PictureSources(), symbol, partNo);
    ImageSymHiRes->setPixmap(pixmapOf(picture));
    ImageSymHiRes->resize(picture.size());
    LayoutSymbolHiResPanel();
}

void TArticleDetailPanel::LayoutSymbolHiResPanel()
{
    PanelSymHiRes->show();
    PanelSymHiRes->raise();
    const QSize picture = ImageSymHiRes->size();
    PanelSymHiRes->resize(picture.width() + 2 * kPanelMargin, picture.height() + 2 * kPanelMargin);
    // Centred on the symbol's place in the panel, inside the window.
    const QPoint symbol = Image_Sym->mapTo(m_form.PanelClient, QPoint(0, 0));
    const int left = std::clamp(symbol.x() - PanelSymHiRes->width() / 2, 0,
                                std::max(0, m_form.PanelClient->width() - PanelSymHiRes->width()));
    const int top = m_form.PanelSubTop->mapTo(m_form.PanelClient, QPoint(0, 0)).y() +
                    m_form.PanelSubTop->height() / 2;
    PanelSymHiRes->move(left, top);
}

void TArticleDetailPanel::Image_SI0Click()
{
    if (!PanelPhotoHiRes->isHidden()) {
        PanelPhotoHiRes->hide();
        return;
    }
    if (m_form.Search().FocusedProductNode() && !FSmallPicture.isNull())
        ShowPhotoHiRes(true, true);
}

void TArticleDetailPanel::ImageSymClick()
{
    if (!PanelSymHiRes->isHidden()) {
        PanelSymHiRes->hide();
        return;
    }
    const TProductNode *node = m_form.Search().FocusedProductNode();
    if (!node)
        return;
    const TProductData &row = node->Data;
    if (!m_form.PanelAddSearchKey->isHidden() && row.ButtonCode == u"F") {
        // The key's own symbol, stretched to the large symbol's size.
        const QImage stretched =
            FSymbolPicture.isNull()
                ? QImage()
                : FSymbolPicture.scaled(378, 283, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        ImageSymHiRes->setPixmap(pixmapOf(stretched));
        ImageSymHiRes->resize(stretched.size());
        LayoutSymbolHiResPanel();
    } else if (!row.IsGroupRow) {
        const WaitCursor wait;
        LoadSymbolHiRes(row.SymbolName, row.PartNo);
    }
}

void TArticleDetailPanel::PanelPhotoHiResClick()
{
    PanelPhotoHiRes->hide();
    for (size_t i = 1; i <= 10; ++i)
        QuickDatasheetLabels[i]->clear();
}

void TArticleDetailPanel::ImageAccPhotoClick()
{
    m_form.PanelDetails->hide();
}

QImage TMainForm::GetNodeThumbnail(const TProductData *row) const
{
    if (!row || row->PictureName.isEmpty() || row->TreeNodeIds[1] >= kCustomerNodeBase ||
        !Language().FPackages.Pictures.available())
        return QImage();
    // Rows are painted again and again: keep the pictures read from the package.
    if (const QImage *cached = FThumbnails.object(row->PartNo))
        return *cached;
    const QImage picture = Thumbnail(Detail().PictureSources(), row);
    FThumbnails.insert(row->PartNo, new QImage(picture));
    return picture;
}
