#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Starting another program that goes on without us (the new instance after an update or a
// new picture package). Replaced by a recording stand-in in tests.
class IProcessStarter
{
public:
    virtual ~IProcessStarter() = default;
    // The program with its arguments, no shell; false when it could not be started.
    virtual bool StartDetached(const QString &program, const QStringList &arguments) = 0;
};

class TProcessStarter : public IProcessStarter
{
public:
    bool StartDetached(const QString &program, const QStringList &arguments) override;
};

// The restart that ends an update: `save` writes the settings and the parts lists as a
// normal close does, and only when it reports no error is the program started again. The
// caller then ends the running program at once. Returns the error (of the save, or of the
// start), empty on success.
QString RestartAfterSave(const std::function<QString()> &save, IProcessStarter &starter,
                         const QString &program);
