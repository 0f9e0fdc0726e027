#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A text ini file as the customer files, AdditionalSettings.txt and the deployment
// values use it: sections and keys compared without case, values kept raw (no quoting,
// escaping or list splitting). Reading a missing key gives the default.
class TMemIniFile
{
public:
    TMemIniFile() = default;
    // Reads the file (encoding by byte-order mark); a missing file gives an empty ini.
    explicit TMemIniFile(const QString &path);

    void SetText(const QString &text);
    QString FileName() const { return m_path; }

    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    int ReadInteger(const QString &section, const QString &key, int def) const;
    bool ReadBool(const QString &section, const QString &key, bool def) const;
    QStringList ReadSection(const QString &section) const;       // key names in file order
    QStringList ReadSectionValues(const QString &section) const; // raw "key=value" lines
    QStringList ReadSections() const;

    // Refuses (EFileError) what would not read back as written: a line break in the section,
    // key or value, a key with "=" or a leading ";" or "[".
    void WriteString(const QString &section, const QString &key, const QString &value);
    void EraseSection(const QString &section);
    void DeleteKey(const QString &section, const QString &key);
    QString Text() const;
    // Writes the file atomically (UTF-8 with byte-order mark); raises EFileError.
    void UpdateFile() const;

private:
    struct Section
    {
        QString name;
        QList<QPair<QString, QString>> entries;
        QStringList rawLines; // lines as read, for ReadSectionValues
    };
    const Section *find(const QString &section) const;
    Section *find(const QString &section);

    QString m_path;
    QList<Section> m_sections;
};

// Delphi-style whole-number parsing: optional blanks, sign, decimal digits or "$"/"0x"
// hexadecimal. Returns false for anything else or an overflow of 32 bits.
bool TryStrToInt(QStringView text, int &value);
int StrToIntDef(QStringView text, int def);
