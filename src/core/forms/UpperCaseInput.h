#pragma once

#include "core/SearchText.h"

#include <QValidator>

// What is typed into a search field is upper-cased as it is typed. Each character keeps its
// place: one whose capital is not a single character ("ß") stays as it is, so the text keeps
// its length and the caret stays where it was.
class TUpperCaseInput : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = SearchText::UpperSimple(input);
        return Acceptable;
    }
};
