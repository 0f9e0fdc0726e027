#pragma once

#include "core/AdsUtils.h"

#include <QHash>
#include <optional>

// A directory that answers like a real one: a user outside the directory has no entry
// (null), a user inside has one with attributes, and a broken directory fails the bind.
class TFakeDirectoryService : public AdsUtils::IDirectoryService
{
public:
    using Attributes = QHash<QString, QString>;

    static TFakeDirectoryService outsideDirectory() { return TFakeDirectoryService({}, false); }
    static TFakeDirectoryService withEntry(Attributes attributes)
    {
        return TFakeDirectoryService(std::move(attributes), false);
    }
    static TFakeDirectoryService bindFails() { return TFakeDirectoryService(Attributes(), true); }

    std::unique_ptr<AdsUtils::IADsUser> GetCurrentADsUser() const override
    {
        if (!m_entry)
            return nullptr;
        if (m_bindFails)
            throw AdsUtils::EADsError(QStringLiteral("The directory object cannot be bound"));
        return std::make_unique<User>(*m_entry);
    }

private:
    class User : public AdsUtils::IADsUser
    {
    public:
        explicit User(Attributes attributes) : m_attributes(std::move(attributes)) {}
        QString Get(const QString &attribute) const override
        {
            const auto it = m_attributes.constFind(attribute);
            if (it == m_attributes.cend())
                throw AdsUtils::EADsError(QStringLiteral("The directory property cannot be found"));
            return *it;
        }

    private:
        Attributes m_attributes;
    };

    TFakeDirectoryService(std::optional<Attributes> entry, bool bindFails)
        : m_entry(std::move(entry)), m_bindFails(bindFails)
    {
    }

    std::optional<Attributes> m_entry;
    bool m_bindFails;
};
