#pragma once

#include <QImage>
#include <QWidget>
#include <future>

class QLabel;

// The splash window shown while the main window is created; freed at its first activation.
class TSplashScreen : public QWidget
{
    Q_OBJECT

public:
    explicit TSplashScreen(QWidget *parent = nullptr);
    ~TSplashScreen() override;

    void setVisible(bool visible) override;

    QLabel *ImageLogo;
    QLabel *LabelProduct;
    QLabel *LabelVersion;
    QLabel *LabelTest;

private:
    TSplashScreen(std::future<QImage> logo, QWidget *parent);
    void FormCreate();

    std::future<QImage> FLogo;
};
