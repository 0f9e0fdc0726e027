#pragma once

// The main window with a few rows of its own in the result list, a recording program
// launcher, link opener and clipboard: what the tool hand-overs and the web links started.
#include "core/ProductListModel.h"
#include "core/StartValues.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainFormFixture.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/SearchSection.h"
#include "core/forms/SettingsDLG.h"
#include "fakes/FakeClipboard.h"
#include "fakes/RecordingLinkOpener.h"
#include "fakes/RecordingProgramLauncher.h"
#include "productinfo/forms/ArticleDetailPanel.h"

#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <QTemporaryDir>
#include <memory>

class ToolLinksWindow : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }
    void SetUp() override
    {
        MainFormFixture::SetUp();
        ASSERT_TRUE(tools.isValid());
        RegistryConfig::setRootFolder(RegistryRoot::LocalMachine, dir.path() + "/machine");
        beforeCreate = [this](TMainForm &f) {
            f.Clipboard().FClipboardPort = clipboard;
            f.Clipboard().FLinkOpener = opener;
            if (recordStarts)
                f.LocalTools().FProgramLauncher = launcher;
        };
    }
    void TearDown() override
    {
        MainFormFixture::TearDown();
        RegistryConfig::setRootFolder(RegistryRoot::LocalMachine, QString());
    }

    struct Row
    {
        const char *partNo, *typeCode, *kind;
        bool group = false;
        const char *picture = "";
    };
    // The window after its first activation, with only these rows in its result list.
    TMainForm &startWith(std::initializer_list<Row> rows)
    {
        create();
        Settings->ProductRangeButton(2)->setChecked(true);
        form->FormActivate();
        // No start-up filter pass a second later over the rows put in place here.
        form->Tree().ListFilterTimer->stop();
        TProductListModel &model = *form->FProductListModel;
        model.BeginRebuild();
        model.Rows().Clear();
        for (const Row &r : rows) {
            TProductData d;
            d.PartNo = r.partNo;
            d.TypeCode = r.typeCode;
            d.ButtonCode = r.kind;
            d.IsGroupRow = r.group;
            d.PictureName = r.picture;
            nodes[QString::fromLatin1(r.partNo)] = model.Rows().AddRoot(std::move(d));
        }
        model.EndRebuild();
        return *form;
    }
    // The row shown as a click on it shows it.
    void show(const QString &partNo)
    {
        ASSERT_TRUE(form->Search().SelectProductNode(nodes[partNo])) << partNo.toStdString();
        form->Detail().ShowArticleDetails(false);
    }
    // Rows selected as with Ctrl+click, the first of them focused.
    void select(const QStringList &partNos)
    {
        auto *selection = form->ProductList->selectionModel();
        selection->clearSelection();
        for (const QString &p : partNos) {
            const QModelIndex index = form->FProductListModel->IndexFromNode(nodes[p]);
            selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        selection->setCurrentIndex(form->FProductListModel->IndexFromNode(nodes[partNos.front()]),
                                   QItemSelectionModel::NoUpdate);
    }
    // An executable file in the tools folder.
    QString program(const QString &name, const QByteArray &script = "#!/bin/sh\n")
    {
        const QString path = tools.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(script);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    // B and the analytics suffixes of the selected language.
    QString base() const { return form->Language().FWebBase + form->Language().FLocaleSegment; }
    QString q() const { return form->User().FAnalyticsQuery; }
    QString p() const { return form->User().FAnalyticsParam; }

    QTemporaryDir tools;
    bool recordStarts = true;
    std::shared_ptr<fakes::FakeClipboard> clipboard = std::make_shared<fakes::FakeClipboard>();
    std::shared_ptr<fakes::RecordingLinkOpener> opener =
        std::make_shared<fakes::RecordingLinkOpener>();
    std::shared_ptr<fakes::RecordingProgramLauncher> launcher =
        std::make_shared<fakes::RecordingProgramLauncher>();
    QMap<QString, TProductNode *> nodes;
};
