/*
 * Reads XML documents compiled into the program as Qt resources, registering them at the first
 * request.
 */
#include "services/XmlTemplates.h"

#include "platform/Exceptions.h"

#include <QFile>

// Q_INIT_RESOURCE declares a function, so it has to stand outside every namespace.
static void initTemplateResources()
{
    Q_INIT_RESOURCE(templates);
}

QString LoadXmlTemplate(const QString &name)
{
    static const bool initialised = (initTemplateResources(), true);
    (void)initialised;
    QFile file(QStringLiteral(":/templates/") + name);
    if (!file.open(QIODevice::ReadOnly))
        throw EResNotFound(QStringLiteral("Resource ") + name + QStringLiteral(" not found"));
    return QString::fromUtf8(file.readAll());
}
