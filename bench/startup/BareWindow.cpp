// The yardstick of the start-up timings: a bare Qt main window of the program's default size
// with a tree view over a minimal model of 36,000 rows and the result list's five leading
// columns, texts made on demand. Nothing else is loaded.
#include <QAbstractTableModel>
#include <QApplication>
#include <QMainWindow>
#include <QTreeView>

namespace {

class TMinimalModel : public QAbstractTableModel
{
public:
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : 36000;
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : 5;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return QVariant();
        return QStringLiteral("Row %1 column %2").arg(index.row()).arg(index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
            return QVariant();
        return QStringLiteral("Column %1").arg(section);
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    TMinimalModel model;
    auto *view = new QTreeView;
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setModel(&model);
    window.setCentralWidget(view);
    window.resize(720, 640);
    window.show();
    return app.exec();
}
