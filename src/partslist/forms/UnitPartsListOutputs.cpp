// The commands of the parts-list window that hand the current list to files, the clipboard,
// the local tools and web links: each runs in the concern that owns it.
#include "partslist/forms/PartsListCompareLinks.h"
#include "partslist/forms/PartsListPlainExports.h"
#include "partslist/forms/PartsListToolHandOvers.h"
#include "partslist/forms/PartsListWemtal.h"
#include "partslist/forms/UnitPartsList.h"

void TPartListForm::CreateOutputConcerns()
{
    m_plainExports = std::make_unique<TPartsListPlainExports>(*this);
    m_wemtal = std::make_unique<TPartsListWemtal>(*this);
    m_toolHandOvers = std::make_unique<TPartsListToolHandOvers>(*this);
    m_compareLinks = std::make_unique<TPartsListCompareLinks>(*this);
}

void TPartListForm::ButtonSaveVarkoFormatClick()
{
    m_plainExports->ButtonSaveVarkoFormatClick();
}

void TPartListForm::SAPXLS_ExportClick()
{
    m_plainExports->SAPXLS_ExportClick();
}

void TPartListForm::ExportToWemtalClick()
{
    m_wemtal->ExportToWemtalClick();
}

void TPartListForm::ImportFromWemtalClick()
{
    // The import adds rows: not while a run over a list holds them.
    if (RowsBusy())
        return;
    m_wemtal->ImportFromWemtalClick();
}

void TPartListForm::Add2SorvaneClick()
{
    m_toolHandOvers->Add2SorvaneClick();
}

void TPartListForm::PopupMenuSorvaneClick()
{
    m_toolHandOvers->PopupMenuSorvaneClick();
}

void TPartListForm::CADBasketClick()
{
    m_toolHandOvers->CADBasketClick();
}

void TPartListForm::BtnCADComparePLClick()
{
    m_toolHandOvers->BtnCADComparePLClick();
}

void TPartListForm::BtnPartslistCompareClick()
{
    m_compareLinks->BtnPartslistCompareClick();
}

void TPartListForm::CopyProductCompareLinkClick()
{
    m_compareLinks->CopyProductCompareLinkClick();
}

void TPartListForm::BtnSPCCompareClick()
{
    m_compareLinks->BtnSPCCompareClick();
}

void TPartListForm::BtnAdd2MyProjectsClick()
{
    m_compareLinks->BtnAdd2MyProjectsClick();
}
