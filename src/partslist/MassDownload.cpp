/*
 * Turns a menu tag and the rows of a parts list into a list of files to fetch, without fetching
 * anything itself. KindsOfTag gives a bit set of document kinds, and Plan walks the rows and adds
 * an item for each wanted kind that has a source. Links and picture names come from callbacks in
 * the context, while open packages take the place of the web for data sheets and pictures.
 * FailureMessage builds the closing text from the failures it is handed.
 */
#include "partslist/MassDownload.h"

#include "core/TextHelpers.h"

#include <QStringList>

namespace MassDownload {

namespace {

QString call(const std::function<QString(const QString &)> &f, const QString &partNo)
{
    // Calling an empty std::function would throw, so an unset lookup gives an empty text, which
    // Plan treats as nothing to fetch.
    return f ? f(partNo) : QString();
}

QString call(const std::function<QString(const QString &, const QString &)> &f,
             const QString &partNo, const QString &id1)
{
    return f ? f(partNo, id1) : QString();
}

} // namespace

// Tags 3 and 7 are unions: 3 asks for what 1 and 2 ask for, 7 for what 4, 5 and 6 do. An unknown
// tag gives 0, for which Plan returns an empty list.
unsigned KindsOfTag(int tag)
{
    switch (tag) {
    case 1:
        return DataSheet;
    case 2:
        return RelDataSheet;
    case 3:
        return DataSheet | RelDataSheet;
    case 4:
        return Photo;
    case 5:
        return LineDrawing;
    case 6:
        return Symbol;
    case 7:
        return Photo | LineDrawing | Symbol;
    default:
        return 0;
    }
}

QString DocumentName(const TPartsListRow &row, const QString &languageCode)
{
    const auto &s = row.SubItems;
    QString name;
    // The customer's number leads only when there is one, so no name starts with a stray space:
    // "C1", "P1", "7" and "en" give "C1 P1 7 en.pdf", without "C1" it is "P1 7 en.pdf".
    if (!s[SubItem::CustPartNo].isEmpty())
        name = s[SubItem::CustPartNo] + u' ';
    name +=
        s[SubItem::PartNo] + u' ' + s[SubItem::ID1] + u' ' + languageCode + QStringLiteral(".pdf");
    return TextHelpers::MakeValidFileName(name);
}

// Items follow the row order. Row is an index into the rows passed in, so it fits only while that
// list keeps its order.
std::vector<TItem> Plan(const std::vector<TPartsListRow> &rows, unsigned kinds, const TContext &c)
{
    std::vector<TItem> plan;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TPartsListRow &row = rows[i];
        const QString &partNo = row.SubItems[SubItem::PartNo];
        const QString &id1 = row.SubItems[SubItem::ID1];
        // Cleaned for file names only; lookups and the archive entry use the part number as it
        // stands in the row.
        const QString picturePartNo = TextHelpers::MakeValidFileName(partNo);
        const auto item = [&](Kind what, TItem::Source from, QString fileName) {
            TItem t;
            t.Row = static_cast<int>(i);
            t.What = what;
            t.From = from;
            t.FileName = std::move(fileName);
            t.PartNo = partNo;
            // Only web items carry a pause; those read from a package have 0.
            t.PauseMs = from == TItem::Source::Web ? kPauseMs : 0;
            return t;
        };
        const auto web = [&](Kind what, QString fileName, QString url) {
            TItem t = item(what, TItem::Source::Web, std::move(fileName));
            t.Url = std::move(url);
            plan.push_back(std::move(t));
        };
        const auto picture = [&](Kind what, QString fileName, const char *kind) {
            TItem t = item(what, TItem::Source::PicturePackage, std::move(fileName));
            t.PictureKind = QString::fromLatin1(kind);
            plan.push_back(std::move(t));
        };
        // A picture of the web shop's media folder, when the article has one.
        const auto webPicture = [&](Kind what, QString fileName, const QString &name,
                                    const char *suffix) {
            // ShopBase is joined without a separator, so it must end with its own slash.
            if (!name.isEmpty())
                web(what, std::move(fileName),
                    c.ShopBase + QStringLiteral("media/catalog/") + name +
                        QString::fromLatin1(suffix));
        };

        if (kinds & DataSheet) {
            const QString name = DocumentName(row, c.LanguageCode);
            if (c.DataSheetPackageOpen) {
                TItem t = item(DataSheet, TItem::Source::DataSheetPackage, name);
                t.ArchiveEntry = partNo + QStringLiteral(".pdf");
                plan.push_back(std::move(t));
            } else if (row.Links.NonCatalogue == 0) {
                // Reached only with no data sheet package open and the row's NonCatalogue flag at
                // 0.
                const QString link = call(c.DataSheetLink, partNo, id1);
                if (!link.isEmpty())
                    web(DataSheet, name, link);
            }
        }
        if (kinds & RelDataSheet) {
            // Looked up whatever the package state or NonCatalogue flag. The "R_" keeps the name
            // apart from the row's data sheet when both are wanted.
            const QString link = call(c.RelDataSheetLink, partNo, id1);
            if (!link.isEmpty())
                web(RelDataSheet, QStringLiteral("R_") + DocumentName(row, c.LanguageCode), link);
        }
        if (kinds & Photo) {
            if (c.PicturePackageOpen)
                picture(Photo, picturePartNo + QStringLiteral(".jpg"), "pic");
            else
                webPicture(Photo, picturePartNo + QStringLiteral(".jpg"),
                           call(c.PictureName, partNo), "_378x283-j.jpg");
        }
        if (kinds & LineDrawing) {
            if (c.PicturePackageOpen)
                picture(LineDrawing, picturePartNo + QStringLiteral("_D.jpg"), "pic");
            else
                webPicture(LineDrawing, picturePartNo + QStringLiteral("_S.jpg"),
                           call(c.DrawingName, partNo), "_168x126-j.jpg");
        }
        if (kinds & Symbol) {
            if (c.PicturePackageOpen)
                picture(Symbol, picturePartNo + QStringLiteral("_SYM.jpg"), "sym");
            else
                webPicture(Symbol, picturePartNo + QStringLiteral("_SYM.jpg"),
                           call(c.SymbolName, partNo), "_168x126-j.jpg");
        }
    }
    return plan;
}

QString FailureMessage(const QStringList &failures)
{
    if (failures.isEmpty())
        return QString();
    return QStringLiteral("These files could not be downloaded:\r\n") + failures.join(u"\r\n");
}

} // namespace MassDownload
