#pragma once

#include <QObject>
#include <QString>

class QToolButton;
class TFormAccWindow;
class TMainForm;

// The main window's side of the reverse-accessories window: the button that asks of which
// articles the shown one is an accessory, the search over the catalogue's link groups and
// the result list, and the articles the window's clicks show again.
class TReverseAccessoriesSearch : public QObject
{
public:
    explicit TReverseAccessoriesSearch(TMainForm &form);

    // The button beside the accessories button of the article's tool bar.
    void CreateComponents();

    void BtnRevAccClick();
    // Fills the window's list; the number of entries, 0 (the window untouched) when the part
    // number is in no link group.
    int BuildIsAccessoryOfTree(const QString &partNo);
    // An entry or the headline of the window clicked: the article selected, focused and
    // shown in the main window.
    void ShowArticle(const QString &text);

    QToolButton *BtnRevAccessories = nullptr;

private:
    TFormAccWindow *Window();

    TMainForm &m_form;
    TFormAccWindow *m_connected = nullptr;
};
