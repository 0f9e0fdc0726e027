#include "app/Splash.h"

#include "core/Deployment.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <utility>

namespace {
// A label's text colour through its palette: a style sheet would draw the same, but the
// first one makes the application's style-sheet machinery before the main window is up.
void setTextColour(QLabel *label, const QColor &colour)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

// In the format of an opaque pixmap on this display, so that it draws as one made there.
QImage logoPicture()
{
    QImage pm(256, 256, QImage::Format_RGB32);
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
QFont productFont()
{
    return QFont(QStringLiteral("Arial"), 16, QFont::Bold);
}

QFont versionFont()
{
    return QFont(QStringLiteral("Arial"), 9);
}

QFont dealerFont()
{
    return QFont(QStringLiteral("Arial"), 9, QFont::Bold);
}

// The picture is drawn on another core. The first widget waits for the session bus, which a
// third core connects to meanwhile (SessionBusWarmUp): until then the labels' fonts are
// loaded here, so that the first drawing finds them.
std::future<QImage> startLogoAndFonts()
{
    std::future<QImage> logo = std::async(std::launch::async | std::launch::deferred, logoPicture);
    for (const QFont &font : {productFont(), versionFont(), dealerFont()})
        (void)QFontMetrics(font.resolve(QGuiApplication::font())).height();
    return logo;
}
} // namespace

TSplashScreen::TSplashScreen(QWidget *parent) : TSplashScreen(startLogoAndFonts(), parent) {}

TSplashScreen::TSplashScreen(std::future<QImage> logo, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      FLogo(std::move(logo))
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

    LabelProduct = new QLabel(QStringLiteral("Pardex"), this);
    LabelProduct->setObjectName(QStringLiteral("LabelProduct"));
    LabelProduct->setGeometry(0, 170, 256, 30);
    LabelProduct->setAlignment(Qt::AlignCenter);
    LabelProduct->setFont(productFont());

    LabelVersion = new QLabel(this);
    LabelVersion->setObjectName(QStringLiteral("LabelVersion"));
    LabelVersion->setGeometry(8, 205, 240, 20);
    LabelVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelVersion->setFont(versionFont());
    setTextColour(LabelVersion, QColor(0x40, 0x40, 0x40));

    LabelTest = new QLabel(this);
    LabelTest->setObjectName(QStringLiteral("LabelTest"));
    LabelTest->setGeometry(8, 228, 240, 20);
    LabelTest->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelTest->setFont(dealerFont());
    setTextColour(LabelTest, Qt::red);

    FormCreate();

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

TSplashScreen::~TSplashScreen() = default;

void TSplashScreen::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    // In place before the first drawing, which comes after the show.
    if (visible && FLogo.valid())
        ImageLogo->setPixmap(QPixmap::fromImage(FLogo.get()));
}

void TSplashScreen::FormCreate()
{
    // The dealer name of a dealer-branded deployment; empty otherwise.
    LabelTest->setText(Deployment::value(QStringLiteral("DealerString1000"), QString()));
}
