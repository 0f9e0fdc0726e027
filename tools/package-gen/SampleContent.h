#pragma once

#include <QByteArray>
#include <QString>

// The contents of the sample packages: tiny valid PDF files and drawn pictures.
namespace SampleContent {

// A one-page A4 PDF showing the lines (ASCII) in Helvetica.
QByteArray Pdf(const QStringList &lines);

// A product picture or a circuit symbol of the size, drawn from the name and encoded in
// the format ("JPEG" or "PNG").
QByteArray ProductPicture(const QString &name, int width, int height, const char *format);
QByteArray SymbolPicture(const QString &name, int width, int height, const char *format);

} // namespace SampleContent
