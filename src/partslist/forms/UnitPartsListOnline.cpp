// The parts-list window's online actions, the alternatives and the mass download: each is a
// concern of its own that the window holds.
#include "partslist/forms/PartsListAlternatives.h"
#include "partslist/forms/PartsListMassDownload.h"
#include "partslist/forms/PartsListRuns.h"
#include "partslist/forms/UnitPartsList.h"

void TPartListForm::BtnAddPartslistToOnlineBasketClick()
{
    m_runs->TransferToOnlineBasket();
}

void TPartListForm::ButtonDeliveryDatePartsListClick()
{
    m_runs->RequestDeliveryDates();
}

void TPartListForm::ButtonICCheckClick()
{
    m_runs->CheckConfigurations();
}

void TPartListForm::BtnPartsListAlternativesClick()
{
    m_alternatives->Run();
}

void TPartListForm::MassDownloadClick(const QAction *entry)
{
    m_massDownload->Run(entry);
}
