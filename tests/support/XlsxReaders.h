#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Readers of workbooks that are not ours: openpyxl (with Python's zipfile and XML parser
// for the drawings) for sheets, values and their types, fills, links, sizes and picture
// anchors; LibreOffice's CSV conversion for the texts a user sees.
namespace XlsxReaders {

// A Python 3 that has openpyxl; empty when there is none.
QString Python();
bool HaveLibreOffice();

// The workbook as openpyxl reads it:
// {"sheets": [{"name", "cells": {"A1": {"v", "t", "fill", "link", "wrap", "valign",
//   "border", "font", "size" (when not 11), "underline"}}, "rows": {"2": height},
//   "cols": {"1": width as stored, with the cell margin},
//   "autofilter", "pictures": [{"row", "col", "rowOff", "colOff", "cx", "cy", "px", "py"}]}]}
// Rows and columns of pictures count from 0, the others from 1. Empty with `error` set
// when it cannot be read.
QJsonObject Read(const QString &path, QString *error);

// Each sheet's rows of fields, as LibreOffice writes them as CSV.
QMap<QString, QList<QStringList>> CsvSheets(const QString &path, QString *error);

} // namespace XlsxReaders
