#pragma once

#include "productinfo/CopyActions.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringView>

class QAction;
class QEvent;
class QLabel;
class QMenu;
class QTimer;
class TMainForm;

// The article panel's copies: the text items of its copy menus (each with its own-copy mark),
// the labels' clicks and double clicks, the pictures as images, and the small handlers
// around them (the colour legend, the outdated-products stripe, the logo and the cross
// reference tool).
class TArticleCopyActions : public QObject
{
public:
    explicit TArticleCopyActions(TMainForm &form);

    void CreateComponents();

    // The item's text to the clipboard; an item that copies nothing leaves it as it is.
    // itemText is what the clicked item carries itself (an alternative).
    void CopyItem(QStringView item, const QString &itemText = QString());
    CopyActions::TCopySource CopySource(const QString &itemText = QString()) const;

    // The pictures as images: nothing when the picture is empty.
    void Copy_Drawing();
    void Copy_PhotoClick();
    void Copy_Sym();

    void PanelHintColorCodesClick();
    void PanelOutdatedProductsClick();
    void LOGOClick();
    void CrossReferenceToolClick();

    QMenu *PopupMenuCopyAdditionalSearchKeyLink = nullptr;
    QAction *Copy_AdditionalSearchLink = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A single click on a label opens its menu once no double click follows.
    void LabelClicked(QLabel *label);
    QMenu *MenuOf(const QLabel *label) const;
    bool CopiesOnDoubleClick(const QLabel *label) const;
    void CopyPicture(const QLabel *image);

    TMainForm &m_form;
    QTimer *m_clickTimer = nullptr;
    QPointer<QLabel> m_clickedLabel;
    bool m_afterDoubleClick = false;
};
