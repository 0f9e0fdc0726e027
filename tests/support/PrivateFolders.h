#pragma once

#include <QTemporaryDir>
#include <optional>

// Gives a test program folders of its own for the life of the object: the per-user
// configuration, data, cache and runtime folders, and the program folder. What one test
// program (or a user's own run of the program) leaves there then never reaches another that
// runs before, after or beside it. Made before the application object. A test program that
// starts itself again as a child keeps the folders it hands on.
class PrivateFolders
{
public:
    PrivateFolders();
    PrivateFolders(const PrivateFolders &) = delete;
    PrivateFolders &operator=(const PrivateFolders &) = delete;

private:
    std::optional<QTemporaryDir> m_dir; // none in a child
};
