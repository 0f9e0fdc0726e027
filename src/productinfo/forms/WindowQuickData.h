#pragma once

#include "productinfo/QuickDataTable.h"

class TMainForm;

// The quick data of the exports, loaded as the main window loads an article's quick
// datasheet (so the window shows the last one loaded afterwards), read from the datasheet it
// then holds. Part numbers that are no article number are not asked for. Failures of the
// service mark the web services failed, as the window's load does; anything else it raises
// reaches the caller.
class TWindowQuickData : public IQuickDataSource
{
public:
    explicit TWindowQuickData(TMainForm &form) : m_form(form) {}
    TQuickDataPairs Load(const QString &partNo) override;

private:
    TMainForm &m_form;
};

// The same for a run over many rows: a row whose quick datasheet cannot be loaded gets no
// values and the run goes on; a request the user abandoned ends the run.
class TRowsQuickData : public IQuickDataSource
{
public:
    explicit TRowsQuickData(TMainForm &form) : m_source(form) {}
    TQuickDataPairs Load(const QString &partNo) override;

private:
    TWindowQuickData m_source;
};
