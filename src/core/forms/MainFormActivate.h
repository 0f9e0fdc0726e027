#pragma once

#include "core/FixedArticles.h"
#include "core/VersionCheckThread.h"

#include <QString>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class TMainForm;

// What the main window's first activation sets and the controls it fills: the dealer
// branding, the internal users' country and customer-number fields, the version check it
// starts and the catalogue's fixed articles. TMainForm inherits this state; the sequence
// is in MainFormActivate.cpp.
struct TFirstActivationState
{
    std::unique_ptr<IVersionCheckThread> FVersionThread;
    // The article a first start shows and the extra two-line ident-code articles.
    TFixedArticles FFixedArticles;

    QLabel *Label_Dealer = nullptr;
    QLabel *ImageDealer = nullptr;
    QLineEdit *EditCountry = nullptr;
    QComboBox *CBCustNo = nullptr;
};

// The controls of the first activation in the main window's top panel (those another
// concern made already are kept).
void CreateFirstActivationComponents(TMainForm &form);
