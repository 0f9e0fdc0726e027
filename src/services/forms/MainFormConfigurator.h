#pragma once

#include <QString>

// The main window's state of the configurator calls.
struct TConfiguratorCallState
{
    // The last offline call XML, indented: every offline call builds on it, so what the
    // offline builder does not set carries over. Empty at start, never saved.
    QString FOfflineCallXml;
};
