#pragma once

// The parts-list window and the main window started for the exports, with stand-ins for the
// clipboard and the office programs and the export dialog answered by its buttons.
#include "app/PardexApplication.h"
#include "core/Deployment.h"
#include "core/ProductListModel.h"
#include "core/forms/MainFormFixture.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/SettingsDLG.h"
#include "fakes/FakeClipboard.h"
#include "fakes/FakeHttpServer.h"
#include "fakes/RecordingOfficeHandOver.h"
#include "partslist/PartsListModel.h"
#include "platform/ConnectionState.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

namespace listexports {

inline const std::string kServiceKey = "Key0123456789abcdefABCDEF0123456";

class FixedConnection : public IConnectionState
{
public:
    bool Connected() const override { return true; }
};

inline TPartsListRow listRow(const QString &quantity, const QString &partNo, const QString &type,
                             const QString &designation, const QString &id1 = {})
{
    TPartsListRow r;
    r.Caption = quantity;
    r.SubItems[SubItem::PartNo] = partNo;
    r.SubItems[SubItem::Type] = type;
    r.SubItems[SubItem::Designation] = designation;
    r.SubItems[SubItem::ID1] = id1.isEmpty() ? type : id1;
    return r;
}

class ListExportsWindow : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }
    bool startupWindows() const override { return true; }

    void SetUp() override
    {
        MainFormFixture::SetUp();
        // No picture or datasheet is asked of the web unless a test sets a service up.
        Deployment::setOverride("WebBase", fakes::refusingUrl("/"));
        Deployment::setOverride("ApiBaseUrl", fakes::refusingUrl("/"));
        TPardexApplication::SetExceptionPresenter(
            [](const QString &message) { shownErrors().append(message); });
        shownErrors().clear();
        beforeCreate = [this](TMainForm &f) {
            f.Clipboard().FClipboardPort = clipboard;
            f.Clipboard().FOfficeHandOver = office;
        };
    }
    void TearDown() override
    {
        MainFormFixture::TearDown();
        TPardexApplication::SetExceptionPresenter(nullptr);
        Deployment::clearOverrides();
    }

    static QStringList &shownErrors()
    {
        static QStringList errors;
        return errors;
    }

    // The program started with the worldwide range; the result list holds these articles.
    TMainForm &startWith(const QStringList &partNos)
    {
        create();
        Settings->ProductRangeButton(2)->setChecked(true);
        form->FormActivate();
        form->Tree().ListFilterTimer->stop();
        TProductListModel &model = *form->FProductListModel;
        model.BeginRebuild();
        model.Rows().Clear();
        for (const QString &partNo : partNos) {
            TProductData d;
            d.PartNo = partNo;
            d.TypeCode = QStringLiteral("TYPE-") + partNo;
            d.PictureName = QStringLiteral("P") + partNo;
            model.Rows().AddRoot(std::move(d));
        }
        model.EndRebuild();
        return *form;
    }
    static TPartsListModel &list(int n) { return *PartListForm->Model(n); }

    // Answers the export dialog once it is open: `inspect` sees it, then the button named is
    // clicked (none: the dialog is closed without one).
    void answer(const char *button, std::function<void(TExportForm &)> inspect = {})
    {
        ++answersDue;
        QTimer::singleShot(0, ExportForm, [this, button, inspect] {
            --answersDue;
            TExportForm &x = *ExportForm;
            shownModal = x.isVisible() && x.isModal();
            if (inspect)
                inspect(x);
            if (QString::fromLatin1(button).isEmpty())
                x.reject();
            else
                x.findChild<QPushButton *>(QString::fromLatin1(button))->click();
        });
    }
    QString clipboardText() const { return clipboard->writes.value(clipboard->writes.size() - 1); }
    QByteArray clipboardHtml() const
    {
        return TSystemClipboard::HtmlDocument(clipboard->html.value(clipboard->html.size() - 1));
    }

    std::shared_ptr<fakes::FakeClipboard> clipboard = std::make_shared<fakes::FakeClipboard>();
    std::shared_ptr<fakes::RecordingOfficeHandOver> office =
        std::make_shared<fakes::RecordingOfficeHandOver>();
    int answersDue = 0;
    bool shownModal = false;
};

} // namespace listexports
