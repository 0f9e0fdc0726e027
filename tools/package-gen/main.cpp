// Writes sample data packages into a folder (the program folder of a build): Pictures.PIC,
// OperatingInstructions.CAT and the datasheet and catalogue packages of a few languages,
// encrypted with the placeholder package password. With a folder of catalogue tables the
// picture package holds the pictures most articles share, and the symbols of those
// articles, so that most articles of the embedded catalogue show a picture and a symbol
// while the rest fall back to the web; the document packages take the first few of them.
// Without the tables it uses a fixed list.

#include "SampleContent.h"
#include "core/DataPackage.h"
#include "core/PackageNames.h"
#include "core/PackageWriter.h"
#include "platform/HashedStringList.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kArticles = 8;         // articles of the document packages
constexpr int kSharedPictures = 400; // the most shared pictures of the catalogue
const QStringList kLanguages = {"EN", "EN_US", "DE"};
const QString kPassword = QString::fromLatin1(kPackagePasswordPlaceholder);

struct Article
{
    QString partNo;
    QString picture;
    QString symbol;
};

// The articles whose picture is one of the most shared ones, from PARTNO_, PIC_ and SYM_
// (header line first), in the tables' order.
QList<Article> articlesFromTables(const QString &folder)
{
    const auto load = [&folder](const char *name) {
        THashedStringList list;
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo::exists(path))
            list.LoadFromFile(path);
        return list;
    };
    const THashedStringList partNos = load("PARTNO_");
    const THashedStringList pictures = load("PIC_");
    const THashedStringList symbols = load("SYM_");
    QHash<QString, int> shared;
    for (int i = 1; i < partNos.Count() && i < pictures.Count(); ++i) {
        if (!pictures[i].trimmed().isEmpty() && !partNos[i].trimmed().isEmpty())
            ++shared[pictures[i].trimmed()];
    }
    QList<std::pair<int, QString>> byUse;
    for (auto it = shared.cbegin(); it != shared.cend(); ++it)
        byUse.append({-it.value(), it.key()});
    std::sort(byUse.begin(), byUse.end());
    QSet<QString> chosen;
    for (int i = 0; i < byUse.size() && i < kSharedPictures; ++i)
        chosen.insert(byUse[i].second);

    QList<Article> articles;
    QSet<QString> listed;
    for (int i = 1; i < partNos.Count() && i < pictures.Count(); ++i) {
        const QString partNo = partNos[i].trimmed();
        const QString picture = pictures[i].trimmed();
        if (!chosen.contains(picture) || listed.contains(partNo))
            continue;
        listed.insert(partNo);
        articles.append({partNo, picture, i < symbols.Count() ? symbols[i].trimmed() : QString()});
    }
    return articles;
}

QList<Article> fixedArticles()
{
    QList<Article> articles;
    for (int i = 0; i < kArticles; ++i) {
        const QString partNo = QString::number(10000 + i);
        // Every third article has no symbol, as in the catalogue.
        articles.append({partNo, "PIC" + partNo, i % 3 == 2 ? QString() : "SYM" + partNo});
    }
    return articles;
}

// The class library's CompareText order, in which the index members are sorted.
bool textLess(const QString &a, const QString &b)
{
    return a.toUpper() < b.toUpper();
}

QByteArray lines(const QStringList &list, bool bom = false)
{
    QByteArray out = bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    for (const QString &line : list)
        out += line.toUtf8() + "\r\n";
    return out;
}

class Packages
{
public:
    Packages(QString folder, QList<Article> articles)
        : m_folder(std::move(folder)), m_pictured(std::move(articles))
    {
        // The index members are searched by halving: they are in CompareText order.
        std::sort(m_pictured.begin(), m_pictured.end(),
                  [](const Article &a, const Article &b) { return textLess(a.partNo, b.partNo); });
        m_articles = m_pictured.mid(0, kArticles);
    }

    bool writeAll()
    {
        bool ok = pictures() && operatingInstructions();
        for (const QString &code : kLanguages)
            ok = ok && datasheets(code) && catalogue(code);
        return ok;
    }

private:
    bool finish(TPackageWriter &writer, const QString &name)
    {
        if (writer.commit())
            return true;
        std::fprintf(stderr, "pardex-package-gen: %s: %s\n", qPrintable(name),
                     qPrintable(writer.errorString()));
        return false;
    }

    bool pictures()
    {
        const QString name = PackageNames::kPictures;
        TPackageWriter w(QDir(m_folder).filePath(name), kPassword);
        w.addMember("Version.txt", "\xEF\xBB\xBF"
                                   "2026-06-01\r\n");
        QStringList partNos, pics, syms;
        QSet<QString> written;
        for (const Article &a : m_pictured) {
            partNos << a.partNo;
            pics << a.picture;
            syms << a.symbol;
            if (!written.contains("pic:" + a.picture)) {
                written.insert("pic:" + a.picture);
                w.addMember("pic/" + a.picture + "_378x283-j.jpg",
                            SampleContent::ProductPicture(a.picture, 378, 283, "JPEG"));
                w.addMember("si0/" + a.picture + "_30x30-j.jpg",
                            SampleContent::ProductPicture(a.picture, 30, 30, "JPEG"));
            }
            if (!a.symbol.isEmpty() && !written.contains("sym:" + a.symbol)) {
                written.insert("sym:" + a.symbol);
                w.addMember("sy1/" + a.symbol + "_90x67-j.jpg",
                            SampleContent::SymbolPicture(a.symbol, 90, 67, "JPEG"));
                w.addMember("sym/" + a.symbol + "_378x283-j.jpg",
                            SampleContent::SymbolPicture(a.symbol, 378, 283, "JPEG"));
            }
        }
        // PNG twins of the first article's pictures, for readers that go by extension.
        const Article &first = m_pictured.front();
        w.addMember("pic/" + first.picture + "_378x283-j.png",
                    SampleContent::ProductPicture(first.picture, 378, 283, "PNG"));
        if (!first.symbol.isEmpty()) {
            w.addMember("sym/" + first.symbol + "_378x283-j.png",
                        SampleContent::SymbolPicture(first.symbol, 378, 283, "PNG"));
        }
        w.addMember("PARTNO_.TXT", lines(partNos));
        w.addMember("PIC_.TXT", lines(pics));
        w.addMember("SYM_.TXT", lines(syms));
        return finish(w, name);
    }

    bool operatingInstructions()
    {
        const QString name = PackageNames::kOperatingInstructions;
        TPackageWriter w(QDir(m_folder).filePath(name), kPassword);
        w.addMember("Version.txt", "2026-05-15\r\n");
        QStringList docIds;
        QStringList files = {"DOCID;FILE;LANGUAGE;EDITION;TITLE;TYPE"};
        // The first half of the articles have instructions, in German and English, and an
        // addendum for the first one.
        for (int i = 0; i < m_articles.size() / 2; ++i) {
            const QString partNo = m_articles[i].partNo;
            const QString id = QString::number(800000 + i * 10);
            QStringList ids = {id};
            if (i == 0)
                ids << QString::number(800000 + 5);
            docIds << partNo + ";" + ids.join(',');
            for (const QString &docId : ids) {
                const bool addendum = docId != id;
                for (const QString lang : {"de", "en"}) {
                    const QString member = "OI_" + docId + "_" + lang + ".pdf";
                    const QString title =
                        lang == u"de" ? (addendum ? "Zusatzdokument " : "Betriebsanleitung ")
                                      : (addendum ? "Addendum " : "Operating instructions ");
                    files << QStringList{docId,     member,         lang,
                                         "2026-05", title + partNo, addendum ? "87" : "88"}
                                 .join(';');
                    w.addMember(member,
                                SampleContent::Pdf({title + partNo, "Sample document " + docId +
                                                                        " (" + lang + ")"}));
                }
            }
        }
        w.addMember("OPINSTRDOCIDS.TXT", lines(docIds));
        w.addMember("OPINSTRFILES.TXT", lines(files, true));
        return finish(w, name);
    }

    bool datasheets(const QString &code)
    {
        const QString name = PackageNames::DatasheetPackageName(code);
        TPackageWriter w(QDir(m_folder).filePath(name), kPassword);
        w.addMember("Version.txt", "2026-06-01\r\n");
        for (const Article &a : m_articles) {
            w.addMember(a.partNo + ".pdf",
                        SampleContent::Pdf(
                            {"Data sheet " + a.partNo, "Language " + code, "Sample data package"}));
        }
        return finish(w, name);
    }

    bool catalogue(const QString &code)
    {
        const QString name = PackageNames::CatalogPackageName(code);
        TPackageWriter w(QDir(m_folder).filePath(name), kPassword);
        w.addMember("Version.txt", "2026-06-01\r\n");
        QStringList partNos, pdfLines;
        QSet<QString> documents;
        for (int i = 0; i < m_articles.size(); ++i) {
            const QString partNo = m_articles[i].partNo;
            // Two articles share a catalogue page; one has a second page (the blanks after
            // ";" are part of the format).
            const QString page = "CAT_" + code + "_" + QString::number(i / 2 + 1);
            partNos << partNo;
            pdfLines << (i == 1 ? page + "; " + page + "_ACC" : page);
            documents << page;
            if (i == 1)
                documents << page + "_ACC";
        }
        for (const QString &doc : documents)
            w.addMember(doc + ".pdf",
                        SampleContent::Pdf({"Catalogue page " + doc, "Language " + code}));
        w.addMember("PARTNO_.TXT", lines(partNos));
        w.addMember("PDF.TXT", lines(pdfLines));
        return finish(w, name);
    }

    QString m_folder;
    QList<Article> m_pictured; // the picture package's articles
    QList<Article> m_articles; // the first of them, for the document packages
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: pardex-package-gen <output folder> [<catalogue tables>]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QList<Article> articles;
    if (argc == 3) {
        try {
            articles = articlesFromTables(QString::fromLocal8Bit(argv[2]));
        } catch (const Exception &e) {
            std::fprintf(stderr, "pardex-package-gen: %s\n", qPrintable(e.Message()));
        }
        if (articles.isEmpty())
            std::fprintf(stderr, "pardex-package-gen: no articles with pictures in the tables; "
                                 "using the fixed sample list\n");
    }
    if (articles.isEmpty())
        articles = fixedArticles();
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "pardex-package-gen: cannot create %s\n", qPrintable(out));
        return 1;
    }
    return Packages(out, articles).writeAll() ? 0 : 1;
}
