#include "app/Splash.h"

#include "core/Deployment.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace {
// A label's text colour through its palette: a style sheet would draw the same, but the
// first one makes the application's style-sheet machinery before the main window is up.
void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

QPixmap logoPicture()
{
    QPixmap pm(256, 256);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x00, 0x91, 0xDC));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(48, 40, 160, 120), 18, 18);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Arial"), 54, QFont::Bold);
    p.setFont(f);
    p.drawText(QRectF(48, 40, 160, 120), Qt::AlignCenter, QStringLiteral("P"));
    return pm;
}
} // namespace

TSplashScreen::TSplashScreen(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashScreen"));
    setFixedSize(256, 255);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    ImageLogo = new QLabel(this);
    ImageLogo->setObjectName(QStringLiteral("ImageLogo"));
    ImageLogo->setGeometry(0, 0, 256, 256);
    ImageLogo->setPixmap(logoPicture());

    LabelProduct = new QLabel(QStringLiteral("Pardex"), this);
    LabelProduct->setObjectName(QStringLiteral("LabelProduct"));
    LabelProduct->setGeometry(0, 170, 256, 30);
    LabelProduct->setAlignment(Qt::AlignCenter);
    LabelProduct->setFont(QFont(QStringLiteral("Arial"), 16, QFont::Bold));

    LabelVersion = new QLabel(this);
    LabelVersion->setObjectName(QStringLiteral("LabelVersion"));
    LabelVersion->setGeometry(8, 205, 240, 20);
    LabelVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelVersion->setFont(QFont(QStringLiteral("Arial"), 9));
    setTextColour(LabelVersion, QColor(0x40, 0x40, 0x40));

    LabelTest = new QLabel(this);
    LabelTest->setObjectName(QStringLiteral("LabelTest"));
    LabelTest->setGeometry(8, 228, 240, 20);
    LabelTest->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelTest->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    setTextColour(LabelTest, Qt::red);

    FormCreate();

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TSplashScreen::FormCreate()
{
    // The dealer name of a dealer-branded deployment; empty otherwise.
    LabelTest->setText(Deployment::value(QStringLiteral("DealerString1000"), QString()));
}
