#pragma once

#include <QColor>

class QWidget;

// Fills a widget (a legend, a coloured label) with `fill` and gives its text the window
// text colour where that reads on the fill, else black or white.
void SetReadableFill(QWidget *widget, const QColor &fill);
