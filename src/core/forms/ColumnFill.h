#pragma once

#include <QFont>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QHeaderView;

// Room a list's columns are given beyond their own widths: a column that shows text is never
// narrower than its caption, and one column takes the room that the columns leave free at
// the list's right end, so that its texts are not cut while space stays empty beside them.
// The room given is kept apart from the columns' own widths, which are what the settings
// store.
class TColumnFill : public QObject
{
    Q_OBJECT

public:
    // Lives as long as the header.
    TColumnFill(QHeaderView *header, int fillColumn, std::function<bool(int)> holdsText);

    // The column's width without the room it was given (the header's size of it when the
    // header has no filler).
    static int OwnWidth(const QHeaderView *header, int column);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fill();
    int captionWidth(int column);

    QHeaderView *m_header;
    int m_fillColumn;
    std::function<bool(int)> m_holdsText;
    std::vector<int> m_extra;
    bool m_filling = false;
    // The captions' text widths in the header's font and resolution: a fill follows every
    // caption, hint and section change, and the captions rarely change between them.
    QHash<QString, int> m_textWidths;
    QFont m_measuredFont;
    int m_measuredDpi = 0;
};
