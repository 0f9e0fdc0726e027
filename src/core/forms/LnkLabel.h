#pragma once

#include <QFont>
#include <QLabel>
#include <QString>

// A hyperlink label: its caption in the link colour, the hover font while the mouse is over
// it, and a click opens what its Link holds (a web address, a file, folder or program).
class TLnkLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString Link READ Link WRITE SetLink)

public:
    explicit TLnkLabel(QWidget *parent = nullptr);

    const QString &Link() const { return m_link; }
    void SetLink(const QString &link) { m_link = link; }
    const QFont &HoverFont() const { return m_hoverFont; }
    void SetHoverFont(const QFont &font);

    // The click: the clicked signal, then the link opened.
    void OpenLink();
    // Every "%exedir%" (any case) replaced by the program folder without a trailing separator.
    static QString ExpandLink(const QString &link);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void showFont();

    QString m_link;
    QFont m_normalFont;
    QFont m_hoverFont;
    bool m_hover = false;
};
