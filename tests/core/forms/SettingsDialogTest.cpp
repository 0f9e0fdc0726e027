#include "MainFormFixture.h"
#include "core/forms/SettingsDLG.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

class SettingsDialog : public MainFormFixture
{
protected:
    TMainForm &shown()
    {
        TMainForm &f = start();
        f.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
        return f;
    }

    // Opens the dialog with the main window's settings button; `whileOpen` runs while it
    // is shown, then it is closed with OK or, without OK, with Escape.
    void openSettings(TMainForm &f, const std::function<void()> &whileOpen, bool withOk = true)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ran = Settings->isVisible();
            whileOpen();
            if (withOk)
                QTest::mouseClick(Settings->ButtonOK, Qt::LeftButton);
            else
                QTest::keyClick(Settings, Qt::Key_Escape);
        });
        QTest::mouseClick(f.BtnSettings, Qt::LeftButton);
        EXPECT_TRUE(ran);
        EXPECT_FALSE(Settings->isVisible());
    }
};

TEST_F(SettingsDialog, OpeningStacksTheGroupsAndPlacesTheRowsFromTheHeight)
{
    const struct
    {
        const char *domain;
        int shopLinkHeight;
        bool zarShown;
    } cases[] = {
        {"", 0, false},      // not internal: no basket target, no ZAR copy
        {"VARKO", 46, true}, // internal, with the add-to-basket button
    };
    for (const auto &c : cases) {
        qputenv("USERDOMAIN", c.domain);
        TMainForm &f = shown();
        openSettings(f, [&] {
            TSettings &s = *Settings;
            EXPECT_EQ(s.GroupBox_ShopLink->height(), c.shopLinkHeight) << c.domain;
            EXPECT_EQ(s.CheckBox_ZAR_Copy->isHidden(), !c.zarShown) << c.domain;
            const QList<QWidget *> groups = {s.GroupBoxOfflineFiles, s.GroupBoxMatchCode,
                                             s.GroupBoxProductRange, s.GroupBoxLanguageSettings,
                                             s.GroupBox_ShopLink,    s.GroupBox_PL_Alignment};
            for (int i = 1; i < groups.size(); ++i)
                EXPECT_EQ(groups[i]->y(), groups[i - 1]->y() + groups[i - 1]->height() + 5)
                    << groups[i]->objectName().toStdString();

            const int h = s.GroupBox_PL_Alignment->y() + 220 + s.CaptionHeight();
            EXPECT_EQ(s.height(), h - s.CaptionHeight());
            EXPECT_EQ(s.ButtonOK->y(), s.height() - s.ButtonOK->height() - 10);
            EXPECT_EQ(s.CheckBoxStayOnTop->y(), h - 160);
            EXPECT_EQ(s.SpinEditMaxHistoryItems->y(), h - 160);
            EXPECT_EQ(s.CBBrowser->y(), h - 160);
            EXPECT_EQ(s.SpinEditMaxPhotoWidth->y(),
                      s.SpinEditMaxHistoryItems->y() + s.SpinEditMaxHistoryItems->height() + 2);
            EXPECT_EQ(s.CheckBoxButtonsWithText->y(), h - 140);
            EXPECT_EQ(s.CheckBox_ShowTreePicPopup->y(), h - 120);
            EXPECT_EQ(s.CheckBox_ZAR_Copy->y(), h - 100);
            EXPECT_EQ(s.LabelUserDomain->y(), h - 90);
            EXPECT_EQ(s.LabelUserID->y(), h - 75);
            EXPECT_EQ(s.LabelWindowsLanguageID->y(), h - 60);
            EXPECT_EQ(s.LabelUserDomain->text(), QStringLiteral("D-%1").arg(f.FDomainKey));
        });
        close();
    }
}

TEST_F(SettingsDialog, AProductRangeButtonShowsTheRestartHint)
{
    TMainForm &f = shown();
    openSettings(f, [] {
        EXPECT_TRUE(Settings->LabelHint->isHidden());
        QTest::mouseClick(Settings->PR_NAM, Qt::LeftButton);
        EXPECT_FALSE(Settings->LabelHint->isHidden());
    });
    EXPECT_TRUE(Settings->PR_NAM->isChecked());
}

TEST_F(SettingsDialog, ShowingEnablesTheLanguageBoxAndFitsLongCaptions)
{
    TMainForm &f = shown();
    Settings->ButtonOfflineDatasheets->setText(
        QStringLiteral("Datenblätter herunterladen und lokal speichern"));
    Settings->ButtonOfflineDocumentation->setText(QStringLiteral("PDF"));
    openSettings(f, [] {
        EXPECT_FALSE(Settings->LanguageCB_Settings->isEnabled());
        QTest::mouseClick(Settings->OverwriteLanguage, Qt::LeftButton);
        EXPECT_TRUE(Settings->LanguageCB_Settings->isEnabled());
        EXPECT_TRUE(TSettings::CaptionLeftAligned(Settings->ButtonOfflineDatasheets));
        EXPECT_FALSE(TSettings::CaptionLeftAligned(Settings->ButtonOfflineDocumentation));
    });
}

TEST_F(SettingsDialog, ClosingAppliesTheLanguageOnlyWhenOverriding)
{
    TMainForm &f = shown();
    const int start = f.LanguageCB->currentIndex();
    openSettings(f, [] {
        QTest::mouseClick(Settings->OverwriteLanguage, Qt::LeftButton);
        Settings->LanguageCB_Settings->setCurrentIndex(12);
    });
    EXPECT_NE(start, 12);
    EXPECT_EQ(f.LanguageCB->currentIndex(), 12);
    EXPECT_EQ(f.FRegionIndex, 6); // the language switch ran

    // Escape keeps the choices as OK does; without the override the language stays.
    openSettings(
        f,
        [] {
            QTest::mouseClick(Settings->OverwriteLanguage, Qt::LeftButton);
            Settings->LanguageCB_Settings->setCurrentIndex(20);
            // On the box itself: a check box takes clicks on its box and caption only.
            QTest::mouseClick(Settings->CheckBoxMatchcode, Qt::LeftButton, {}, QPoint(6, 8));
        },
        false);
    EXPECT_EQ(f.LanguageCB->currentIndex(), 12);
    EXPECT_EQ(Settings->LanguageCB_Settings->currentIndex(), 20);
    EXPECT_TRUE(Settings->CheckBoxMatchcode->isChecked());
}

} // namespace
