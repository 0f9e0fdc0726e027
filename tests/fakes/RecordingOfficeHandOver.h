#pragma once

#include "platform/Exceptions.h"
#include "productinfo/OfficeHandOver.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace fakes {

// Stands in for the word processor and the mail program: keeps what each hand-over was given,
// or fails with a message as the desktop's hand-over does.
class RecordingOfficeHandOver : public IOfficeHandOver
{
public:
    struct Call
    {
        bool Word = false;
        QString Subject; // mails only
        QByteArray Html;
    };

    void NewDocument(const QByteArray &html) override { record({true, {}, html}); }
    void NewMail(const QString &subject, const QByteArray &htmlBody) override
    {
        record({false, subject, htmlBody});
    }

    std::vector<Call> calls;
    // Set: every hand-over raises Exception with this reason behind the usual first line.
    std::optional<QString> failWith;

private:
    void record(Call call)
    {
        if (failWith)
            throw Exception(QStringLiteral("Could not start Outlook or Word Task\r\n") + *failWith);
        calls.push_back(std::move(call));
    }
};

} // namespace fakes
