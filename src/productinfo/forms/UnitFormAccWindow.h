#pragma once

#include "core/forms/SettingTargets.h"
#include "productinfo/ReverseAccessories.h"

#include <QString>
#include <QWidget>
#include <vector>

class QFont;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableView;

// The reverse-accessories window: the articles the searched article is an accessory of. It
// is made once at the start and shown and hidden; a click on an entry (or on the headline,
// for the searched article itself) asks the main window to show that article.
class TFormAccWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TFormAccWindow(QWidget *parent = nullptr);

    // Places the window as stored (the main window's corner + 100 and 600 x 600 before the
    // first close).
    void FormCreate();
    // The window's place and size under the names of its placement settings.
    SettingAccess PlacementSetting(const QString &name);

    // The list replaced by the entries, in order.
    void ShowEntries(const std::vector<ReverseAccessories::TEntry> &entries);
    // The searched article as the headline and the window's caption show it.
    void ShowSearched(const QString &partNo, const QString &typeCode,
                      const ReverseAccessories::TCaptions &captions);
    void SetColumnCaptions(const QString &partNo, const QString &type, const QString &designation);
    static void SetListViewHeaderFont(QTableView *listView, const QFont &font);

    void ButtonCloseClick();
    void ListViewRevAccSelectItem(int row);
    void LabelHeadlineClick();

    QLabel *LabelHeadline;
    QTableWidget *ListViewRevAcc;
    QWidget *PanelBottom;
    QPushButton *ButtonClose;

signals:
    // An article to show in the main window: a part number, or (headline) a type code.
    void ShowArticle(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormResize();
    void FitPartNoColumn();

    bool m_framedOnce = false;
};
