// The head of an HTTP answer as the client reads it, one line at a time: status lines and
// header lines of any bytes.
#include "FuzzSupport.h"
#include "services/HttpClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = Fuzz::Bytes(data, size);
    for (const QByteArray &raw : bytes.split('\n')) {
        QByteArrayView line(raw);
        if (line.endsWith('\r'))
            line.chop(1);
        const HttpClient::HeadLine head = HttpClient::ParseHeadLine(line);
        switch (head.kind) {
        case HttpClient::HeadLine::Kind::Status:
            Fuzz::Check(line.startsWith("HTTP/"), "a status line starts with HTTP/");
            break;
        case HttpClient::HeadLine::Kind::Header:
            Fuzz::Check(!head.header.name.contains(':'), "a header's name holds no colon");
            Fuzz::Check(head.header.value == head.header.value.trimmed(),
                        "a header's value is trimmed");
            break;
        case HttpClient::HeadLine::Kind::None:
            Fuzz::Check(!line.contains(':') || line.startsWith(':'),
                        "a line with a name and a colon is a header");
            break;
        }
    }
    return 0;
}
