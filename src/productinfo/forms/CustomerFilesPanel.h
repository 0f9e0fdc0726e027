#pragma once

#include "productinfo/CustomerRowSources.h"
#include "productinfo/CustomerScrambling.h"
#include "productinfo/forms/CustNoBox.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>

class QAction;
class QComboBox;

class QKeyEvent;
class QLabel;
class QMenu;
class QPoint;
class QToolButton;
class TLnkLabel;
class TMainForm;
struct TCustomerFileReadInput;
struct TCustomerFileReads;
struct TInfoColumnFile;

// The customer data files as the main window reads and shows them: the search keys with
// their box and dialog, the messages and the information columns at the first activation,
// what the rebuild of the result list read (filter buttons, additional products with their
// legends, customer tree nodes), and the hidden menu that scrambles a customer file
// (CustomerSearchKeys.cpp, CustomerFileScrambling.cpp).
class TCustomerFilesPanel : public QObject
{
public:
    explicit TCustomerFilesPanel(TMainForm &form);
    ~TCustomerFilesPanel() override;

    void CreateCustomerFileComponents();
    // The reads of the first activation begin on worker threads as the window is mapped,
    // with the customer folder, the keys and the command line that the creation will find.
    void StartReadingCustomerDataFilesAtTheMap();
    // The creation knows the folder, the keys and the command line: the reads begun at the
    // map go on when it found them as guessed there, or begin again. The box's font is
    // known: the widest key is measured in it once the keys are read.
    void StartReadingCustomerDataFiles();
    // The first activation's readers in their order: what the early reads gave, unless the
    // files or what they are read with changed since. Each reader shows its own failure (an
    // expiry date that is no date, a file that cannot be read) and leaves its file out.
    void ReadCustomerDataFiles();
    void ResetCustomerKeyDisplay();
    // What the readers gave (ReadCustomerFiles), shown.
    void LoadAdditionalSearchKeys(const TCustomerFileReads &reads);
    void LoadAdditionalMessages(const TCustomerFileReads &reads);
    // Columns 1..9 unless the command line leaves them out.
    void LoadAdditionalInformationColumns(const TCustomerFileReads &reads);
    void LoadAdditionalInformation(int k, const TInfoColumnFile &file);
    void ShowAdditionalInfoLabels();
    // The first listed "Customers*.txt", one customer number a line.
    QStringList LoadCustomerNumbers() const;
    // What the rows' rebuild takes from the window, and what it read, shown.
    TCustomerRowSources::TInput CustomerRowInput() const;
    void ApplyCustomerRowSources(const TCustomerRowSources &sources);
    void SetAdditionalProductsLegend(int n);
    void LayoutLegendPanel();
    void ShowCustomerFileProblems();
    TScrambleKeys ScrambleKeys() const;
    // The customer-number box and the search-key dialog.
    void SetUpCustNoBox();
    // The box shows the search description on white, no key chosen.
    void ResetCustNoBox();
    void CustNoCBChange(int index);
    bool CustNoCBKeyDown(QKeyEvent *event);
    void BtnAdditionalSearchDocumentationClick();
    void BtnAddToAddSearchKeyClick();
    // The scrambling of a customer file in place.
    void CreateScrambleMenu();
    void PopupEncryptMenu(const QPoint &globalPos);
    void MenuItemEncodeClick();
    void MenuEncodeTXTClick();
    void EncryptTXTforUserDomainClick();
    void EncryptTXTforEVERYBODYClick();

    // --- search keys ----------------------------------------------------------------------
    TCustNoBox *CustNoCB = nullptr;
    QToolButton *BtnAdditionalSearchDocumentation = nullptr;
    QToolButton *BtnAddToAddSearchKey = nullptr;
    // Holds the chosen key's documentation link.
    TLnkLabel *LnkLabelAddSearchKeyDocu = nullptr;
    int FSearchKeyColumnWidth1 = 150;
    int FSearchKeyColumnWidth2 = 400; // ColumnWidth1 + ColumnWidth2

    // --- filters, additional products and tree nodes, as the last rebuild read them ---------
    TProductFilters FProductFilters;
    // Its product lines are not kept; FAddProductsProtected tells whether they were
    // scrambled.
    TAdditionalProducts FAdditionalProductsFile;
    TCustomerTreeNodes FCustomerTreeNodes;
    std::array<QLabel *, 11> LabelAddProductLegend{};      // 1..10
    std::array<QLabel *, 11> LabelAddProductLegendSmall{}; // 1..10
    // The groups of the additional-products file 1..9, as the result list paints them.
    std::array<QColor, 10> FAdditionalProductsFontColor;
    std::array<QColor, 10> FAdditionalProductsBackColor;
    std::array<QString, 10> FAdditionalProductsDescription;
    // The customer's additional products are protected: the local CAD start and the basket
    // skip their rows.
    bool FAddProductsProtected = false;

    // --- scrambling ---------------------------------------------------------------------------
    // The dealer's key base (0 without dealer branding).
    std::uint16_t FDealerKeyBase = 0;
    QMenu *PopupMenuEncrypt = nullptr;
    QAction *MenuItemEncode = nullptr;
    QAction *MenuEncodeTXT = nullptr;
    QAction *EncryptTXTforUserDomain = nullptr;
    QAction *EncryptTXTforEVERYBODY = nullptr;

    // Colour texts of the customer files that could not be read, told after a rebuild; each
    // is told once a run, however often the rows are rebuilt.
    QStringList FCustomerFileProblems;
    QStringList FCustomerFileProblemsTold;

private:
    TCustomerFileReadInput customerFileReadInput() const;
    // As the first activation will find them: the dealer's branding from the deployment.
    TCustomerFileReadInput firstActivationReadInput() const;
    // As the creation will find them, from the additional settings, the deployment, the
    // environment and the command line.
    TCustomerFileReadInput readInputAtTheMap() const;
    void startReads(TCustomerFileReadInput input);

    TMainForm &m_form;
    struct TEarlyReads;
    std::unique_ptr<TEarlyReads> m_earlyReads;
    // Reads begun with what turned out otherwise: let go with the first activation's.
    std::unique_ptr<TEarlyReads> m_staleReads;
    // The font the widest key is measured in.
    QFont m_searchKeyBoxFont;
};
