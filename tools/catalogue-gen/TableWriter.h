#pragma once

#include <QString>
#include <string>
#include <vector>

// One catalogue table as the program embeds it: UTF-8 lines joined by CR LF, written in
// the table's encoding. Lines are held as UTF-8.
struct Table
{
    enum class Encoding { Utf8Bom, Utf16LeBom, Ascii };

    std::string name;
    std::vector<std::string> lines;
    Encoding encoding = Encoding::Utf8Bom;
    bool finalLineBreak = true;
    int expectedLines = 0; // the count the program relies on; checked before writing
};

// The bytes of the table in its encoding.
std::string encodeTable(const Table &table);

// Writes the table as <folder>/<name>; false with a message on stderr when the count is
// off or the file cannot be written.
bool writeTable(const QString &folder, const Table &table);
