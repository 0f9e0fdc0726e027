#pragma once

#include "Languages.h"

#include <QString>
#include <string>
#include <vector>

constexpr int kProgramTextsPerBlock = 281;
constexpr int kFirstText = 9, kLastText = 279;
constexpr int kCountryNameText = 202;

// The English texts 9..279 from <data>/program-texts.tsv (index = text number; 0..8 and
// 280 empty). Throws std::runtime_error when a number is missing, repeated or outside.
std::vector<std::string> loadProgramTexts(const QString &dataDir);

// ProgramStrings: one block of 281 lines per setting, in the settings' order.
std::vector<std::string> buildProgramStrings(const std::vector<LanguageSetting> &settings,
                                             const std::vector<std::string> &english);
