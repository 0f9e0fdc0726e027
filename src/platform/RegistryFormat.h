#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

enum class RegDataType { Unknown, String, Integer, Binary };

// The text form of one key file: an optional comment, the values of the key itself, then
// "[subkey]" sections, one "name=type:value" line per value (type "sz", "dword" or
// "binary"). Lines that a person writes by hand are read too: blanks around "=" do not
// count, a value without a type is a text ("Browser=2"), and ";" or "#" start a comment.
namespace RegistryFormat {

struct Value
{
    QString name;
    RegDataType type = RegDataType::Unknown;
    QString text;
    int integer = 0;
    QByteArray bytes;
};

struct Section
{
    QString name;
    QList<Value> values;
};

struct Parsed
{
    QList<Section> sections; // the key itself first (empty name), then its subkeys
    QString error;           // why the text is not a key file; empty when it is
};

// Reads a key file. Anything that is not a value, a section, a comment or a blank line,
// text that is not UTF-8 and NUL characters make it unreadable (`error` says where).
Parsed Parse(const QByteArray &bytes);

// Writes sections so that Parse gives them back unchanged, whatever their names and texts
// hold. The first section must be the key itself (empty name).
QByteArray Serialise(const QList<Section> &sections);

} // namespace RegistryFormat
