#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <atomic>
#include <mutex>

// A list of text lines with a case-insensitive hashed look-up, as the catalogue tables,
// customer files and program texts are held. The hash is built on the first look-up and
// dropped by every change; when a value stands on several lines the look-up returns the
// last of them. Look-ups (and copies) may run on several threads at once, the first one
// building the hash; changes need the list to themselves.
class THashedStringList
{
public:
    THashedStringList() = default;
    explicit THashedStringList(QStringList lines) : m_lines(std::move(lines)) {}

    int Count() const { return static_cast<int>(m_lines.size()); }
    bool isEmpty() const { return m_lines.isEmpty(); }
    // Line access; an index outside the list raises EStringListError.
    const QString &Strings(int index) const;
    const QString &operator[](int index) const { return Strings(index); }
    void Put(int index, const QString &value);
    const QStringList &lines() const { return m_lines; }

    // Line of the value (case-insensitive), or -1.
    int IndexOf(QStringView value) const;
    bool contains(QStringView value) const { return IndexOf(value) >= 0; }
    // The same without copying a value that is already a string (lists of tens of
    // thousands of rows look up several values each).
    int IndexOf(const QString &value) const;
    bool contains(const QString &value) const { return IndexOf(value) >= 0; }

    int Add(const QString &value);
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

private:
    // The hash of the upper-cased lines, built once by whichever look-up comes first.
    class LazyHash
    {
    public:
        LazyHash() = default;
        LazyHash(const LazyHash &other);
        LazyHash &operator=(const LazyHash &other);
        // A moved-from list is empty, and so is its hash.
        LazyHash(LazyHash &&other) noexcept;
        LazyHash &operator=(LazyHash &&other) noexcept;

        const QHash<QString, int> &get(const QStringList &lines) const;
        // The hash when it is built, for changes that keep it up to date.
        QHash<QString, int> *ifBuilt() { return m_built.load() ? &m_hash : nullptr; }
        void reset();

    private:
        mutable QHash<QString, int> m_hash;
        mutable std::atomic<bool> m_built{false};
        mutable std::mutex m_mutex;
    };

    void invalidate() { m_hash.reset(); }

    QStringList m_lines;
    LazyHash m_hash;
};

// Splits a text into lines as THashedStringList::SetText does.
QStringList SplitTextLines(QStringView text);
