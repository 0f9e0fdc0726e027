#pragma once

#include <QString>
#include <string>
#include <vector>

// Reads a UTF-8 data file of TAB-separated rows; empty lines and lines starting with '#'
// are skipped, empty fields are kept. Throws std::runtime_error when the file is missing.
std::vector<std::vector<std::string>> readTsv(const QString &path);
