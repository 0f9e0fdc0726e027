/*
 * Loads the language settings from a table and puts language markers in front of texts. Marker
 * lookups turn a 1-based block or column into a tag, which withMarker then applies to texts that
 * contain a letter.
 */
#include "Languages.h"

#include "DataFile.h"

#include <array>
#include <stdexcept>

namespace {

// Position is the block number less one, so the empty entry must stay at kEnglishProductBlock.
// Raising kProductBlocks without adding entries would leave null pointers, which std::string must
// not be built from.
const std::array<const char *, kProductBlocks> kBlockMarkers = {
    "DE", "FR", "ES", "IT", "NL", "",   "PT", "BR", "PL", "CS", "SK", "HU", "RO", "BG", "HR", "SL",
    "SR", "TR", "RU", "UK", "ZH", "TW", "JA", "KO", "TH", "VI", "SV", "DA", "FI", "NO", "EL"};

const std::array<const char *, kLanguageColumns> kColumnMarkers = {
    "DE", "",   "FR", "ES", "IT", "NL", "PT", "PL", "CS", "SK", "HU", "RO", "BG",
    "HR", "SL", "SR", "TR", "RU", "UK", "ZH", "TW", "JA", "KO", "TH", "VI", "SV"};

int toInt(const std::string &s, int lo, int hi)
{
    const int v = std::stoi(s);
    if (v < lo || v > hi)
        throw std::runtime_error("languages.tsv: value " + s + " out of range");
    return v;
}

// An ASCII letter settles it at once. Other bytes say nothing alone, so only text with non-ASCII
// bytes is decoded: "Ø 20" counts as having a letter, "10–20" does not.
bool hasLetter(const std::string &text)
{
    bool ascii = true;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
            return true;
        ascii = ascii && c < 0x80;
    }
    if (ascii)
        return false;
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    for (QChar c : s)
        if (c.isLetter())
            return true;
    return false;
}

} // namespace

std::string LanguageSetting::marker() const
{
    // Takes two bytes, so the display name must start with an ASCII tag; an empty name gives an
    // empty marker.
    const std::string tag = displayName.substr(0, 2);
    return tag == "EN" ? std::string() : tag;
}

std::vector<LanguageSetting> loadLanguageSettings(const QString &dataDir)
{
    std::vector<LanguageSetting> out;
    for (const auto &f : readTsv(dataDir + QStringLiteral("/languages.tsv"))) {
        if (f.size() != 10)
            throw std::runtime_error("languages.tsv: a row needs 10 fields");
        LanguageSetting s;
        s.displayName = f[0];
        // Checked here so that later 1-based lookups stay in range.
        s.productBlock = toInt(f[1], 1, kProductBlocks);
        s.column = toInt(f[2], 1, kLanguageColumns);
        s.salesOrg = f[3];
        s.countryCode = f[4];
        s.languageCode = f[5];
        s.customerNo = f[6];
        s.lowerTag = f[7];
        s.host = f[8];
        s.countryName = f[9];
        out.push_back(std::move(s));
    }
    if (static_cast<int>(out.size()) != kLanguageSettings)
        throw std::runtime_error("languages.tsv: expected 67 settings");
    return out;
}

std::string productBlockMarker(int block)
{
    // Block 0 wraps to a huge index, which at() rejects with std::out_of_range.
    return kBlockMarkers.at(static_cast<std::size_t>(block - 1));
}

std::string columnMarker(int column)
{
    return kColumnMarkers.at(static_cast<std::size_t>(column - 1));
}

std::string withMarker(const std::string &marker, const std::string &text)
{
    if (marker.empty() || !hasLetter(text))
        return text;
    return marker + " " + text;
}
