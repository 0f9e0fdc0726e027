/*
 * Forwards to the global builder of the same name with the form's locale and type-code
 * substitution, and keeps the result in FOfflineCallXml, which callers may pass in as PrevCallXml.
 */
#include "core/forms/MainForm.h"
#include "services/CallXml.h"

void TMainForm::BuildOfflineConfiguratorCallXml(const QString &PrevCallXml,
                                                const QString &HeadMatNo,
                                                const QString &OrderCode01,
                                                const QString &OrderCode02)
{
    FOfflineCallXml =
        ::BuildOfflineConfiguratorCallXml(PrevCallXml, HeadMatNo, OrderCode01, OrderCode02,
                                          FLocaleSegment, ConfiguratorTypeCodeSubstitution());
}
