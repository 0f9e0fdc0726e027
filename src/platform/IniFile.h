#pragma once

#include "platform/TextCodec.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A place in a text: where a line starts and how many characters it has.
struct TTextSpan
{
    qsizetype Start = 0;
    qsizetype Length = 0;
};

// A text ini file as the customer files, AdditionalSettings.txt and the deployment
// values use it: sections and keys compared without case, values kept raw (no quoting,
// escaping or list splitting). Reading a missing key gives the default.
class TMemIniFile
{
public:
    TMemIniFile() = default;
    // Reads the file (encoding by byte-order mark); a missing file gives an empty ini, and so
    // does one that cannot be read or is larger than the reading limit of outside input
    // (BoundedRead), which LoadError then names. linesOnlySection: see SetText.
    explicit TMemIniFile(const QString &path, const QString &linesOnlySection = QString());
    // Why the file given to the constructor was not read; empty when it was, or was missing.
    const QString &LoadError() const { return m_loadError; }

    // With linesOnlySection, that section (a long list, read only as ReadSectionValues)
    // keeps its lines alone: its keys are not looked up.
    void SetText(const QString &text, const QString &linesOnlySection = QString());
    // As SetText, but the lines of listSection are not kept at all (ReadSectionValues gives
    // none): their places in text, trimmed, come back in the order of the file, so that a list
    // of tens of thousands of lines is read without a copy of each.
    QList<TTextSpan> SetTextApart(QStringView text, const QString &listSection);
    // The file's bytes: the byte-order mark picks the encoding, none means the 8-bit code
    // page. The encoding is kept for UpdateFile.
    void LoadFromData(const QByteArray &bytes, const QString &linesOnlySection = QString());
    QString FileName() const { return m_path; }
    TextCodec::Encoding Encoding() const { return m_encoding; }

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
    // Writes the file atomically in the encoding it was read with (a new file: UTF-8 with
    // byte-order mark; see TextCodec::encodeKeeping); raises EFileError.
    void UpdateFile() const;

private:
    struct Section
    {
        QString name;
        QList<QPair<QString, QString>> entries;
        QStringList rawLines; // lines as read, for ReadSectionValues
        // Entry of each key, case-folded: files of tens of thousands of keys read in one pass.
        QHash<QString, qsizetype> index;

        qsizetype indexOf(const QString &key) const { return index.value(key.toCaseFolded(), -1); }
        void add(const QString &key, const QString &value);
        void reindex();
    };
    void read(QStringView text, const QString &linesOnlySection, QList<TTextSpan> *apart);
    const Section *find(const QString &section) const;
    Section *find(const QString &section);

    QString m_path;
    QString m_loadError;
    TextCodec::Encoding m_encoding = TextCodec::Encoding::Utf8;
    QList<Section> m_sections;
};

// Delphi-style whole-number parsing: optional blanks, sign, decimal digits or "$"/"0x"
// hexadecimal. Returns false for anything else or an overflow of 32 bits.
bool TryStrToInt(QStringView text, int &value);
int StrToIntDef(QStringView text, int def);
