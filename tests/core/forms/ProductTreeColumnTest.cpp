// The product tree's one column, behind its hidden header: as wide as the rows need and never
// narrower than the header's least section, in every font, as when the header measured its
// own default caption.
#include "core/ProductTreeModel.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTreeView>
#include <gtest/gtest.h>
#include <utility>

namespace {

// The tree model as a view sees it without the size the tree's header data gives.
class TCaptionMeasuredHeader : public QIdentityProxyModel
{
public:
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::SizeHintRole)
            return QVariant();
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

// A tree view set up as the window's: no header, the column sized to its contents.
void setUpAsTheWindowsTree(QTreeView &view, const QFont &font, QAbstractItemModel *model)
{
    view.setHeaderHidden(true);
    view.header()->setStretchLastSection(false);
    view.header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    view.setFont(font);
    view.setModel(model);
    view.resize(300, 200);
    view.show();
    QCoreApplication::processEvents();
}

TEST(ProductTreeColumn, AsWideAsWhenTheHeaderMeasuredItsCaption)
{
    const struct
    {
        const char *name;
        QStringList captions;
    } trees[] = {{"empty", {}},
                 {"one short caption", {QStringLiteral("A")}},
                 {"long captions",
                  {QStringLiteral("Standard cylinders"),
                   QStringLiteral("Kompaktzylinder mit Führung, doppeltwirkend")}}};
    for (const auto &t : trees) {
        for (const double points : {7.0, 9.0, 11.0, 20.0, 36.0}) {
            SCOPED_TRACE(std::string(t.name) + " at " + std::to_string(points) + " pt");
            TProductTreeModel tree;
            for (const QString &caption : t.captions) {
                TTreeNodeData node;
                node.Caption = caption;
                tree.AddNode(nullptr, std::move(node));
            }
            TCaptionMeasuredHeader measured;
            measured.setSourceModel(&tree);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPointSizeF(points);

            QTreeView ours;
            setUpAsTheWindowsTree(ours, font, &tree);
            QTreeView theirs;
            setUpAsTheWindowsTree(theirs, font, &measured);
            EXPECT_EQ(ours.header()->sectionSizeHint(0), theirs.header()->sectionSizeHint(0));
            EXPECT_EQ(ours.columnWidth(0), theirs.columnWidth(0));
        }
    }
}

} // namespace
