/*
 * Ignores the document name and reports that no window was found.
 */
#include "platform/ViewerWindow.h"

bool AcrobatWindowActivate(const QString &)
{
    return false;
}
