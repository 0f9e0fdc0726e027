#pragma once

#include "core/forms/SettingTargets.h"
#include "productinfo/ReverseAccessories.h"

#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

class QFont;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableView;

// The reverse-accessories window: the articles the searched article is an accessory of. It
// is made once, when first needed, and shown and hidden; a click on an entry (or on the
// headline, for the searched article itself) asks the main window to show that article.
class TFormAccWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TFormAccWindow(QWidget *parent = nullptr);

    // Places the window as stored (the main window's corner + 100 and 600 x 600 before the
    // first close), or where it was kept for it until made.
    void FormCreate();
    // The window's place and size under the names of its placement settings.
    SettingAccess PlacementSetting(const QString &name);

    // At the program's start: the place the window would be made with now is kept, and the
    // window is made there by its first user (Window). Until then the kept place stands
    // for it in the placement settings.
    static void KeepPlacementUntilMade();
    // The window (FormAccWindow), made if it was kept for its first use; null otherwise.
    static TFormAccWindow *Window();
    // The placement settings of the window, or of the place kept for it.
    static SettingAccess PlacementBeforeMade(const QString &name);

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
    static QRect StartPlacement();
    void FormResize();
    void FitPartNoColumn();

    bool m_framedOnce = false;
};
