// Clipboard monitoring of the main window, driven through a stand-in of the desktop
// clipboard that plays the copies of other programs.
#include "core/forms/ClipboardMonitor.h"

#include "MainFormFixture.h"
#include "core/CatalogueTables.h"
#include "core/ProductListModel.h"
#include "core/forms/ClipboardActions.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/QuickActionBar.h"
#include "core/forms/SearchSection.h"
#include "fakes/FakeClipboard.h"
#include "fakes/FakeMaterialInfoClient.h"
#include "platform/forms/ServiceCall.h"
#include "productinfo/CustomerData.h"
#include "productinfo/forms/CustNoBox.h"
#include "productinfo/forms/CustomerFilesPanel.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <gtest/gtest.h>

namespace {

class ClipboardMonitor : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }
    void SetUp() override
    {
        MainFormFixture::SetUp();
        beforeCreate = [this](TMainForm &f) { f.Clipboard().FClipboardPort = clipboard; };
    }

    TMainForm &startWith(const QList<QPair<QString, QString>> &rows)
    {
        create();
        form->FormActivate();
        // No start-up filter pass a second later over the rows put in place here.
        form->Tree().ListFilterTimer->stop();
        TProductListModel &model = *form->FProductListModel;
        model.BeginRebuild();
        model.Rows().Clear();
        for (const auto &[partNo, typeCode] : rows) {
            TProductData d;
            d.PartNo = partNo;
            d.TypeCode = typeCode;
            model.Rows().AddRoot(std::move(d));
        }
        model.EndRebuild();
        return *form;
    }

    // Another program copies; the window handles the change, and the change of its own
    // copy-back after it.
    void copy(const QString &text)
    {
        clipboard->Copy(text);
        settle();
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    QString focused() const
    {
        const TProductNode *n = form->Search().FocusedProductNode();
        return n ? n->Data.PartNo : QString();
    }
    void unfocus() { form->ProductList->setCurrentIndex(QModelIndex()); }

    std::shared_ptr<fakes::FakeClipboard> clipboard = std::make_shared<fakes::FakeClipboard>();
};

TEST_F(ClipboardMonitor, RecognisesWhatAnotherProgramCopied)
{
    TMainForm &f = startWith({{"123456", "AB-12"}, {"538935", "CD-34-100"}, {"7", "ABC-12-X"}});
    const struct
    {
        QString copied;
        QString found; // empty: nothing searched or found
    } cases[] = {
        {QStringLiteral("00123456"), QStringLiteral("123456")},    // leading zeros
        {QStringLiteral(" (538 935) "), QStringLiteral("538935")}, // brackets and blanks
        {QStringLiteral("cd-34-100\r\n"), QStringLiteral("538935")},
        {QStringLiteral("ABC-12-*"), QStringLiteral("7")},          // "*" for the variable length
        {QStringLiteral("1234\t538935"), QStringLiteral("538935")}, // cut at an early TAB
        {QStringLiteral("5389\u00E435"), QStringLiteral("538935")}, // above U+007F dropped
        {QStringLiteral("12345\t538935"), QString()},               // a later TAB is no cut
        {QString(398 - 6, u' ') + QStringLiteral("538935"), QStringLiteral("538935")},
        {QString(399 - 6, u' ') + QStringLiteral("538935"), QString()}, // too long
        {QString(), QString()},
        {QStringLiteral("nothing like it"), QString()},
    };
    for (const auto &c : cases) {
        unfocus();
        copy(c.copied);
        EXPECT_EQ(focused(), c.found) << c.copied.toStdString();
        if (!c.found.isEmpty()) {
            EXPECT_EQ(f.LabelPartNo->text(), c.found) << c.copied.toStdString();
        }
    }
    // Something other than text is not looked at.
    const int reads = clipboard->reads;
    clipboard->Copy(QString(), false);
    settle();
    EXPECT_EQ(clipboard->reads, reads);
}

TEST_F(ClipboardMonitor, IdentCodesAndCustomerPartNumbers)
{
    TMainForm &f = startWith({{"100", "XY-1"}, {"101", "XY-2"}, {"538935", "CD-34"}});
    auto service = std::make_shared<fakes::FakeMaterialInfoClient>();
    service->know("AB-12-100-PPV", "3F", {"0000100", "0000101", "AB-12-100-PPV-X", "3F"});
    f.Search().FMaterialInfoClient = service;
    f.FTables->FIdCodeStartTable.Add("AB");
    // Two codes on two lines, or with a TAB between them, are ID1 and ID2.
    for (const QString &pair :
         {QStringLiteral("AB-12-100-PPV\r\n3F"), QStringLiteral("AB-12-100-PPV\t3F")}) {
        unfocus();
        service->requests.clear();
        copy(pair);
        EXPECT_EQ(focused(), "100") << pair.toStdString();
        ASSERT_FALSE(service->requests.isEmpty());
        EXPECT_EQ(service->requests.first(), qMakePair(QString("AB-12-100-PPV"), QString("3F")));
        EXPECT_EQ(f.EditID2->text(), "3F");
    }

    // A customer part number of the search keys, blanks in the key ignored.
    TAddSearchKey key;
    key.Fields[0] = QStringLiteral("CUST 42");
    key.Fields[1] = QStringLiteral("538935");
    f.FCustomerData->SetSearchKeyList({TAddSearchKey{}, key});
    f.PanelAddSearchKey->show();
    TCustNoBox *box = f.CustomerFiles().CustNoCB;
    {
        const QSignalBlocker block(box);
        box->SetKeys(f.FCustomerData->SearchKeys());
    }
    unfocus();
    copy(QStringLiteral("CUST42"));
    EXPECT_EQ(focused(), "538935");
    EXPECT_EQ(box->currentIndex(), 1);
    EXPECT_EQ(f.EditID1->text(), "538935"); // a key without ID1 gives its part number
}

TEST_F(ClipboardMonitor, CopyBackOnceAndActionsAtMostOncePerSecond)
{
    TMainForm &f = startWith({{"123456", "AB-12"}, {"538935", "CD-34"}});
    f.QuickActions().ActionItem("CB_PartNo")->setChecked(true);
    QTimer &timer = *f.ClipboardMonitor().TimerTriggerClipboard;
    EXPECT_EQ(timer.interval(), 1000);
    // The test says when the second is over, not the machine's load.
    timer.setInterval(std::chrono::hours(1));

    copy(QStringLiteral("00538935"));
    EXPECT_EQ(focused(), "538935");
    ASSERT_EQ(clipboard->writes, QStringList{"538935\r\n"});
    // The window's own write was not searched again.
    EXPECT_EQ(clipboard->reads, 1);
    EXPECT_FALSE(f.ClipboardMonitor().FIgnoreClipboardUpdate);
    EXPECT_FALSE(f.ClipboardMonitor().FClipboardTriggerArmed);
    EXPECT_TRUE(timer.isActive());

    // A second copy within the second is shown, without the actions.
    copy(QStringLiteral("123456"));
    EXPECT_EQ(focused(), "123456");
    EXPECT_EQ(clipboard->writes.size(), 1);

    // The timer's tick re-arms the actions.
    timer.setInterval(0);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return f.ClipboardMonitor().FClipboardTriggerArmed; }, 30000));
    copy(QStringLiteral("538935"));
    EXPECT_EQ(clipboard->writes.size(), 2);
    EXPECT_EQ(clipboard->reads, 3);
}

TEST_F(ClipboardMonitor, ACopyBackThatWritesNothingSwallowsNoCopy)
{
    TMainForm &f = startWith({{"123456", "AB-12"}, {"538935", "CD-34"}});
    // The photo copy has nothing to copy here, so no write follows.
    f.QuickActions().ActionItem("CB_Photo")->setChecked(true);
    copy(QStringLiteral("538935"));
    EXPECT_TRUE(clipboard->writes.isEmpty());
    EXPECT_FALSE(f.ClipboardMonitor().FIgnoreClipboardUpdate);
    copy(QStringLiteral("123456"));
    EXPECT_EQ(focused(), "123456");
}

TEST_F(ClipboardMonitor, IgnoredWhileAModalDialogIsOpenOrMonitoringIsOff)
{
    TMainForm &f = startWith({{"123456", "AB-12"}, {"538935", "CD-34"}});
    unfocus();
    {
        QDialog dialog;
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        f.ClipboardMonitor().FIgnoreClipboardUpdate = true;
        copy(QStringLiteral("538935"));
        EXPECT_EQ(clipboard->reads, 0);
        EXPECT_FALSE(f.ClipboardMonitor().FIgnoreClipboardUpdate); // cleared by the ignored change
    }
    EXPECT_EQ(focused(), "");

    f.QuickActions().BtnClipBrdMonitoring->click();
    EXPECT_FALSE(f.QuickActions().ClipboardMonitoringOnOff->isChecked());
    EXPECT_EQ(TMainForm::ImageIndex(f.QuickActions().BtnClipBrdMonitoring), 0);
    copy(QStringLiteral("538935"));
    EXPECT_EQ(clipboard->reads, 0);

    // Switched on again, the next change is handled.
    f.QuickActions().BtnClipBrdMonitoring->click();
    EXPECT_EQ(TMainForm::ImageIndex(f.QuickActions().BtnClipBrdMonitoring), 1);
    copy(QStringLiteral("538935"));
    EXPECT_EQ(focused(), "538935");
}

TEST_F(ClipboardMonitor, AChangeDuringAWebRequestWaitsForItsEnd)
{
    TMainForm &f = startWith({{"123456", "AB-12"}, {"538935", "CD-34"}});
    unfocus();
    QTimer::singleShot(10, [this] { clipboard->Copy(QStringLiteral("538935")); });
    ServiceCall::Run([] { QThread::msleep(200); });
    EXPECT_EQ(clipboard->reads, 0); // not in the middle of the window's own code
    settle();
    EXPECT_EQ(clipboard->reads, 1);
    EXPECT_EQ(focused(), "538935");
    EXPECT_EQ(f.LabelPartNo->text(), "538935");
}

} // namespace
