#include "platform/ConnectionState.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace {

// Read from the system's interface list directly: a network library only for this would
// lengthen every start of the program.
class SystemState : public IConnectionState
{
public:
    bool Connected() const override
    {
        ifaddrs *all = nullptr;
        if (getifaddrs(&all) != 0)
            return false;
        bool connected = false;
        for (const ifaddrs *i = all; i && !connected; i = i->ifa_next) {
            const unsigned wanted = IFF_UP | IFF_RUNNING;
            if ((i->ifa_flags & wanted) != wanted || (i->ifa_flags & IFF_LOOPBACK))
                continue;
            connected = i->ifa_addr &&
                        (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6);
        }
        freeifaddrs(all);
        return connected;
    }
};

} // namespace

std::shared_ptr<IConnectionState> SystemConnectionState()
{
    static const std::shared_ptr<IConnectionState> state = std::make_shared<SystemState>();
    return state;
}
