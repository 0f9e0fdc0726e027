// The main window's copies of product information: the complete information of the shown
// article and the table of the selected rows, on the clipboard and handed to the word
// processor or the mail program, with the multi-export dialog asked where the layout wants it.
#include "core/DesktopLinks.h"
#include "core/ProductListModel.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainFormActionTargets.h"
#include "core/forms/MainFormFixture.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/ResultListHandlers.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "fakes/FakeClipboard.h"
#include "fakes/RecordingOfficeHandOver.h"
#include "partslist/forms/UnitExportFormMulit.h"
#include "platform/Exceptions.h"
#include "productinfo/CustomerData.h"
#include "productinfo/OfficeHandOver.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "productinfo/forms/ProductInfoExporter.h"
#include "support/OtherReader.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

namespace {

class RecordingOpener : public ILinkOpener
{
public:
    bool OpenUrl(const QUrl &url) override
    {
        opened.append(url);
        return true;
    }
    QString BrowserProgram(int) override { return QString(); }
    bool StartBrowser(const QString &, const QString &) override { return false; }
    QList<QUrl> opened;
};

class ProductInfoExportWindow : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }
    void SetUp() override
    {
        MainFormFixture::SetUp();
        beforeCreate = [this](TMainForm &f) {
            f.Clipboard().FClipboardPort = clipboard;
            f.Clipboard().FOfficeHandOver = office;
        };
    }

    // The ordinary catalogue articles (no phased-out, additional or group rows).
    std::vector<const TProductData *> ordinaryRows(TMainForm &f, int count) const
    {
        std::vector<const TProductData *> rows;
        const TProductRowStore &store = f.FProductListModel->Rows();
        for (int i = 100; i < store.RootCount() && static_cast<int>(rows.size()) < count; ++i) {
            const TProductData &d = store.RootAt(i)->Data;
            if (!d.IsGroupRow && d.ButtonCode.isEmpty() && !d.PictureName.isEmpty())
                rows.push_back(&d);
        }
        return rows;
    }
    // The first row shown and focused; the others selected with it.
    void select(TMainForm &f, const std::vector<const TProductData *> &rows)
    {
        ASSERT_FALSE(rows.empty());
        // The filter pass a second after the start rebuilds the list and its selection; on a
        // slow run it would come inside a dialog shown here.
        f.Tree().ListFilterTimer->stop();
        QItemSelectionModel *selection = f.ProductList->selectionModel();
        selection->clearSelection();
        ASSERT_TRUE(f.Search().SearchProduct(rows[0]->PartNo, true));
        for (size_t i = 1; i < rows.size(); ++i) {
            const TProductNode *node = f.Search().FindProductNodeByPartNo(rows[i]->PartNo);
            ASSERT_NE(node, nullptr);
            selection->select(f.FProductListModel->IndexFromNode(node),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        ASSERT_EQ(f.ResultList().SelectedProducts().size(), rows.size());
    }

    // The dialog's answer, given once it is shown modally.
    void answer(std::function<void(TExportFormMulit &)> act)
    {
        ++answersDue;
        QTimer::singleShot(0, ExportFormMulit, [this, act] {
            --answersDue;
            TExportFormMulit &x = *ExportFormMulit;
            shownModal = x.isVisible() && x.isModal();
            act(x);
        });
    }
    static void press(TExportFormMulit &x, const char *button)
    {
        x.findChild<QPushButton *>(QString::fromLatin1(button))->click();
    }
    // A dialog that should not come is closed and counted.
    void refuseDialog()
    {
        QTimer::singleShot(0, ExportFormMulit, [this] {
            if (ExportFormMulit->isVisible()) {
                ++unexpectedDialogs;
                ExportFormMulit->reject();
            }
        });
    }
    QByteArray lastHtml() const { return clipboard->html.value(clipboard->html.size() - 1); }

    std::shared_ptr<fakes::FakeClipboard> clipboard = std::make_shared<fakes::FakeClipboard>();
    std::shared_ptr<fakes::RecordingOfficeHandOver> office =
        std::make_shared<fakes::RecordingOfficeHandOver>();
    int answersDue = 0;
    int unexpectedDialogs = 0;
    bool shownModal = false;
};

TEST_F(ProductInfoExportWindow, SilentCopyOfOneArticleReadsThePanel)
{
    TMainForm &f = start();
    const std::vector<const TProductData *> rows = ordinaryRows(f, 1);
    select(f, rows);
    const TProductData &d = *rows[0];
    // An information column with the article's value, offered and ticked in the dialog.
    f.FCustomerData->FInfoColumns[2].Shown = true;
    f.FCustomerData->FInfoColumns[2].Description = QStringLiteral("Weight");
    f.Detail().Label_Add_Info_Helper[2]->setText(QStringLiteral("1 < 2 kg"));
    ExportFormMulit->CB_AddInfoMulit[1]->setChecked(true);
    ExportFormMulit->CB_DataSheet->setChecked(true);
    ExportFormMulit->CB_Symbol->setChecked(false);

    refuseDialog();
    f.ProductInfoExport().CopyProductInformation(1, true);
    QTest::qWait(0);
    EXPECT_EQ(unexpectedDialogs, 0);
    ASSERT_FALSE(clipboard->writes.isEmpty());
    EXPECT_EQ(clipboard->writes.last(), f.Clipboard().FClipboardText);
    EXPECT_TRUE(lastHtml().contains(f.Clipboard().FClipboardHtml));
    EXPECT_TRUE(office->calls.empty());

    const QString text = f.Clipboard().FClipboardText;
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // The picture's address first; the symbol was not asked for.
    EXPECT_EQ(lines.value(0), f.Language().FWebBase + QStringLiteral("media/catalog/") +
                                  d.PictureName + QStringLiteral("_378x283-j.jpg"));
    EXPECT_FALSE(text.contains(d.SymbolName + QStringLiteral("_378x283"))) << qPrintable(text);
    EXPECT_TRUE(lines.contains(d.PartNo));
    EXPECT_TRUE(lines.contains(f.FProductListModel->headerData(2, Qt::Horizontal).toString() +
                               QStringLiteral(" : ") + d.PartNo))
        << qPrintable(text);
    EXPECT_TRUE(lines.contains(QStringLiteral("Weight : 1 < 2 kg"))) << qPrintable(text);
    EXPECT_TRUE(f.Clipboard().FClipboardHtml.contains("1 &lt; 2 kg"));
    // The data-sheet link is built anew and kept by the panel's label.
    const QString dataSheet =
        f.Detail().PanelComponent(QStringLiteral("LnkLabelDatasheet"))->property("Link").toString();
    EXPECT_TRUE(dataSheet.contains(d.PartNo)) << qPrintable(dataSheet);
    EXPECT_TRUE(
        lines.contains(f.Language().GetProgramString(18) + QStringLiteral(" --> ") + dataSheet));

    // The condensed copy of the settings leaves the logo out.
    EXPECT_TRUE(f.Clipboard().FClipboardHtml.contains("logo.png"));
    Settings->CheckBox_ZAR_Copy->setChecked(true);
    f.ProductInfoExport().CopyProductInformation(1, true);
    EXPECT_TRUE(f.Clipboard().FClipboardHtml.startsWith(
        "<body><br><table style=\"border: currentColor\" width=\"100%\"><tr>"));
    EXPECT_FALSE(f.Clipboard().FClipboardHtml.contains("logo.png"));
}

// A selection in the ident-code fields is copied as it stands, without HTML; with no
// selection the complete information is built.
TEST_F(ProductInfoExportWindow, SelectedIdentCodesGoAsPlainText)
{
    TMainForm &f = start();
    select(f, ordinaryRows(f, 1));
    const struct
    {
        int from1, length1;
        bool id2Shown;
        int from2, length2;
        const char *copied; // null: the complete information
    } cases[] = {
        {0, 4, false, 0, 0, "DSBC\r\n"},
        {-1, 0, true, 3, 2, "AB\r\n"},
        {5, 2, true, 0, 2, "323F\r\n"},
        {-1, 0, false, 0, 2, nullptr}, // a hidden field's selection does not count
        {-1, 0, true, -1, 0, nullptr},
    };
    for (const auto &c : cases) {
        f.EditID1->setText(QStringLiteral("DSBC-32-50"));
        f.EditID2->setText(QStringLiteral("3F-AB"));
        f.EditID2->setVisible(c.id2Shown);
        f.EditID1->deselect();
        f.EditID2->deselect();
        if (c.from1 >= 0)
            f.EditID1->setSelection(c.from1, c.length1);
        if (c.from2 >= 0)
            f.EditID2->setSelection(c.from2, c.length2);
        const qsizetype before = clipboard->writes.size();
        refuseDialog();
        f.ProductInfoExport().CopyProductInformation(1, true);
        QTest::qWait(0);
        ASSERT_EQ(clipboard->writes.size(), before + 1) << c.from1 << c.from2;
        if (c.copied) {
            EXPECT_EQ(clipboard->writes.last(), QString::fromLatin1(c.copied));
            EXPECT_TRUE(lastHtml().isEmpty());
        } else {
            EXPECT_TRUE(clipboard->writes.last().contains(f.LabelPartNo->text()));
            EXPECT_FALSE(lastHtml().isEmpty());
        }
    }
    EXPECT_EQ(unexpectedDialogs, 0);
}

// The copy of one article asks first unless silent; the button chooses where it goes, and
// any other close leaves it on the clipboard alone.
TEST_F(ProductInfoExportWindow, DialogOfTheSingleRowCopy)
{
    TMainForm &f = start();
    // A phased-out article has no complete information, also when the dialog was confirmed.
    Settings->CheckBoxOutdatedProducts->setChecked(true);
    f.LoadProductFiltersAndAdditionalProducts();
    const TProductRowStore &store = f.FProductListModel->Rows();
    const TProductNode *outdated = store.FindFirst(
        [](const TProductNode &n) { return n.Data.ButtonCode == QLatin1String("O"); });
    ASSERT_NE(outdated, nullptr);
    select(f, {&outdated->Data});
    const qsizetype writes = clipboard->writes.size();
    answer([](TExportFormMulit &x) { press(x, "ButtonOK"); });
    f.ProductInfoExport().CopyProductInformation(1, false);
    EXPECT_EQ(clipboard->writes.size(), writes);
    EXPECT_EQ(answersDue, 0);

    const std::vector<const TProductData *> rows = ordinaryRows(f, 1);
    select(f, rows);
    const struct
    {
        const char *button; // empty: closed otherwise
        size_t calls;
        bool word;
    } cases[] = {
        {"Button1", 1, false}, {"Button2", 1, true}, {"ButtonOK", 0, false}, {"", 0, false}};
    for (const auto &c : cases) {
        office->calls.clear();
        const qsizetype before = clipboard->writes.size();
        answer([&](TExportFormMulit &x) {
            EXPECT_TRUE(x.CB_ColourCodes->isHidden());
            EXPECT_TRUE(x.CB_Star->isHidden());
            EXPECT_TRUE(x.CBWithLineNumbers->isHidden());
            EXPECT_TRUE(x.CB_Type->isChecked() && !x.CB_Type->isEnabled());
            EXPECT_TRUE(x.CB_Description->isChecked() && !x.CB_Description->isEnabled());
            EXPECT_EQ(x.CB_CAD->text(),
                      f.Language().GetProgramString(20) + QStringLiteral("/Eplan"));
            EXPECT_EQ(x.GroupBoxLinks->title(), f.Language().GetProgramString(177));
            EXPECT_EQ(x.CB_PartNo->text(),
                      f.FProductListModel->headerData(2, Qt::Horizontal).toString());
            EXPECT_EQ(x.pos().y(), f.frameGeometry().top());
            if (*c.button)
                press(x, c.button);
            else
                x.reject();
        });
        f.ProductInfoExport().CopyProductInformation(1, false);
        EXPECT_EQ(answersDue, 0);
        EXPECT_TRUE(shownModal);
        ASSERT_EQ(clipboard->writes.size(), before + 1) << c.button;
        ASSERT_EQ(office->calls.size(), c.calls) << c.button;
        if (c.calls) {
            const fakes::RecordingOfficeHandOver::Call &call = office->calls[0];
            EXPECT_EQ(call.Word, c.word);
            EXPECT_EQ(call.Html, f.Clipboard().FClipboardHtml);
            if (!c.word) {
                EXPECT_EQ(call.Subject, f.LabelDESCRIPTION->text() + u' ' +
                                            f.LabelTypeCode->text() + u' ' + rows[0]->PartNo +
                                            u' ');
            }
        }
    }
}

// Several rows make a table; the dialog asks first even when silent, and a close without one
// of its buttons copies nothing. Above 100 rows the dialog offers no pictures nor quick data.
TEST_F(ProductInfoExportWindow, SeveralRowsMakeATable)
{
    TMainForm &f = start();
    const std::vector<const TProductData *> rows = ordinaryRows(f, 3);
    select(f, rows);
    const qsizetype before = clipboard->writes.size();
    answer([](TExportFormMulit &x) {
        EXPECT_FALSE(x.CB_ColourCodes->isHidden());
        EXPECT_FALSE(x.CBWithLineNumbers->isHidden());
        EXPECT_TRUE(x.CB_Type->isEnabled());
        x.reject();
    });
    f.ProductInfoExport().CopyProductInformation(1, true);
    EXPECT_EQ(answersDue, 0);
    EXPECT_EQ(clipboard->writes.size(), before);

    answer([](TExportFormMulit &x) {
        x.CBWithLineNumbers->setChecked(true);
        press(x, "ButtonOK");
    });
    f.ProductInfoExport().CopyProductInformation(1, true);
    ASSERT_EQ(clipboard->writes.size(), before + 1);
    const QStringList lines = clipboard->writes.last().split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 4);
    for (int r = 1; r <= 3; ++r) {
        const QStringList fields = lines[r].split(u'\t');
        EXPECT_EQ(fields.value(0), QString::number(r));
        EXPECT_TRUE(fields.contains(rows[static_cast<size_t>(r - 1)]->PartNo))
            << qPrintable(lines[r]);
    }
    EXPECT_TRUE(office->calls.empty());

    // Ctrl+C in the result list is the same copy.
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.ProductList->setFocus();
    answer([](TExportFormMulit &x) { press(x, "ButtonOK"); });
    QTest::keyClick(f.ProductList, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(answersDue, 0);
    EXPECT_EQ(clipboard->writes.size(), before + 2);

    ExportFormMulit->CB_Drawing->setChecked(true);
    ExportFormMulit->CB_QuickData->setChecked(true);
    std::vector<const TProductData *> many = ordinaryRows(f, 101);
    ASSERT_EQ(many.size(), 101u);
    select(f, many);
    f.ProductInfoExport().CopyTableLineClick();
    for (QCheckBox *box :
         {ExportFormMulit->CB_Drawing, ExportFormMulit->CB_Symbol, ExportFormMulit->CB_QuickData})
        EXPECT_TRUE(!box->isChecked() && !box->isEnabled()) << qPrintable(box->objectName());
    EXPECT_FALSE(clipboard->writes.last().contains(QStringLiteral("_378x283")));
    // Fewer rows offer them again, unticked as they were left.
    select(f, rows);
    f.ProductInfoExport().CopyTableLineClick();
    EXPECT_TRUE(ExportFormMulit->CB_Drawing->isEnabled());
    EXPECT_FALSE(ExportFormMulit->CB_Drawing->isChecked());
}

// The table of three rows handed to the mail program from the copy button's menu: the
// desktop's opener gets a mail draft that Python's email package reads back whole.
TEST_F(ProductInfoExportWindow, TableToOutlookFromTheCopyMenu)
{
    auto opener = std::make_shared<RecordingOpener>();
    const QString folder = dir.path() + QStringLiteral("/Exports/");
    beforeCreate = [&](TMainForm &f) {
        f.Clipboard().FClipboardPort = clipboard;
        f.Clipboard().FLinkOpener = opener;
        f.Clipboard().FOfficeHandOver = std::make_shared<TDesktopOfficeHandOver>(folder, opener);
    };
    TMainForm &f = start();
    select(f, ordinaryRows(f, 3));
    QMenu *menu = f.Detail().BtnCopyAll->menu();
    ASSERT_NE(menu, nullptr);
    QAction *item = f.findChild<QAction *>(QStringLiteral("CopyOutlookTableLine"));
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(menu->actions().contains(item));
    EXPECT_EQ(item->text(), f.Language().FTexts.FTextCopy + QStringLiteral(" -> Outlook [") +
                                f.Language().GetProgramString(194) + u']');
    refuseDialog();
    item->trigger();
    QTest::qWait(0);
    EXPECT_EQ(unexpectedDialogs, 0);
    EXPECT_EQ(clipboard->writes.last(), f.Clipboard().FClipboardText);
    EXPECT_EQ(f.Clipboard().FClipboardText.count(QStringLiteral("\r\n")), 4);
    ASSERT_EQ(opener->opened.size(), 1);
    const QString file = opener->opened[0].toLocalFile();
    EXPECT_TRUE(file.startsWith(folder) && file.endsWith(QStringLiteral(".eml")))
        << qPrintable(file);

    if (!OtherReader::HavePython())
        GTEST_SKIP() << "python3 is not installed";
    QString error;
    const auto run = OtherReader::RunPython(QStringLiteral(R"(
import email, email.policy, json, sys
with open(sys.argv[1], 'rb') as f:
    m = email.message_from_binary_file(f, policy=email.policy.default)
print(json.dumps({'subject': str(m['Subject'] or ''), 'unsent': m['X-Unsent'],
                  'body': m.get_payload(decode=True).hex(), 'defects': len(m.defects)}))
)"),
                                            {file}, {}, error);
    ASSERT_TRUE(run) << error.toStdString();
    const QJsonObject read = QJsonDocument::fromJson(*run).object();
    EXPECT_EQ(read[QStringLiteral("subject")].toString(), QString());
    EXPECT_EQ(read[QStringLiteral("unsent")].toString(), QStringLiteral("1"));
    EXPECT_EQ(read[QStringLiteral("body")].toString(),
              QString::fromLatin1(f.Clipboard().FClipboardHtml.toHex()));
    EXPECT_EQ(read[QStringLiteral("defects")].toInt(), 0);
}

// The quick actions' codes of the copies, silent each: 90 the table alone, 91 to the word
// processor, 92 to the mail program, 89 the complete information of one row.
TEST_F(ProductInfoExportWindow, QuickActionCodes)
{
    TMainForm &f = start();
    const std::vector<const TProductData *> rows = ordinaryRows(f, 2);
    select(f, rows);
    const struct
    {
        int code;
        size_t calls;
        bool word;
    } cases[] = {{90, 0, false}, {91, 1, true}, {92, 1, false}};
    TMainFormActionTargets targets(f);
    const auto run = [&](int code) {
        refuseDialog();
        for (const QuickActions::Step &step : QuickActions::StepsOf(code))
            targets.Run(step);
        QTest::qWait(0);
    };
    for (const auto &c : cases) {
        office->calls.clear();
        const qsizetype before = clipboard->writes.size();
        run(c.code);
        ASSERT_EQ(clipboard->writes.size(), before + 1) << c.code;
        EXPECT_TRUE(f.Clipboard().FClipboardHtml.startsWith("<table role=\"presentation\""))
            << c.code;
        ASSERT_EQ(office->calls.size(), c.calls) << c.code;
        if (c.calls) {
            EXPECT_EQ(office->calls[0].Word, c.word);
            EXPECT_EQ(office->calls[0].Subject, QString());
        }
    }
    select(f, {rows[0]});
    office->calls.clear();
    run(89);
    EXPECT_TRUE(f.Clipboard().FClipboardHtml.startsWith("<body><br><table"))
        << f.Clipboard().FClipboardHtml.left(40).constData();
    EXPECT_TRUE(office->calls.empty());
    EXPECT_EQ(unexpectedDialogs, 0);
}

// A hand-over that cannot start reaches the caller with its reason; the clipboard already
// holds the copy.
TEST_F(ProductInfoExportWindow, HandOverFailure)
{
    TMainForm &f = start();
    select(f, ordinaryRows(f, 2));
    office->failWith = QStringLiteral("no mail program");
    try {
        f.ProductInfoExport().CopyProductInformation(3, true);
        ADD_FAILURE() << "no exception";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Could not start Outlook or Word Task\r\nno mail program"));
    }
    EXPECT_EQ(clipboard->writes.last(), f.Clipboard().FClipboardText);
    EXPECT_FALSE(f.Clipboard().FClipboardText.isEmpty());
}

} // namespace
