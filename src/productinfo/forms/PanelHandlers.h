#pragma once

#include <QObject>

class QAction;
class QMouseEvent;
class QPushButton;
class TMainForm;

// Small handlers around the article panel: the dealer's picture, the window's close
// button and the internal web configurator's item of the in-house tools menu.
class TPanelHandlers : public QObject
{
public:
    explicit TPanelHandlers(TMainForm &form);

    // The close button at the right end of the bottom bar, the web configurator's item, and
    // the presses on the dealer's picture.
    void CreateComponents();

    // Ctrl with the right button opens the customer-file tools at the picture's centre; any
    // other press the dealer's link.
    void ImageDealerMouseDown(const QMouseEvent &event);
    void ButtonCloseClick();
    void WebMUVRAN1Click();

    QPushButton *ButtonClose = nullptr;
    QAction *WebMUVRAN1 = nullptr;

private:
    TMainForm &m_form;
};
