/*
 * Lets the user choose between a drill template and a full CAD model, by radio button or by
 * clicking the picture above it. The constructor draws both pictures and wires them to the
 * buttons. Ask either runs the dialog or takes the next answer from a queue shared by all
 * instances; the caller gets a result code and reads the choice from the radio buttons.
 */
#include "partslist/forms/DrillTemp.h"

#include "platform/TColor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QList>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>

namespace {

QList<TDrillTempForm::Answer> &queued()
{
    // A function-local static, created at first use and kept until the program ends, so answers
    // outlive the form.
    static QList<TDrillTempForm::Answer> answers;
    return answers;
}

// A picture that selects its choice when clicked.
class TClickPicture : public QLabel
{
public:
    TClickPicture(std::function<void()> onClick, QWidget *parent)
        : QLabel(parent), m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The choice changes on release of the left button; other buttons only reach the base
        // class.
        if (event->button() == Qt::LeftButton)
            m_onClick();
        QLabel::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onClick;
};

const QColor kLine(80, 80, 80);

// A plate with its bore pattern.
QPixmap drillTemplatePicture()
{
    // QPixmap needs a running GUI application, so the picture is drawn on call and not kept as a
    // global.
    QPixmap pm(120, 120);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kLine, 2));
    p.setBrush(QColor(235, 235, 235));
    // The plate is centred on (60, 60): 14 + 92 / 2 and 24 + 72 / 2. The middle bore and the
    // crossing of the dashed lines use the same point.
    p.drawRoundedRect(QRectF(14, 24, 92, 72), 4, 4);
    p.setBrush(Qt::white);
    // The four bores sit symmetrically, 30 pixels beside the centre and 20 above or below it.
    for (const QPointF c : {QPointF(30, 40), QPointF(90, 40), QPointF(30, 80), QPointF(90, 80)})
        p.drawEllipse(c, 6, 6);
    p.drawEllipse(QPointF(60, 60), 14, 14);
    p.setPen(QPen(kLine, 1, Qt::DashLine));
    // The centre lines run 8 pixels past the plate on each side, here from 16 to 104 against its
    // 24 to 96.
    p.drawLine(QPointF(60, 16), QPointF(60, 104));
    p.drawLine(QPointF(6, 60), QPointF(114, 60));
    return pm;
}

// A cylinder with its rod: the whole model.
QPixmap fullModelPicture()
{
    QPixmap pm(120, 120);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kLine, 2));
    // The gradient spans 40 to 80, the same height as the body, so its shading covers the body
    // exactly; move both together.
    QLinearGradient body(0, 40, 0, 80);
    body.setColorAt(0, QColor(250, 250, 250));
    body.setColorAt(0.5, QColor(190, 200, 210));
    body.setColorAt(1, QColor(130, 140, 150));
    p.setBrush(body);
    p.drawRect(QRectF(12, 40, 72, 40));
    p.setBrush(QColor(200, 205, 210));
    // The rod spans 54 to 66 and so shares the body's axis at 60.
    p.drawRect(QRectF(84, 54, 26, 12));
    p.setBrush(QColor(160, 165, 170));
    // The end caps come last to cover the body's ends and the start of the rod. They stand out 4
    // pixels above and below the body.
    p.drawRect(QRectF(8, 36, 10, 48));
    p.drawRect(QRectF(78, 36, 10, 48));
    return pm;
}

} // namespace

TDrillTempForm::TDrillTempForm(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("DrillTempForm"));
    setWindowTitle(QStringLiteral("CAD"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    // White matches the background of the two pictures, so their edges do not show.
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    setFont(f);

    // The radio buttons do not exist yet, but the callback runs only on a click, after the
    // constructor has finished.
    Image1 = new TClickPicture([this] { Image1Click(); }, this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(drillTemplatePicture());
    Image2 = new TClickPicture([this] { Image2Click(); }, this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(fullModelPicture());
    LabelQuestion = new QLabel(QStringLiteral("?"), this);
    LabelQuestion->setObjectName(QStringLiteral("LabelQuestion"));
    QFont big(QStringLiteral("Trebuchet MS"));
    big.setPointSize(120);
    LabelQuestion->setFont(big);
    QPalette q = LabelQuestion->palette();
    q.setColor(QPalette::WindowText, ColorFromTColor(0xD56A00));
    LabelQuestion->setPalette(q);
    LabelQuestion->setAlignment(Qt::AlignCenter);

    CBDrillTemplate = new QRadioButton(QStringLiteral("Drill template"), this);
    CBDrillTemplate->setObjectName(QStringLiteral("CBDrillTemplate"));
    CBFullCAD = new QRadioButton(QStringLiteral("Full featured CAD model"), this);
    CBFullCAD->setObjectName(QStringLiteral("CBFullCAD"));
    // The choice offered at first. Both radio buttons have this form as parent, so Qt lets only
    // one be checked at a time.
    CBFullCAD->setChecked(true);
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // OK ends with 1 and Cancel with 2, while Escape or the close button goes through
    // QDialog::reject and gives 0. Callers should therefore test for 1.
    connect(ButtonOK, &QPushButton::clicked, this, [this] { done(1); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(2); });
    // Copies the captions as they are now; a caption changed later needs its accessible name set
    // again.
    Image1->setAccessibleName(CBDrillTemplate->text());
    Image2->setAccessibleName(CBFullCAD->text());
    LabelQuestion->setAccessibleName(QStringLiteral("?"));

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->addWidget(Image1, 0, 0, Qt::AlignCenter);
    grid->addWidget(LabelQuestion, 0, 1, Qt::AlignCenter);
    grid->addWidget(Image2, 0, 2, Qt::AlignCenter);
    grid->addWidget(CBDrillTemplate, 1, 0, Qt::AlignCenter);
    grid->addWidget(CBFullCAD, 1, 2, Qt::AlignCenter);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->addLayout(grid);
    column->addSpacing(8);
    column->addLayout(buttons);
    // Ties the dialog to the size its layout asks for, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TDrillTempForm::Image1Click()
{
    // Checking one button clears the other, so no second call is needed.
    CBDrillTemplate->setChecked(true);
}

void TDrillTempForm::Image2Click()
{
    CBFullCAD->setChecked(true);
}

int TDrillTempForm::Ask(QWidget *over)
{
    if (!queued().isEmpty()) {
        // Each queued answer serves one call, oldest first. The radio button is set as a user
        // would have left it, and the dialog is never shown.
        const Answer a = queued().takeFirst();
        (a.drillTemplate ? CBDrillTemplate : CBFullCAD)->setChecked(true);
        return a.result;
    }
    // The final size must be known before centring. With the other window's centre at (500, 400)
    // and a dialog of 300 by 200, rect().center() is (149, 99) and the dialog moves to (351, 301).
    adjustSize();
    if (over)
        move(over->frameGeometry().center() - rect().center());
    return exec();
}

void TDrillTempForm::QueueAnswer(const Answer &answer)
{
    queued().append(answer);
}

void TDrillTempForm::ClearAnswers()
{
    // Drops answers that no Ask has taken; otherwise the next form would use them.
    queued().clear();
}
