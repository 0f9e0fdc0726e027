#pragma once

#include <QLayout>
#include <QWidget>
#include <array>

// A main part over a panel docked at its bottom edge, with a bar between them that the user
// drags to make the panel higher or lower. The panel keeps the height it was given while
// the main part keeps its least height above it; in a window too small for both it gives
// way, down to a least height of its own. A hidden panel hides the bar and leaves the
// whole room to the main part.
class TDockedPanelLayout : public QLayout
{
public:
    TDockedPanelLayout(QWidget *parent, QWidget *main, QWidget *bar, QWidget *panel,
                       int panelLeast);
    ~TDockedPanelLayout() override;

    // The height the panel asks for (what the user dragged it to, or what was stored).
    int Wanted() const { return m_wanted; }
    void SetWanted(int height);
    int PanelLeast() const { return m_panelLeast; }

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    Qt::Orientations expandingDirections() const override { return Qt::Vertical; }

private:
    bool panelShown() const;
    std::array<QLayoutItem *, 3> m_items{}; // main, bar, panel
    int m_wanted = 200;
    int m_panelLeast;
};

// The bar of a TDockedPanelLayout: dragging it up makes the panel higher.
class TPanelSplitterBar : public QWidget
{
public:
    explicit TPanelSplitterBar(QWidget *parent);
    void SetLayout(TDockedPanelLayout *layout) { m_layout = layout; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    TDockedPanelLayout *m_layout = nullptr;
    int m_pressY = 0;
    int m_pressWanted = 0;
};
