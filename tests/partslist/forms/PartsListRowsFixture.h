#pragma once

// Both windows as the program creates them, with a small result list of known articles, for
// the tests of the commands that change a list's rows.
#include "core/ProductListModel.h"
#include "core/forms/MainFormFixture.h"
#include "core/forms/ProductListView.h"
#include "core/forms/ProductTreePane.h"
#include "core/forms/SettingsDLG.h"
#include "partslist/PartsListModel.h"
#include "partslist/forms/UnitEditableListView.h"
#include "partslist/forms/UnitPartsList.h"
#include "platform/forms/FileDialogs.h"

#include <QItemSelectionModel>
#include <QRadioButton>
#include <QStringList>
#include <vector>

class PartsListRowsFixture : public MainFormFixture
{
protected:
    struct Article
    {
        QString partNo;
        QString typeCode;
        QString kind = {};
        QString packingUnit = QStringLiteral("1");
        QString accLinkIds = {};
    };

    QByteArray windowsLanguage() const override { return "ENG"; }
    void TearDown() override
    {
        FileDialogs::ClearAnswers();
        delete PartListForm;
        PartListForm = nullptr;
        MainFormFixture::TearDown();
    }

    // The articles of the result list; tests may set their own before start().
    std::vector<Article> articles = {
        {"100", "DSBC-32-50", "", "1"}, {"101", "AB | CD", "F", "5"},
        {"102", "XL-    -A", "X", "2"}, {"103", "KZU-1", "KZU", "1"},
        {"104", "OLD-1", "O", "1"},     {"105", "VUVG-L10", "", "10"},
    };

    TMainForm &start()
    {
        create();
        if (!startupWindows())
            PartListForm = new TPartListForm(form->PartsLists(), form.get());
        Settings->ProductRangeButton(2)->setChecked(true);
        form->FormActivate();
        form->Tree().ListFilterTimer->stop();
        TProductListModel &model = *form->FProductListModel;
        model.BeginRebuild();
        model.Rows().Clear();
        nodes.clear();
        for (const Article &a : articles) {
            TProductData d;
            d.PartNo = a.partNo;
            d.TypeCode = a.typeCode;
            d.ButtonCode = a.kind;
            d.PackingUnit = a.packingUnit;
            d.AccLinkIds = a.accLinkIds;
            d.Description = "Description " + a.partNo;
            nodes.push_back(model.Rows().AddRoot(std::move(d)));
        }
        model.EndRebuild();
        return *form;
    }

    // Closes (the settings are saved) and starts both windows again.
    TMainForm &restart()
    {
        form->close();
        // The parts-list window goes before the lists it was handed.
        delete PartListForm;
        PartListForm = nullptr;
        freeStartupWindows();
        form.reset();
        MainForm = nullptr;
        return start();
    }

    void selectArticles(std::initializer_list<int> rows)
    {
        QItemSelectionModel *s = form->ProductList->selectionModel();
        s->clearSelection();
        for (int r : rows) {
            const QModelIndex i =
                form->FProductListModel->IndexFromNode(nodes[static_cast<size_t>(r)]);
            s->select(i, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    static TPartsListModel &list(int n) { return *PartListForm->Model(n); }
    static TEditableListView &view(int n) { return *PartListForm->ListView(n); }
    static QStringList column(int n, int c)
    {
        QStringList out;
        for (const TPartsListRow &r : list(n).Rows())
            out << r.Column(c);
        return out;
    }
    // A row with a quantity, a part number and ID1/ID2; the rest empty.
    static TPartsListRow row(const QString &quantity, const QString &partNo,
                             const QString &id1 = {}, const QString &id2 = {})
    {
        TPartsListRow r;
        r.Caption = quantity;
        r.SubItems[SubItem::PartNo] = partNo;
        r.SubItems[SubItem::ID1] = id1;
        r.SubItems[SubItem::ID2] = id2;
        return r;
    }
    static void fill(int n, const std::vector<TPartsListRow> &rows) { list(n).ReplaceRows(rows); }
    // Selects exactly these rows of list n.
    static void selectRows(int n, std::initializer_list<int> rows)
    {
        QItemSelectionModel *s = view(n).selectionModel();
        s->clearSelection();
        for (int r : rows)
            s->select(list(n).index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    std::vector<TProductNode *> nodes;
};
