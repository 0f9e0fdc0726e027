#pragma once

#include <QComboBox>
#include <QLabel>
#include <functional>

// The main window's own variants of two controls.
namespace UnitMain {

// A picture that can be highlighted by a frame of 3 pixels in the maker's blue around its
// client area (the main window never sets it).
class TImage : public QLabel
{
public:
    using QLabel::QLabel;
    bool Highlighted() const { return m_highlighted; }
    void SetHighlighted(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_highlighted = false;
};

// A combo box whose items its owner draws: with a drawing function set, every item is 22
// pixels high and drawn by it.
class TComboBox : public QComboBox
{
public:
    using DrawItem =
        std::function<void(QPainter *painter, const QRect &rect, int index, bool selected)>;
    explicit TComboBox(QWidget *parent = nullptr);
    void SetOnDrawItem(DrawItem draw);
    const DrawItem &OnDrawItem() const { return m_draw; }

    static constexpr int kItemHeight = 22;

private:
    DrawItem m_draw;
};

} // namespace UnitMain
