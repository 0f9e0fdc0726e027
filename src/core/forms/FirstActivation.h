#pragma once

#include "core/FixedArticles.h"
#include "core/VersionCheckThread.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class TMainForm;

// The steps of the main window's first activation that fill its controls: the logo, the
// dealer branding, the catalogue's fixed articles, the parts-list window's first placement
// and the internal users' country and customer-number fields; and the version check it
// starts. The order of the steps is the window's FormActivate.
class TFirstActivation
{
public:
    explicit TFirstActivation(TMainForm &form);

    // The controls of the first activation in the top panel (those another concern made
    // already are kept).
    void CreateComponents();

    void LoadLogo();
    void SetNewVersionDownloadLink();
    void ApplyDealerBranding();
    void LoadFixedArticles();
    void ShowPartsListWindow();
    void SetUpInternalUserFields();
    void FitComboWidthToItems(QComboBox *box);

    // Set until the first activation ran: the views and the tables it loads are not there.
    bool FFirstActivationPending = true;
    std::unique_ptr<IVersionCheckThread> FVersionThread;
    // The article a first start shows and the extra two-line ident-code articles.
    TFixedArticles FFixedArticles;

    QLabel *Label_Dealer = nullptr;
    QLabel *ImageDealer = nullptr;
    QLineEdit *EditCountry = nullptr;
    QComboBox *CBCustNo = nullptr;

private:
    TMainForm &m_form;
};
