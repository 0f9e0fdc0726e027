// The operating-instructions window over the sample operating-instructions package: the
// shown article's documents by language, Show PDF handing the extracted file to the
// desktop, and the online manual when the package has nothing for the article.
#include "MainFormFixture.h"
#include "core/CatalogueTables.h"
#include "core/Deployment.h"
#include "core/DesktopLinks.h"
#include "core/OpInstrDocuments.h"
#include "core/StartValues.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/LnkLabel.h"
#include "core/forms/OpInstr.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "fakes/FakeHttpServer.h"
#include "platform/SystemInfo.h"
#include "productinfo/forms/ArticleDetailPanel.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace {

// Drives the operating-instructions window through a complete main form and records what leaves
// the program instead of carrying it out. Files handed to the desktop arrive in handedOver through
// the label class's static opener, and web links arrive in the RecordingOpener that the
// beforeCreate hook puts into the form. A test shows an article with showArticle, then calls
// openWindow, whose callback acts while the modal window is up. The recorders are checked once it
// has closed. The window, opener, answerer and overrides are global, so TearDown has to undo them.
class RecordingOpener : public ILinkOpener
{
public:
    bool OpenUrl(const QUrl &url) override
    {
        // Kept as text so that a test can compare it directly with a label's Link(). Returning
        // true tells the caller that the link was opened.
        opened.append(url.toString());
        return true;
    }
    // No browser program and a failing StartBrowser: only links that go through OpenUrl are
    // recorded in opened.
    QString BrowserProgram(int) override { return {}; }
    bool StartBrowser(const QString &, const QString &) override { return false; }
    QStringList opened;
};

class OpInstrWindow : public MainFormFixture
{
protected:
    void SetUp() override
    {
        MainFormFixture::SetUp();
        Deployment::setOverride("WebBase", fakes::refusingUrl("/"));
        // The sample package beside the program, as an installation has it.
        const QString built = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                              QStringLiteral("/../OperatingInstructions.CAT"));
        // QFile::link does not replace an existing file, so a link left by a run that ended before
        // TearDown must go first. The result is ignored because usually there is nothing to
        // remove.
        QFile::remove(package());
        ASSERT_TRUE(QFile::link(built, package()));
        FormOpInstr = new TFormOpInstr;
        TLnkLabel::SetOpener([this](const LinkTarget::Target &t) { handedOver.append(t); });
        // The forms a test creates share this one recorder, so links from several starts collect
        // in the same list until a test clears it.
        beforeCreate = [this](TMainForm &f) { f.Clipboard().FLinkOpener = links; };
    }
    void TearDown() override
    {
        // The opener captures this fixture and is static, so it must be emptied before handedOver
        // is destroyed.
        TLnkLabel::SetOpener({});
        delete FormOpInstr;
        // GoogleTest runs TearDown even when SetUp stopped at its ASSERT_TRUE, before a new window
        // was made. With null here, the delete then does nothing instead of freeing the previous
        // test's window twice.
        FormOpInstr = nullptr;
        MessageDialogs::SetAnswerer({});
        MainFormFixture::TearDown();
        QFile::remove(package());
        Deployment::clearOverrides();
    }
    static QString package()
    {
        // The name is appended without a separator, so ProgramFolder() has to end in one.
        return SystemInfo::ProgramFolder() + QStringLiteral("OperatingInstructions.CAT");
    }

    // A start in the Windows language, the worldwide range, the article shown.
    TMainForm &showArticle(const QByteArray &language, const QString &partNo)
    {
        // Set before create(), so that the start sees it. qputenv overwrites the old value, so a
        // test can go through ENG, DEA and FRA with one call each.
        qputenv("PARDEX_WINDOWS_LANGUAGE", language);
        TMainForm &f = create();
        useLocalPictures(f);
        Settings->ProductRangeButton(2)->setChecked(true);
        f.FormActivate();
        // EXPECT and not ASSERT, because a function that returns a value cannot use GoogleTest's
        // fatal assertions. A failed search is reported and the test goes on.
        EXPECT_TRUE(f.Search().SearchProduct(partNo, true));
        EXPECT_EQ(f.LabelPartNo->text(), partNo);
        return f;
    }
    // Opens the window with the user-manual command's call; `whileOpen` runs while it is
    // shown. Returns whether it was shown.
    bool openWindow(TMainForm &f, const std::function<void()> &whileOpen)
    {
        bool shown = false;
        // Queued before the click because the modal window keeps the call below from returning
        // until it is closed; the timer fires inside that wait. The captures by reference hold
        // because the timer has run before this method returns.
        QTimer::singleShot(0, [&] {
            shown = FormOpInstr->isVisible();
            if (shown) {
                whileOpen();
                // Closing ends the modal wait. A failed ASSERT inside whileOpen leaves only that
                // callback, so this click still happens and the test cannot hang.
                QTest::mouseClick(FormOpInstr->ButtonClose, Qt::LeftButton);
            }
        });
        f.ButtonOpInstrLocalClick();
        // A question instead of the window leaves the timer for the next one.
        QCoreApplication::processEvents();
        return shown;
    }
    static QStringList items(const QComboBox *box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts.append(box->itemText(i));
        return texts;
    }
    static QStringList entries(const QListWidget *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->item(i)->text());
        return texts;
    }

    std::shared_ptr<RecordingOpener> links = std::make_shared<RecordingOpener>();
    QList<LinkTarget::Target> handedOver;
};

// Article 10000 has two documents in each of two languages, so the box reads the same in every
// case and only the selected language and its list change. FRA has no entry in the box and falls
// back to English.
TEST_F(OpInstrWindow, TheArticlesDocumentsAreListedInTheProgramLanguage)
{
    const QStringList english = {"Operating instructions\tOperating instructions 10000\t2026-05",
                                 "Addendum document\tAddendum 10000\t2026-05"};
    const QStringList german = {"Betriebsanleitung\tBetriebsanleitung 10000\t2026-05",
                                "Zusatzdokument\tZusatzdokument 10000\t2026-05"};
    const struct
    {
        const char *language;
        const char *selected;
        QStringList listed;
    } cases[] = {
        {"ENG", "English [2]", english},
        {"DEA", "Deutsch [2]", german},
        {"FRA", "English [2]", english}, // no French documents
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        TMainForm &f = showArticle(c.language, QStringLiteral("10000"));
        const bool shown = openWindow(f, [&] {
            const TFormOpInstr &w = *FormOpInstr;
            EXPECT_EQ(items(w.ComboBoxLanguage), (QStringList{"Deutsch [2]", "English [2]"}));
            EXPECT_EQ(w.ComboBoxLanguage->currentText(), c.selected);
            EXPECT_EQ(entries(w.ListBoxDescriptions), c.listed);
            EXPECT_EQ(w.ListBoxDescriptions->currentRow(), 0);
            EXPECT_EQ(w.ButtonShowPDF->text(),
                      f.findChild<QAction *>(QStringLiteral("RET_PDF"))->text());
            EXPECT_EQ(w.ButtonClose->text(), f.Language().GetProgramString(26));
            EXPECT_EQ(w.ButtonShowOnline->text(), f.Language().GetProgramString(247));
            EXPECT_FALSE(w.windowTitle().isEmpty());
            // The button's tooltip starts with the window's title as its first line; the text
            // after the line break is left open here.
            EXPECT_TRUE(f.Detail().BtnUserManual->toolTip().startsWith(w.windowTitle() + "\r\n"));
            EXPECT_TRUE(w.isModal());
        });
        EXPECT_TRUE(shown);
        // FormOpInstr is the one object from SetUp, hidden and shown again for each case, so it
        // must be hidden before the next start.
        EXPECT_FALSE(FormOpInstr->isVisible());
        close();
    }
}

TEST_F(OpInstrWindow, ShowPdfHandsTheExtractedDocumentToTheDesktop)
{
    TMainForm &f = showArticle("ENG", QStringLiteral("10000"));
    QStringList messages;
    openWindow(f, [&] {
        TFormOpInstr &w = *FormOpInstr;
        // Another language from the box lists its documents.
        w.ComboBoxLanguage->setCurrentIndex(0);
        // Qt emits activated only when a user picks an entry, not from setCurrentIndex, so the
        // test sends it. Index 0 is "Deutsch [2]", which is why the German file is expected below.
        emit w.ComboBoxLanguage->activated(0);
        ASSERT_EQ(w.ListBoxDescriptions->count(), 2);
        w.ListBoxDescriptions->setCurrentRow(1);
        QTest::mouseClick(w.ButtonShowPDF, Qt::LeftButton);
        // Nothing selected: the window says so and opens nothing.
        w.ListBoxDescriptions->clearSelection();
        QTest::mouseClick(w.ButtonShowPDF, Qt::LeftButton);
    });
    // Two clicks on Show PDF but one hand-over: the click without a selection leads only to the
    // message checked further down.
    ASSERT_EQ(handedOver.size(), 1);
    EXPECT_EQ(handedOver[0].kind, LinkTarget::Kind::File);
    const QString path = handedOver[0].target;
    EXPECT_TRUE(path.startsWith(f.Start().FTempFolder)) << qPrintable(path);
    EXPECT_TRUE(path.endsWith(QStringLiteral("OI_800005_de.pdf"))) << qPrintable(path);
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // PDF files begin with this signature, so the file at the path has real content and is not
    // just an empty file with the right name.
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    ASSERT_EQ(this->messages.size(), 1);
    EXPECT_EQ(this->messages[0].text, OpInstr::kSelectDescriptionMessage);
    // A local document goes through the label's opener as a File target, never through the web
    // link recorder.
    EXPECT_TRUE(links->opened.isEmpty());
}

// Runs both answers to the question: Yes opens the link of the article's manual label, No opens
// nothing, and the window stays hidden in both.
TEST_F(OpInstrWindow, WithoutLocalDocumentsTheOnlineManualIsOffered)
{
    // An article of the catalogue's second half, which the package has nothing for.
    QSet<QString> withDocuments;
    {
        TMainForm &probe = showArticle("ENG", QStringLiteral("10000"));
        for (const QString &line : probe.Language().FPackages.OpInstr.FOpInstrDocIds().lines())
            withDocuments.insert(line.section(u';', 0, 0));
        close();
    }
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        MessageDialogs::SetAnswerer([yes](const MessageDialogs::Message &) { return yes; });
        // Both lists belong to the fixture and would carry the first answer's entries into the
        // second pass, where exactly one message is expected.
        messages.clear();
        links->opened.clear();
        TMainForm &f = showArticle("ENG", QStringLiteral("10000"));
        const TLnkLabel *manual =
            qobject_cast<TLnkLabel *>(f.Detail().PanelComponent(QStringLiteral("LnkLabelManual")));
        ASSERT_NE(manual, nullptr);
        const THashedStringList &partNos = f.FTables->FPartNoTable;
        QString partNo;
        // Walks back from the end to the first article that has no documents and can be found.
        // SearchProduct also shows the article and is called only for candidates without
        // documents, so the loop ends with the chosen one on display and the manual label holding
        // its link.
        for (int i = partNos.Count() - 1; i >= 0 && partNo.isEmpty(); --i) {
            const QString candidate = partNos[i].section(u';', 0, 0);
            if (!withDocuments.contains(candidate) && f.Search().SearchProduct(candidate, true))
                partNo = candidate;
        }
        ASSERT_FALSE(partNo.isEmpty());
        ASSERT_FALSE(manual->Link().isEmpty());
        EXPECT_FALSE(openWindow(f, [] {}));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Question);
        EXPECT_EQ(messages[0].text, OpInstr::kNoLocalPdfQuestion);
        EXPECT_EQ(links->opened, yes ? QStringList{manual->Link()} : QStringList());
        close();
    }
}

TEST_F(OpInstrWindow, ShowOnlineOpensTheManualAndTheWindowStays)
{
    TMainForm &f = showArticle("ENG", QStringLiteral("10000"));
    const TLnkLabel *manual =
        qobject_cast<TLnkLabel *>(f.Detail().PanelComponent(QStringLiteral("LnkLabelManual")));
    ASSERT_NE(manual, nullptr);
    bool stayed = false;
    openWindow(f, [&] {
        QTest::mouseClick(FormOpInstr->ButtonShowOnline, Qt::LeftButton);
        // Read inside the callback, since openWindow clicks Close as soon as it returns.
        stayed = FormOpInstr->isVisible();
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(links->opened, QStringList{manual->Link()});
}

} // namespace
