// Requests that arrive at the loop-back server of the embedded browser, which reads the
// result of the web configurator.
#include "FuzzSupport.h"
#include "platform/LoopbackRequest.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = Fuzz::Bytes(data, size);
    const TLoopbackRequest r = ReadLoopbackRequest(bytes, 1024);
    Fuzz::Check(r.Body.size() <= 1024, "the body stays within its limit");
    Fuzz::Check(r.state != TLoopbackRequest::State::Complete || bytes.contains(r.Body),
                "the body is the request's own");
    return 0;
}
