#pragma once

#include <QString>

// Where the offline components look for their programs and data: the program folder's
// "Configurator" folder and the program folder itself.
extern QString OfflineConfiguratorFolder;
extern QString OfflineProgramFolder;
