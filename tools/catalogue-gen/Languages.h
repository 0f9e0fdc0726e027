#pragma once

#include <QString>
#include <string>
#include <vector>

// The 67 language settings of the program texts and the language layout of the
// multi-language tables (31 product-text blocks, 26 name columns).
//
// The sample carries English texts only. So that a language switch visibly changes what is
// shown, every text of a non-English language is the English text with the language's
// two-letter marker and a blank in front ("DE Documentation"). Texts without any letter
// (numbers, separators, patterns) are data, not words, and stay as they are.
struct LanguageSetting
{
    std::string displayName; // "EN – English GB"
    int productBlock = 6;    // 1-based block of ProductStrings
    int column = 2;          // 1-based column of NodeNames and AccTXT
    std::string salesOrg;
    std::string countryCode;
    std::string languageCode;
    std::string customerNo;
    std::string lowerTag;
    std::string host;
    std::string countryName;

    // The marker of the display language: its two-letter tag, empty for English.
    std::string marker() const;
};

constexpr int kLanguageSettings = 67;
constexpr int kProductBlocks = 31;
constexpr int kLanguageColumns = 26;
constexpr int kEnglishProductBlock = 6;
constexpr int kEnglishColumn = 2;

// From <data>/languages.tsv; throws std::runtime_error on a malformed file.
std::vector<LanguageSetting> loadLanguageSettings(const QString &dataDir);

// Markers of the product-text blocks and name columns (1-based); empty for English.
std::string productBlockMarker(int block);
std::string columnMarker(int column);

// The text as a language with this marker shows it.
std::string withMarker(const std::string &marker, const std::string &text);
