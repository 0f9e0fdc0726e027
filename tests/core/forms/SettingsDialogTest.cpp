/*
 * Drives the settings dialog from the main window's button and checks its layout, its captions and
 * what closing it passes on to the main window. Tests start a main window through the fixture,
 * then hand openSettings a callback that runs while the dialog is up. The dialog is reached
 * through the global Settings, which outlives each closing, so tests also read its controls
 * afterwards. Anything the window or dialog takes in when it is made or shown, such as the
 * environment, overrides and captions, has to be set before that step. A shared helper walks the
 * widget tree to find cut-off or overlapping controls.
 */
#include "MainFormFixture.h"
#include "core/Deployment.h"
#include "core/DesktopLinks.h"
#include "core/ProgramGlobals.h"
#include "core/StartValues.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/SettingsDLG.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <functional>
#include <utility>

namespace {

class SettingsDialog : public MainFormFixture
{
protected:
    // Starts a main window and waits until it is really on screen, as the simulated clicks need a
    // shown window. The check is an EXPECT because a function that returns a reference cannot use
    // ASSERT, which returns without a value.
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
        // Set only by the callback, so it stays false both when the callback never ran and when it
        // ran with the dialog hidden.
        bool ran = false;
        // Queued before the click, because the click does not return until the dialog closes; the
        // dialog's own event loop then runs this callback. Capturing locals by reference holds for
        // the same reason: they are still alive while the dialog is open. The callback must end by
        // closing the dialog, or the click below would never return.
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
    // Each pass needs a new window: the domain is set before shown(), and close() at the end of
    // the pass makes way for the next one.
    for (const auto &c : cases) {
        qputenv("USERDOMAIN", c.domain);
        TMainForm &f = shown();
        openSettings(f, [&] {
            TSettings &s = *Settings;
            // The dialog's own face, on the controls that the groups were sized for.
            EXPECT_EQ(s.font().families(),
                      QStringList({QStringLiteral("Trebuchet MS"),
                                   QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}));
            EXPECT_EQ(s.font().pixelSize(), 13);
            EXPECT_EQ(s.PR_NAM->font(), s.font());
            EXPECT_EQ(s.ButtonOK->font(), s.font());
            EXPECT_EQ(s.GroupBox_ShopLink->height(), c.shopLinkHeight) << c.domain;
            EXPECT_EQ(s.CheckBox_ZAR_Copy->isHidden(), !c.zarShown) << c.domain;
            // Listed in stacking order from top to bottom; the loop below compares each group with
            // the one before it.
            const QList<QWidget *> groups = {s.GroupBoxOfflineFiles, s.GroupBoxMatchCode,
                                             s.GroupBoxProductRange, s.GroupBoxLanguageSettings,
                                             s.GroupBox_ShopLink,    s.GroupBox_PL_Alignment};
            // Each group starts 5 pixels below the end of the one above: a group at 10 with height
            // 46 puts the next at 61. A shop link group folded to height 0 still keeps its gap, so
            // the alignment group follows it by 5 pixels instead of 51.
            for (int i = 1; i < groups.size(); ++i)
                EXPECT_EQ(groups[i]->y(), groups[i - 1]->y() + groups[i - 1]->height() + 5)
                    << groups[i]->objectName().toStdString();

            // The full window height with its title bar, while height() leaves the bar out. The
            // lower rows are counted back from this larger value: with the alignment group at 400
            // and a caption of 30, h is 650, height() is 620 and the row at h - 160 lies at 490.
            const int h = s.GroupBox_PL_Alignment->y() + 220 + s.CaptionHeight();
            EXPECT_EQ(s.height(), h - s.CaptionHeight());
            // Counted from the height without the title bar, unlike the rows below: a button 25
            // high in a dialog of 620 lies at 585.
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
            EXPECT_EQ(s.LabelUserDomain->text(), QStringLiteral("D-%1").arg(f.User().FDomainKey));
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
    // Read after OK: the dialog is hidden, not freed, and the choice stays.
    EXPECT_TRUE(Settings->PR_NAM->isChecked());
}

TEST_F(SettingsDialog, ShowingEnablesTheLanguageBoxAndFitsLongCaptions)
{
    TMainForm &f = shown();
    // Captions are set before opening, as their fit is decided when the dialog is shown. The long
    // one must end up left-aligned; the short one must not.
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
    // Kept so that the test can show that 12 is a real change; if the window started at 12, the
    // check after closing would prove nothing.
    const int start = f.LanguageCB->currentIndex();
    openSettings(f, [] {
        QTest::mouseClick(Settings->OverwriteLanguage, Qt::LeftButton);
        Settings->LanguageCB_Settings->setCurrentIndex(12);
    });
    EXPECT_NE(start, 12);
    EXPECT_EQ(f.LanguageCB->currentIndex(), 12);
    EXPECT_EQ(f.Language().FRegionIndex, 6); // the language switch ran

    // Escape keeps the choices as OK does; without the override the language stays.
    openSettings(
        f,
        [] {
            // The first opening left the override on, so this click turns it off. The index 20 set
            // next must then stay in the dialog without reaching the main window.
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

// Each offline-file button checks its package; without the packages, the user is told where
// to download each and where to copy it, and both places open.
TEST_F(SettingsDialog, OfflineButtonsTellWhereToGetAMissingPackage)
{
    // Stands in for the desktop: it records what would be opened and reports success, so that no
    // browser or folder window starts.
    class Opener : public ILinkOpener
    {
    public:
        bool OpenUrl(const QUrl &url) override
        {
            // Local folders are kept as plain paths so that they compare equal to ProgramFolder;
            // web addresses keep their full text.
            opened.append(url.isLocalFile() ? url.toLocalFile() : url.toString());
            return true;
        }
        QString BrowserProgram(int) override { return {}; }
        bool StartBrowser(const QString &, const QString &) override { return false; }
        QStringList opened;
    };
    const auto links = std::make_shared<Opener>();
    // Must be set before shown() makes the window. The lambda holds its own share of the opener,
    // and the test keeps another to read the list.
    beforeCreate = [links](TMainForm &f) { f.Clipboard().FLinkOpener = links; };
    Deployment::setOverride("DownloadServer", "https://downloads.example.test");
    TMainForm &f = shown();
    const QString base = "https://downloads.example.test/Public/DEREVEDOR/SOFTWARE_SERVICE/Pardex/";
    openSettings(f, [&] {
        const struct
        {
            QPushButton *button;
            QString file;
            QString folder;
        } buttons[] = {
            {Settings->ButtonOfflinePictures, "Pictures.PIC", "PIC/"},
            {Settings->ButtonOfflineDocumentation, "Catalog.DE.CAT", "CAT/"},
            {Settings->ButtonOfflineDatasheets, "Datasheets.DE.DAT", "DAT/"},
            {Settings->ButtonOfflineOperatingInstructions, "OperatingInstructions.CAT",
             "OperatingInstructions/"},
        };
        const QString rule(46, u'-');
        for (const auto &b : buttons) {
            SCOPED_TRACE(b.button->objectName().toStdString());
            // Both records are emptied so that each button is judged by its own message and links
            // alone.
            messages.clear();
            links->opened.clear();
            QTest::mouseClick(b.button, Qt::LeftButton);
            // An ASSERT inside the callback leaves only the callback: openSettings still closes
            // the dialog, and the override is still cleared at the end.
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages[0].kind, MessageDialogs::Kind::Information);
            EXPECT_EQ(messages[0].title, b.file + ' ' + f.Language().GetProgramString(267));
            // The empty last part makes the joined text end with a line break after the last rule.
            EXPECT_EQ(messages[0].text, QStringList({f.Language().GetProgramString(267), rule,
                                                     base + b.folder + b.file, rule,
                                                     f.Language().GetProgramString(268), rule,
                                                     ProgramFolder + b.file, rule, QString()})
                                            .join("\r\n"));
            // The web folder comes first, then the local one. The link opens the folder with the
            // query added, while the message names the file itself.
            EXPECT_EQ(links->opened,
                      (QStringList{base + b.folder + f.User().FAnalyticsQuery, ProgramFolder}));
        }
    });
    Deployment::clearOverrides();
}

// What a user sees of the controls: each caption whole inside its control, each control
// inside its group and the dialog, no two controls over each other, the spin boxes and the
// browser box with their captions, and a picture for each placement.
void expectCaptionsFit(const QWidget *dialog)
{
    // Shown: visible, named, and not inside a group folded to nothing.
    const auto shown = [dialog](const QWidget *w) {
        if (!w->isVisibleTo(dialog) || w->objectName().isEmpty())
            return false;
        // A child of a group with height 0 still counts as visible to Qt, so the parents are
        // checked up to the dialog. The walk starts at the parent, so the folded group itself is
        // still examined.
        for (const QWidget *p = w->parentWidget(); p && p != dialog; p = p->parentWidget()) {
            if (p->height() == 0)
                return false;
        }
        return true;
    };
    const QList<QWidget *> widgets = dialog->findChildren<QWidget *>();
    for (const QWidget *w : widgets) {
        if (!shown(w))
            continue;
        SCOPED_TRACE(w->objectName().toStdString());
        const QWidget *parent = w->parentWidget();
        // A widget's geometry is in its parent's coordinates, so it is held against the parent's
        // own rectangle. As every level is checked, a control inside its group and a group inside
        // the dialog together keep the control inside the dialog.
        EXPECT_TRUE(parent->rect().contains(w->geometry()))
            << "outside " << parent->objectName().toStdString();
        if (const auto *label = qobject_cast<const QLabel *>(w)) {
            // A picture has no caption to measure. Skipping here also passes over the overlap
            // loop, but the picture is still compared when a neighbour with a caption is the outer
            // widget.
            if (!label->pixmap().isNull())
                continue;
            // A wrapping label has a fixed width and grows downwards, so its height at that width
            // counts; a single line can only be too wide.
            if (label->wordWrap())
                EXPECT_LE(label->heightForWidth(label->width()), label->height());
            else
                EXPECT_LE(label->sizeHint().width(), label->width());
        } else if (const auto *group = qobject_cast<const QGroupBox *>(w)) {
            EXPECT_LE(group->fontMetrics().horizontalAdvance(group->title()) + 16, group->width());
        } else if (const auto *push = qobject_cast<const QPushButton *>(w)) {
            // Push buttons come before the general button branch, which would match them too. The
            // '&' that marks a shortcut letter is not drawn, so "&Save" is measured as "Save".
            const int margin = push->style()->pixelMetric(QStyle::PM_ButtonMargin);
            EXPECT_LE(push->fontMetrics().horizontalAdvance(push->text().remove(u'&')) + margin,
                      push->width());
        } else if (qobject_cast<const QAbstractButton *>(w)) {
            EXPECT_LE(w->sizeHint().width(), w->width());
        }
        // Only siblings are compared, as their geometries share one coordinate system; a group and
        // the controls inside it overlap by design.
        for (const QWidget *other : widgets) {
            if (other == w || other->parentWidget() != parent || !shown(other))
                continue;
            EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                << "over " << other->objectName().toStdString();
        }
    }
}

TEST_F(SettingsDialog, NoCaptionIsCutOff)
{
    const struct
    {
        const char *domain;
        int language;
    } cases[] = {{"", 10}, {"", 4}, {"", 38}, {"VARKO", 61}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        qputenv("USERDOMAIN", c.domain);
        TMainForm &f = shown();
        f.LanguageCB->setCurrentIndex(c.language);
        // Called directly so that the language has switched before the dialog opens, without
        // relying on the box's signal.
        f.Language().LanguageCB_Change(f.LanguageCB);
        openSettings(f, [&] { expectCaptionsFit(Settings); });
        close();
    }

    // Captions longer than the design's room widen the dialog.
    qputenv("USERDOMAIN", "");
    // The last case left the internal domain set, so it was reset above; this window serves both
    // openings, which makes their widths comparable.
    TMainForm &f = shown();
    int designWidth = 0;
    // The first opening measures the width with the normal captions. The long ones are set after
    // it, so that the second opening has to fit them.
    openSettings(f, [&] { designWidth = Settings->width(); });
    Settings->OverwriteLanguage->setText(
        QStringLiteral("Diese Sprache statt der Sprache des Systems verwenden"));
    Settings->PL_NONE->setText(QStringLiteral("Keine (freies Fenster)"));
    Settings->CheckBoxStayOnTop->setText(QStringLiteral("Immer im Vordergrund bleiben"));
    Settings->Label7->setText(QStringLiteral(
        "Typenbezeichnungen werden so verglichen, wie sie eingegeben werden, solange der "
        "Matchcode nicht eingeschaltet ist."));
    Settings->ButtonCheckforNewVersion->setText(QStringLiteral("Jetzt nach neuer Version suchen"));
    openSettings(f, [&] {
        EXPECT_GT(Settings->width(), designWidth);
        expectCaptionsFit(Settings);
    });
}

TEST_F(SettingsDialog, TheBoxesHaveCaptionsAndThePlacementsPictures)
{
    TMainForm &f = shown();
    openSettings(f, [] {
        for (QWidget *box : {static_cast<QWidget *>(Settings->SpinEditMaxHistoryItems),
                             static_cast<QWidget *>(Settings->SpinEditMaxPhotoWidth),
                             static_cast<QWidget *>(Settings->CBBrowser)}) {
            SCOPED_TRACE(box->objectName().toStdString());
            const QLabel *caption = nullptr;
            // The link between caption and box is the label's buddy, not its name or position.
            for (const QLabel *l : Settings->findChildren<QLabel *>()) {
                if (l->buddy() == box)
                    caption = l;
            }
            ASSERT_NE(caption, nullptr);
            EXPECT_FALSE(caption->text().isEmpty());
            EXPECT_FALSE(caption->isHidden());
            // On the box's line, beside it.
            EXPECT_EQ(caption->y(), box->y());
            // The caption may stand on either side. right() is the last pixel column, x + width -
            // 1: a caption at 20 with width 80 ends at 99 and passes for a box at 100.
            EXPECT_TRUE(caption->x() >= box->geometry().right() ||
                        caption->geometry().right() <= box->x());
        }
        QList<QImage> pictures;
        for (const QLabel *image : Settings->PL_Images) {
            SCOPED_TRACE(image->objectName().toStdString());
            EXPECT_FALSE(image->pixmap().isNull());
            EXPECT_FALSE(image->accessibleName().isEmpty());
            // Compared by image content with the pictures gathered so far, so two placements
            // sharing one picture fail at the second.
            EXPECT_FALSE(pictures.contains(image->pixmap().toImage())); // one for each
            pictures.append(image->pixmap().toImage());
        }
    });
}

} // namespace
