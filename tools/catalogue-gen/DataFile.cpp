/*
 * Splits a whole file held in memory into lines and each line into its fields, and throws when the
 * file cannot be opened.
 */
#include "DataFile.h"

#include <QFile>
#include <stdexcept>

std::vector<std::vector<std::string>> readTsv(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    const QByteArray bytes = f.readAll();
    std::vector<std::vector<std::string>> rows;
    std::string text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        // The last line may lack a newline; pos then moves past the end and the loop stops.
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            // Two tabs in a row, as in a, tab, tab, b, give the fields a, empty and b. At the last
            // field tab is npos, and substr takes the rest.
            fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}
