// The data packages of the main window: the language packages open at every language
// switch (MainFormLanguage.cpp), the pictures and operating instructions at the first
// activation; the readers of other windows reach the members through these operations.
#include "core/PackageDate.h"
#include "core/ProgramGlobals.h"
#include "core/forms/FormRefs.h"
#include "core/forms/MainForm.h"
#include "core/forms/SettingsDLG.h"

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
    FPicturesAvailable = FPackages.Pictures.available();
    FPicturesDate = FPackages.Pictures.date();
    FOpInstrAvailable = FPackages.OpInstr.available();
    FOpInstrDate = FPackages.OpInstr.date();

    const std::pair<const char *, std::pair<bool, QDateTime>> items[] = {
        {"MNUVersionPIC", {FPicturesAvailable, FPicturesDate}},
        {"MNUVersionPIC2", {FPicturesAvailable, FPicturesDate}},
        {"MNUVersionOPINST", {FOpInstrAvailable, FOpInstrDate}}};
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
    if (auto *download = findChild<QWidget *>(QStringLiteral("ButtonGetLocalPIC")))
        download->setVisible(!FPicturesAvailable);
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
