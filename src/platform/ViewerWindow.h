#pragma once

#include <QString>

// Brings the window of a document viewer to the front: a top-level window titled the
// document's name + ".pdf", restored when minimised. True when one was found. The desktop
// gives no program a sound way to raise another's window by its title, so none is found.
bool AcrobatWindowActivate(const QString &documentName);
