#pragma once

#include "core/Deployment.h"
#include "core/ProductListModel.h"
#include "core/forms/MainFormFixture.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ProductTreePane.h"
#include "fakes/RecordingLinkOpener.h"
#include "fakes/RecordingProgramLauncher.h"
#include "platform/forms/FileDialogs.h"

#include <QItemSelectionModel>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// The main window over the sample catalogue with every result row shown, the desktop's link
// opener and the program launcher replaced by recording stand-ins, and the rows a test needs
// found by their kind and selected as a user's clicks leave them.
class ArticleActionsFixture : public MainFormFixture
{
protected:
    QByteArray windowsLanguage() const override { return "ENG"; }
    void SetUp() override
    {
        MainFormFixture::SetUp();
        beforeCreate = [this](TMainForm &f) {
            f.LocalTools().FProgramLauncher = launcher;
            f.Clipboard().FLinkOpener = opener;
        };
    }
    void TearDown() override
    {
        FileDialogs::ClearAnswers();
        MainFormFixture::TearDown();
        Deployment::clearOverrides();
    }

    TMainForm &startWithAllRows()
    {
        TMainForm &f = start();
        f.Tree().ListFilterTimer->stop();
        f.FProductListModel->ShowAllRows();
        return f;
    }

    // Catalogue articles of a kind ("" plain), in list order, as many as asked for.
    std::vector<const TProductNode *> articles(const char *kind, size_t count) const
    {
        std::vector<const TProductNode *> found;
        form->FProductListModel->Rows().ForEach([&](const TProductNode *n) {
            if (!n->Data.IsGroupRow && !n->Data.PartNo.isEmpty() &&
                !n->Data.PartNo.startsWith(u'-') && n->Data.ButtonCode == QLatin1String(kind))
                found.push_back(n);
            return found.size() < count;
        });
        EXPECT_EQ(found.size(), count) << kind;
        return found;
    }

    // The rows selected, the first of them focused, and the list's click handled.
    void select(const std::vector<const TProductNode *> &rows)
    {
        QItemSelectionModel *selection = form->ProductList->selectionModel();
        selection->clearSelection();
        for (const TProductNode *n : rows)
            selection->select(form->FProductListModel->IndexFromNode(n),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (!rows.empty())
            selection->setCurrentIndex(form->FProductListModel->IndexFromNode(rows.front()),
                                       QItemSelectionModel::NoUpdate);
        form->ProductListClick();
    }

    static std::vector<const TProductNode *> inListOrder(std::vector<const TProductNode *> rows)
    {
        std::sort(rows.begin(), rows.end(), TProductRowStore::PrecedesInTreeOrder);
        return rows;
    }

    QStringList titles() const
    {
        QStringList out;
        for (const MessageDialogs::Message &m : messages)
            out << m.title;
        return out;
    }

    std::shared_ptr<fakes::RecordingProgramLauncher> launcher =
        std::make_shared<fakes::RecordingProgramLauncher>();
    std::shared_ptr<fakes::RecordingLinkOpener> opener =
        std::make_shared<fakes::RecordingLinkOpener>();
};
