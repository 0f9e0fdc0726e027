#pragma once

#include <QString>
#include <array>

// "AdditionalSettings.txt" of the program folder: the quick-start buttons and the folder
// of the customer and dealer files (section [Settings]).
struct TQuickStartButton
{
    QString Command;     // the command template ("QuickStart" + n)
    QString Description; // its hint; the command when the file gives none
    bool CloseOnStart = true;
    QString PicturePath; // "QuickStart" + n + ".bmp" of the program folder
    bool Shown = false;  // a description and a picture
};

struct TAdditionalSettings
{
    static constexpr int kButtons = 20;
    std::array<TQuickStartButton, kButtons + 1> QuickStart; // 1..20
    // The folder of the customer files, with a trailing "/": FolderLocation when that
    // folder exists, else the program folder.
    QString CustomerFolder;
    // " " + Description, or " " + DescriptionLocalUsage when FolderLocation is missing;
    // empty without a FolderLocation.
    QString FolderDescription;
    // Why the file was not read (it exists but cannot be read, or is beyond the reading
    // limit); empty when it was read or is missing.
    QString Problem;

    // Reads the file of the program folder (given with a trailing "/"); a missing file
    // gives no buttons and the program folder.
    static TAdditionalSettings Read(const QString &programFolder);
};
