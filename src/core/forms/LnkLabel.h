#pragma once

#include "core/LinkTarget.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QString>
#include <functional>

// A hyperlink label: its caption in the link colour (blue), the hover font (red and
// underlined unless set otherwise) while the mouse is over it, and a click opens what its
// Link holds: a web address, or a file, folder or program path, which may name the
// program's folder as "%exedir%". Opening goes through the desktop: addresses and files to
// its opener, programs started directly with no arguments, never through a shell.
class TLnkLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString Link READ Link WRITE SetLink)

public:
    explicit TLnkLabel(QWidget *parent = nullptr);

    const QString &Link() const { return m_link; }
    void SetLink(const QString &link) { m_link = link; }
    const QFont &HoverFont() const { return m_hoverFont; }
    const QColor &HoverColor() const { return m_hoverColor; }
    // Copies the font (and its colour) into the label's own hover font.
    void SetHoverFont(const QFont &font, const QColor &colour = Qt::red);
    bool Hovered() const { return m_hover; }

    // The click: the link opened (when there is one), then the clicked signal.
    void OpenLink();
    // Every "%exedir%" (any case) replaced by the program's folder, no trailing separator.
    static QString ExpandLink(const QString &link);

    // Where clicks go; tests record them instead of opening anything. Null restores the
    // desktop.
    using Opener = std::function<void(const LinkTarget::Target &target)>;
    static void SetOpener(Opener opener);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // The caption as measured: an empty one keeps the height of a line.
    QString measuredText() const;

    QString m_link;
    QFont m_hoverFont;
    QColor m_hoverColor = Qt::red;
    bool m_hover = false;
};
