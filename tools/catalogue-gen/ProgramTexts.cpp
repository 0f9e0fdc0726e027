/*
 * Reads the numbered English program texts and lays them out as one block of lines per language
 * setting. Within a block the line position equals the text number, so loader and builder depend
 * on the same constants.
 */
#include "ProgramTexts.h"

#include "DataFile.h"

#include <stdexcept>

std::vector<std::string> loadProgramTexts(const QString &dataDir)
{
    std::vector<std::string> texts(kProgramTextsPerBlock);
    std::vector<bool> seen(kProgramTextsPerBlock, false);
    for (const auto &row : readTsv(dataDir + QStringLiteral("/program-texts.tsv"))) {
        if (row.size() != 2)
            throw std::runtime_error("program-texts.tsv: a row needs number and text");
        const int n = std::stoi(row[0]);
        // The range is tested first, so seen is never indexed outside its bounds.
        if (n < kFirstText || n > kLastText || seen[n])
            throw std::runtime_error("program-texts.tsv: bad or repeated number " + row[0]);
        seen[n] = true;
        texts[n] = row[1];
    }
    for (int n = kFirstText; n <= kLastText; ++n)
        if (!seen[n])
            throw std::runtime_error("program-texts.tsv: text " + std::to_string(n) + " missing");
    return texts;
}

std::vector<std::string> buildProgramStrings(const std::vector<LanguageSetting> &settings,
                                             const std::vector<std::string> &english)
{
    std::vector<std::string> lines;
    lines.reserve(settings.size() * kProgramTextsPerBlock);
    for (const LanguageSetting &s : settings) {
        const std::string marker = s.marker();
        // Exactly nine lines, positions 0 to 8, must come before the texts, or text 9 would no
        // longer stand at position 9. With 271 texts and the closing line that makes 281.
        lines.push_back(s.displayName);
        lines.push_back(std::string(14, '='));
        lines.push_back(std::to_string(s.productBlock) + "," + std::to_string(s.column));
        lines.push_back(s.salesOrg);
        lines.push_back(s.countryCode);
        lines.push_back(s.languageCode);
        lines.push_back(s.customerNo);
        lines.push_back(s.lowerTag);
        lines.push_back(s.host);
        // Text 202 is replaced by the country name of the setting.
        for (int n = kFirstText; n <= kLastText; ++n)
            lines.push_back(withMarker(marker, n == kCountryNameText ? s.countryName : english[n]));
        lines.push_back("XXX");
    }
    return lines;
}
