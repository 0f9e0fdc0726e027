#pragma once

#include "productinfo/OfflinePackageCheck.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class IProcessStarter;
class QAction;
class QPushButton;
class QWidget;
class TMainForm;

// The checks of the local data packages against the folder listings of the maker's
// download server (the version items of the packages' menus and the settings dialog's
// buttons), and the download of a new picture package with the program's restart.
class TOfflinePackageActions : public QObject
{
public:
    explicit TOfflinePackageActions(TMainForm &form);
    ~TOfflinePackageActions() override;

    // The download button in the top panel and the version items (hidden until their
    // package is open).
    void CreateComponents();

    // One package against its listing: the answer shown, and for a package to download
    // its folder's page and the program folder opened.
    void CheckOfflinePackage(TOfflinePackage package);
    void MNUVersionPICClick() { CheckOfflinePackage(TOfflinePackage::Pictures); }
    void MNUVersionDATClick() { CheckOfflinePackage(TOfflinePackage::Datasheets); }
    void MNUVersionCATClick() { CheckOfflinePackage(TOfflinePackage::Catalog); }
    void MNUVersionCONFIGClick() { CheckOfflinePackage(TOfflinePackage::Configurator); }
    void MNUVersionOPINSTClick() { CheckOfflinePackage(TOfflinePackage::OpInstr); }
    // The picture package into the local data folder, then the program starts anew.
    void ButtonGetLocalPICClick();

    QPushButton *ButtonGetLocalPIC = nullptr;

    // What the restart works with; tests put their own in place. ExePath: the running
    // program. SaveBeforeRestart: the save of a close (its error, empty when it went well).
    QString ExePath;
    std::shared_ptr<IProcessStarter> ProcessStarter;
    std::function<QString()> SaveBeforeRestart;
    std::function<void()> EndProgram;

private:
    QAction *versionItem(const char *menuName, QWidget *owner, const char *itemName,
                         TOfflinePackage package);
    QString saveAsAtClose() const;

    TMainForm &m_form;
};
