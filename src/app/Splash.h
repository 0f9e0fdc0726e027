#pragma once

#include <QWidget>

class QLabel;

// The splash window shown while the main window is created; freed at its first activation.
class TSplashScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TSplashScreen(QWidget *parent = nullptr);

    QLabel *ImageLogo;
    QLabel *LabelProduct;
    QLabel *LabelVersion;
    QLabel *LabelTest;

private:
    void FormCreate();
};
