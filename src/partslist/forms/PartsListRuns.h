#pragma once

class TPartListForm;

// The parts-list window's online actions over the whole current list: the transfer to the
// online basket, the delivery dates of the rows and the configuration check of the rows.
// They go through the main window's basket transfer, delivery-date request and
// configuration services; without a main window they do nothing.
class TPartsListRuns
{
public:
    explicit TPartsListRuns(TPartListForm &form);

    // The basket transfer (BtnAddPartslistToOnlineBasket, Ctrl+B, quick action 23).
    void TransferToOnlineBasket();
    // One delivery-date request per row into DelTime, on the progress panel; a failing
    // request ends the run and reaches the caller.
    void RequestDeliveryDates();
    // The configurable rows checked online, or by the local configurator while its mode is
    // on; the verdicts go into Remarks, a failing row gets "Server Error".
    void CheckConfigurations();

private:
    TPartListForm &m_form;
};
