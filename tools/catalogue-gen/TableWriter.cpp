/*
 * Checks a table and writes it to disk in its encoding. writeTable refuses a table that would not
 * read back with the expected lines, and only then has encodeTable join and convert them.
 */
#include "TableWriter.h"

#include <QSaveFile>
#include <QString>
#include <cstdio>

std::string encodeTable(const Table &table)
{
    std::string text;
    std::size_t size = 0;
    for (const std::string &l : table.lines)
        size += l.size() + 2;
    text.reserve(size);
    for (std::size_t i = 0; i < table.lines.size(); ++i) {
        text += table.lines[i];
        // Without finalLineBreak the break after the last line is left out.
        if (table.finalLineBreak || i + 1 < table.lines.size())
            text += "\r\n";
    }

    switch (table.encoding) {
    case Table::Encoding::Utf8Bom:
        return "\xEF\xBB\xBF" + text;
    case Table::Encoding::Ascii:
        return text;
    // Writes each UTF-16 code unit low byte first: U+2013 becomes 13 20. A character beyond U+FFFF
    // is two units in the QString and so takes four bytes.
    case Table::Encoding::Utf16LeBom: {
        const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        std::string out("\xFF\xFE");
        out.reserve(2 + 2 * static_cast<std::size_t>(s.size()));
        for (QChar c : s) {
            out += static_cast<char>(c.unicode() & 0xFF);
            out += static_cast<char>(c.unicode() >> 8);
        }
        return out;
    }
    }
    return text;
}

static bool isAscii(const std::string &s)
{
    // With a plain char, which may be signed, bytes from 0x80 up could be negative and pass the
    // test.
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

bool writeTable(const QString &folder, const Table &table)
{
    const int count = static_cast<int>(table.lines.size());
    if (count != table.expectedLines) {
        std::fprintf(stderr, "pardex-catalogue-gen: %s has %d lines, expected %d\n",
                     table.name.c_str(), count, table.expectedLines);
        return false;
    }
    for (const std::string &l : table.lines) {
        // A break inside a line would split it in two on reading and shift the lines after it,
        // though the count above was right.
        if (l.find_first_of("\r\n") != std::string::npos) {
            std::fprintf(stderr, "pardex-catalogue-gen: %s holds a line break inside a line\n",
                         table.name.c_str());
            return false;
        }
    }
    if (!table.finalLineBreak && !table.lines.empty() && table.lines.back().empty()) {
        // Without the final break an empty last line would vanish when the table is read.
        std::fprintf(stderr, "pardex-catalogue-gen: %s ends with an empty line\n",
                     table.name.c_str());
        return false;
    }
    if (table.encoding == Table::Encoding::Ascii) {
        for (const std::string &l : table.lines) {
            if (!isAscii(l)) {
                std::fprintf(stderr, "pardex-catalogue-gen: %s holds a non-ASCII line\n",
                             table.name.c_str());
                return false;
            }
        }
    }
    const std::string bytes = encodeTable(table);
    const QString path = folder + QLatin1Char('/') + QString::fromStdString(table.name);

    // QSaveFile writes to a temporary file and replaces the target only in commit, so after a
    // failed write an existing table stays as it was.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()) ||
        !f.commit()) {
        std::fprintf(stderr, "pardex-catalogue-gen: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(f.errorString()));
        return false;
    }
    return true;
}
