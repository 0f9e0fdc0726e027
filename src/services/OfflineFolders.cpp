/*
 * Both folder paths start out empty and are shared program-wide.
 */
#include "services/OfflineFolders.h"

QString OfflineConfiguratorFolder;
QString OfflineProgramFolder;
