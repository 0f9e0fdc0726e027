/*
 * Installs a factory whose version checks add no behaviour of their own; the answer handler passed
 * in is dropped unused.
 */
#include "support/QuietVersionChecks.h"

#include "core/VersionCheckThread.h"

#include <memory>

namespace {
class TSilentCheck final : public IVersionCheckThread
{
};
} // namespace

void QuietVersionChecks()
{
    VersionCheckThread::SetFactory([](const QString &, const VersionCheckThread::AnswerHandler &) {
        return std::make_unique<TSilentCheck>();
    });
}
