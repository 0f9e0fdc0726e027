#pragma once

#include "core/SettingsCatalogue.h"
#include "core/forms/MessageDialogs.h"
#include "core/forms/SettingTargets.h"

#include <QStringList>
#include <QVariant>
#include <memory>

class SettingsStore;
class TMainForm;
class TRegistryIniFile;

// The main window's settings persistence: where each catalogue value lives, the reads at
// creation and first activation, and the save at close.
class TMainFormSettings
{
public:
    explicit TMainFormSettings(TMainForm &form);
    ~TMainFormSettings();

    // The settings store the window opens at creation, and typed access to it through the
    // settings catalogue, open while it is.
    std::unique_ptr<TRegistryIniFile> FSettingsIni;
    std::unique_ptr<SettingsStore> FSettingsValues;

    // The control or field a catalogue value belongs to; empty while it does not exist.
    SettingAccess SettingTarget(const SettingsCatalogue::Entry &entry);
    // Reads one value into its target; `def` is the reader's default of a value whose
    // default depends on the run. A value without a target is not read.
    void RestoreSetting(const QString &name, const QVariant &def = {});
    // Reads every value of a group whose target exists, in table order.
    void RestoreSettings(SettingsCatalogue::ReadAt group);
    // The menu choices: the clipboard actions, then the Return-key choices.
    void ReadMenuChoices();
    void SaveSettings();
    void ReportChangedByBoth(const QStringList &names);
    void SavePartsListSettings();
    // Steps of the first activation that restore settings.
    void RestoreWindowPosition();
    void RestoreLastSearch();
    void RestoreActionSwitches();
    void RestoreZoom();
    void RestorePdfChoice();
    void RestoreColumnPositions();
    void CheckForNewVersionIfDue();
    // Shows a write failure of the close; the close goes on.
    void ReportSettingsNotSaved(const QString &message);
    // Closes the window as the user's close does, for a close that nobody watches (a
    // signal, the end of the session): its notes go to the log instead of message boxes.
    void CloseUnattended();
    void SaveAtOnce();
    void SaveSettingsIfSetUp();
    // Tells at the start that the stored settings could not be read.
    void ReportDamagedSettings();
    bool WriteSetting(const SettingsCatalogue::Entry &entry);

private:
    // A message of the close: a box, or the log when the close is unattended.
    void showCloseMessage(MessageDialogs::Kind kind, const QString &title, const QString &text);

    TMainForm &FMain;
    bool FCloseUnattended = false;
};
