/*
 * Counts nested holds and signals a change only when the first begins and the last ends.
 */
#include "partslist/RowChangeGuard.h"

TRowChangeGuard::Hold::Hold(TRowChangeGuard &guard) : m_guard(guard)
{
    if (m_guard.m_holds++ == 0)
        emit m_guard.BusyChanged(true);
}

TRowChangeGuard::Hold::~Hold()
{
    if (--m_guard.m_holds == 0)
        emit m_guard.BusyChanged(false);
}

void TRowChangeGuard::RequestStop()
{
    if (Busy())
        emit StopRequested();
}
