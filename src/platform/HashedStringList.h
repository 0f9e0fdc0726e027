#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>

// A list of text lines with a case-insensitive hashed look-up, as the catalogue tables,
// customer files and program texts are held. The lines lie in one decoded block of text
// with their start offsets; the hash is built over the block on the first look-up and
// dropped by every change but an Add. When a value stands on several lines the look-up
// returns the last of them. Look-ups (and copies, which share the block) may run on several
// threads at once, the first one building the hash; changes need the list to themselves.
//
// A line handed out of a permanent list (LoadPermanent, or FromImage: the catalogue tables)
// refers to the block without a copy: such blocks stay until the program ends. Other lists
// hand out copies, since they may change or go while a line is still held. A list over an
// image reads its text, line starts and hash in place; its first change copies them.
class THashedStringList
{
public:
    THashedStringList() = default;
    explicit THashedStringList(const QStringList &lines);

    int Count() const;
    bool isEmpty() const { return Count() == 0; }
    // Line access; an index outside the list raises EStringListError.
    QString Strings(int index) const;
    QString operator[](int index) const { return Strings(index); }
    // The line without a copy; valid until the list changes or goes. An index outside the
    // list raises EStringListError.
    QStringView View(int index) const;
    void Put(int index, const QString &value);
    QStringList lines() const;
    // Whether both read one block: a copy and its original while neither has changed.
    bool SharesLinesWith(const THashedStringList &other) const { return m_block == other.m_block; }

    // Line of the value (case-insensitive), or -1.
    int IndexOf(QStringView value) const;
    int IndexOf(const QString &value) const { return IndexOf(QStringView(value)); }
    bool contains(QStringView value) const { return IndexOf(value) >= 0; }
    // Starts loading the memory that IndexOf(value) reads first: look-ups of many values in
    // a large list wait less when each value's is started a few look-ups ahead.
    void PrefetchIndexOf(QStringView value) const;
    bool contains(const QString &value) const { return IndexOf(value) >= 0; }

    int Add(const QString &value) { return Add(QStringView(value)); }
    // The value is copied into the list's own text: no text of its own is made for it.
    int Add(QStringView value);
    void Insert(int index, const QString &value);
    void Delete(int index);
    void Clear();

    // name=value lines: the name is the text before the first '='.
    int IndexOfName(QStringView name) const;
    QString Names(int index) const;
    QString ValueFromIndex(int index) const;
    QString Values(QStringView name) const;

    // The lines joined, each followed by CR LF.
    QString Text() const;
    // Splits at CR LF, CR or LF; a final line break makes no empty line.
    void SetText(QStringView text);

    // Decodes by byte-order mark (see TextCodec) and splits into lines.
    void LoadFromData(const QByteArray &bytes);
    // Raises EFileError when the file cannot be read.
    void LoadFromFile(const QString &path);
    // The same as LoadFromData into a list whose block is kept until the program ends, so
    // that its lines are handed out without copies. For tables loaded once.
    static THashedStringList LoadPermanent(const QByteArray &bytes);
    bool IsPermanent() const;
    // A list over a baked image (ToImage's bytes, 8-byte aligned), read in place: nothing is
    // copied, decoded or hashed, and the list is permanent. The image must stay until the
    // program ends. Raises EStringListError when the image is damaged (a wrong mark or
    // version, arrays beyond its end).
    static THashedStringList FromImage(const void *image, size_t size);
    // The list as an image for FromImage: its text, line starts and hash as the list holds
    // them (the hash built first).
    QByteArray ToImage() const;

    // The memory the list holds: its block, its line offsets and, when built, its hash.
    size_t AllocatedBytes() const;

    class TBlock;

private:
    explicit THashedStringList(std::shared_ptr<TBlock> block) : m_block(std::move(block)) {}
    void checkIndex(int index) const;
    // The block to change in place: the list's own, or a copy of it when it is shared or
    // permanent.
    TBlock &ownBlock();
    void replaceLines(int first, int removed, const QString *inserted);

    std::shared_ptr<TBlock> m_block;
};

// Splits a text into lines as THashedStringList::SetText does.
QStringList SplitTextLines(QStringView text);
