#include "platform/ConnectionState.h"

#include <QNetworkInterface>

namespace {

class SystemState : public IConnectionState
{
public:
    bool Connected() const override
    {
        const auto wanted = QNetworkInterface::IsUp | QNetworkInterface::IsRunning;
        for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
            if ((i.flags() & wanted) != wanted || (i.flags() & QNetworkInterface::IsLoopBack))
                continue;
            if (!i.addressEntries().isEmpty())
                return true;
        }
        return false;
    }
};

} // namespace

std::shared_ptr<IConnectionState> SystemConnectionState()
{
    static const std::shared_ptr<IConnectionState> state = std::make_shared<SystemState>();
    return state;
}
