// The data packages of the main window: the language packages open at every language
// switch (MainFormLanguage.cpp), the pictures and operating instructions at the first
// activation; the readers of other windows reach the members through these operations.
#include "core/PackageDate.h"
#include "core/ProgramGlobals.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/SettingsDLG.h"
#include "productinfo/forms/OfflinePackageActions.h"

#include <QAction>
#include <QPushButton>

QDateTime TMainForm::GetPackageDate(const TDataPackage &archive, const QString &fileName) const
{
    return ::GetPackageDate(archive, fileName);
}

void TMainForm::OpenFirstActivationPackages()
{
    FPackages.TempFolder = FTempFolder;
    FPackages.OpenFirstActivationPackages(ProgramFolder, FLocalDataFolder);

    const std::pair<const char *, std::pair<bool, QDateTime>> items[] = {
        {"MNUVersionPIC", {FPackages.Pictures.available(), FPackages.Pictures.date()}},
        {"MNUVersionPIC2", {FPackages.Pictures.available(), FPackages.Pictures.date()}},
        {"MNUVersionOPINST", {FPackages.OpInstr.available(), FPackages.OpInstr.date()}}};
    for (const auto &[name, state] : items) {
        auto *item = findChild<QAction *>(QString::fromLatin1(name));
        if (!item)
            continue;
        item->setVisible(state.first);
        if (state.first && Settings) {
            item->setText(Settings->ButtonCheckforNewVersion->text() + QStringLiteral(" (") +
                          QLocale().toString(state.second.date(), QLocale::ShortFormat) + u')');
        }
    }
    // The picture package can be downloaded while there is none.
    if (QWidget *download = PackageActions().ButtonGetLocalPIC)
        download->setVisible(!FPackages.Pictures.available());
}

QImage TMainForm::LoadArchivePicture(TPicturePackage::Kind kind, const QString &partNo) const
{
    return FPackages.Pictures.LoadArchivePicture(kind, partNo);
}

QString TMainForm::ExtractArchiveDocument(TDataPackages::DocumentKind kind,
                                          const QString &member) const
{
    return FPackages.ExtractArchiveDocument(kind, member);
}
