/*
 * Reads finished workbooks through outside programs and hands the results back as Qt values. Both
 * routes end in a Python script whose JSON output is parsed here: Read dumps the workbook itself,
 * while CsvSheets first has LibreOffice convert it and then parses the CSV files. The helper run
 * starts every program and reports failure through the error text alone, so callers should pass in
 * an empty string. Python is looked up once and shared by both routes.
 */
#include "support/XlsxReaders.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// Cells, sizes and filters come from openpyxl; pictures are followed by hand through the zip, from
// sheet to drawing to media, by relationship ids. Targets are relative to the part that names
// them: "../drawings/drawing1.xml" in xl/worksheets becomes xl/drawings/drawing1.xml. Pixel sizes
// come from the PNG header, 0 by 0 for other formats. Colours that are not plain RGB, such as
// theme colours, give null, and a cell with nothing to note is left out. A column range is spread
// over its single columns but stops at 300, so a width set for columns 3 to 16384 gives entries
// "3" to "300".
const char *const kDumpScript = R"PY(
import json, posixpath, struct, sys, zipfile
import xml.etree.ElementTree as ET
import openpyxl

path = sys.argv[1]
wb = openpyxl.load_workbook(path)
z = zipfile.ZipFile(path)
NS = {
    "m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
    "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "rel": "http://schemas.openxmlformats.org/package/2006/relationships",
    "xdr": "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing",
    "a": "http://schemas.openxmlformats.org/drawingml/2006/main",
}
RID = "{%s}id" % NS["r"]
EMBED = "{%s}embed" % NS["r"]

def rels(part):
    folder, name = posixpath.split(part)
    rel = posixpath.join(folder, "_rels", name + ".rels")
    if rel not in z.namelist():
        return {}
    out = {}
    for r in ET.fromstring(z.read(rel)).findall("rel:Relationship", NS):
        out[r.get("Id")] = posixpath.normpath(posixpath.join(folder, r.get("Target")))
    return out

def png_size(data):
    if data[:8] == b"\x89PNG\r\n\x1a\n":
        return struct.unpack(">II", data[16:24])
    return (0, 0)

book_rels = rels("xl/workbook.xml")
sheet_parts = {}
for s in ET.fromstring(z.read("xl/workbook.xml")).find("m:sheets", NS):
    sheet_parts[s.get("name")] = book_rels[s.get(RID)]

def pictures(part):
    out = []
    for target in rels(part).values():
        if "/drawings/" not in target:
            continue
        media = rels(target)
        root = ET.fromstring(z.read(target))
        for anchor in list(root):
            frm = anchor.find("xdr:from", NS)
            pic = anchor.find("xdr:pic", NS)
            if frm is None or pic is None:
                continue
            ext = pic.find("xdr:spPr/a:xfrm/a:ext", NS)
            blip = pic.find("xdr:blipFill/a:blip", NS)
            px, py = png_size(z.read(media[blip.get(EMBED)]))
            out.append({
                "col": int(frm.find("xdr:col", NS).text),
                "colOff": int(frm.find("xdr:colOff", NS).text),
                "row": int(frm.find("xdr:row", NS).text),
                "rowOff": int(frm.find("xdr:rowOff", NS).text),
                "cx": int(ext.get("cx")), "cy": int(ext.get("cy")),
                "px": px, "py": py,
            })
    return out

def color(c):
    if c is None or c.type != "rgb":
        return None
    return c.rgb

result = {"sheets": []}
for ws in wb.worksheets:
    sheet = {"name": ws.title, "cells": {}, "rows": {}, "cols": {},
             "autofilter": ws.auto_filter.ref, "pictures": pictures(sheet_parts[ws.title])}
    for row in ws.iter_rows():
        for c in row:
            d = {}
            if c.value is not None:
                d["v"] = c.value
                d["t"] = c.data_type
            if c.fill is not None and c.fill.fill_type == "solid":
                d["fill"] = color(c.fill.fgColor)
            if c.hyperlink is not None:
                d["link"] = c.hyperlink.target
            if c.alignment.wrap_text:
                d["wrap"] = True
            if c.alignment.vertical:
                d["valign"] = c.alignment.vertical
            if c.border.left.style:
                d["border"] = c.border.left.style
            if c.font.color is not None and color(c.font.color):
                d["font"] = color(c.font.color)
            if c.font.sz and c.font.sz != 11:
                d["size"] = c.font.sz
            if c.font.u:
                d["underline"] = c.font.u
            if d:
                sheet["cells"][c.coordinate] = d
    for index, dim in ws.row_dimensions.items():
        if dim.height is not None:
            sheet["rows"][str(index)] = dim.height
    for dim in ws.column_dimensions.values():
        if dim.customWidth and dim.min:
            for i in range(dim.min, min(dim.max, 300) + 1):
                sheet["cols"][str(i)] = dim.width
    result["sheets"].append(sheet)
json.dump(result, sys.stdout)
)PY";

const char *const kCsvScript = R"PY(
import csv, json, sys
out = {}
for name, path in zip(sys.argv[1::2], sys.argv[2::2]):
    with open(path, newline="", encoding="utf-8") as f:
        out[name] = list(csv.reader(f))
json.dump(out, sys.stdout)
)PY";

// Runs a program; its standard output, or empty with `error` set.
QByteArray run(const QString &program, const QStringList &arguments, QString *error,
               int timeoutMs = 120000)
{
    // Success leaves the error text untouched and may still give empty output, so the error, not
    // the output, tells whether a program worked.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(timeoutMs) ||
        process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // After a timeout the program still runs. It is killed and waited for, because a QProcess
        // must not be destroyed with its child alive. A program that never started skips this.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
        *error = program + QStringLiteral(" failed: ") +
                 QString::fromUtf8(process.readAllStandardError()).left(2000);
        return QByteArray();
    }
    return process.readAllStandardOutput();
}

} // namespace

namespace XlsxReaders {

QString Python()
{
    // The lambda runs on the first call only, and its answer, even an empty one, holds for the
    // rest of the process.
    static const QString found = [] {
        // The system's Python is the one that Debian's openpyxl belongs to.
        for (const QString &candidate :
             {QStringLiteral("/usr/bin/python3"), QStandardPaths::findExecutable("python3")}) {
            if (candidate.isEmpty() || !QFileInfo(candidate).isExecutable())
                continue;
            QString error;
            // The import prints nothing when it works, so the output is of no use here; a fresh
            // error string for each candidate keeps one failure from spoiling the next.
            run(candidate, {"-c", "import openpyxl"}, &error, 30000);
            if (error.isEmpty())
                return candidate;
        }
        return QString();
    }();
    return found;
}

bool HaveLibreOffice()
{
    // Python is needed as well, because it parses the CSV files that LibreOffice writes.
    return !QStandardPaths::findExecutable("soffice").isEmpty() && !Python().isEmpty();
}

QJsonObject Read(const QString &path, QString *error)
{
    const QByteArray out = run(Python(), {"-c", kDumpScript, path}, error);
    // The script prints at least an empty sheet list when it succeeds, so no output means that run
    // has already set the error.
    if (out.isEmpty())
        return {};
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(out, &parse);
    if (parse.error != QJsonParseError::NoError) {
        *error = parse.errorString();
        return {};
    }
    return document.object();
}

QMap<QString, QList<QStringList>> CsvSheets(const QString &path, QString *error)
{
    // Profile and CSV files live in this folder and vanish on return, so everything is read before
    // then. The profile of its own keeps the conversion apart from a LibreOffice the user has
    // open, which would otherwise take over the request.
    QTemporaryDir work;
    const QString profile = QUrl::fromLocalFile(work.filePath("profile")).toString();
    const QString outDir = work.filePath("csv");
    // Every sheet into a file of its own, UTF-8, fields quoted as needed.
    run("soffice",
        {"--headless", "-env:UserInstallation=" + profile, "--convert-to",
         "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1",
         "--outdir", outDir, path},
        error);
    if (!error->isEmpty())
        return {};
    // LibreOffice names each file after workbook and sheet. For Book.xlsx the prefix is "Book-",
    // so Book-Prices.csv is stored under "Prices"; a file without the prefix keeps its whole base
    // name.
    const QString base = QFileInfo(path).completeBaseName() + QLatin1Char('-');
    QStringList arguments{"-c", kCsvScript};
    for (const QFileInfo &file : QDir(outDir).entryInfoList({"*.csv"}, QDir::Files)) {
        QString sheet = file.completeBaseName();
        if (sheet.startsWith(base))
            sheet = sheet.mid(base.size());
        arguments << sheet << file.absoluteFilePath();
    }
    const QByteArray out = run(Python(), arguments, error);
    QMap<QString, QList<QStringList>> sheets;
    // If the script failed, its output is empty, the document parses to an empty object and the
    // map stays empty, with the error set by run.
    const QJsonObject object = QJsonDocument::fromJson(out).object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        QList<QStringList> rows;
        for (const QJsonValue &row : it.value().toArray()) {
            QStringList fields;
            for (const QJsonValue &field : row.toArray())
                fields.append(field.toString());
            rows.append(fields);
        }
        // The map sorts by sheet name, so the order of the sheets in the workbook is not kept.
        sheets.insert(it.key(), rows);
    }
    return sheets;
}

} // namespace XlsxReaders
