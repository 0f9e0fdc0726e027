/*
 * Keeps each list's rows, name and widths in arrays indexed by list number, and moves a list
 * between its model and an encoded byte stream. WriteStream and ReadStream are the core: SaveFile
 * and SaveAtClose take bytes from the first, LoadFile and RestoreAtStart feed bytes to the second,
 * so files and settings share one format. The settings store and the information lookup have to be
 * attached before a list is read, or the values they supply are not filled in. Failures come back
 * as text, and an empty string means success.
 */
#include "partslist/PartsLists.h"

#include "core/KV_Str.h"
#include "core/SettingsStore.h"
#include "partslist/PartsListColumns.h"
#include "partslist/PartsListModel.h"
#include "platform/BoundedRead.h"
#include "platform/SafeSave.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// The number comes first, so list 3 gives "3ColW20". WriteStream and ReadStream both build the key
// here and so meet at the same value.
QString columnWidthName(int list)
{
    return QString::number(list) + QStringLiteral("ColW20");
}

QString streamName(int list)
{
    return QStringLiteral("PartsListStream%1").arg(list);
}

// Used by ReadStream when no store is attached, and handed to ReadInteger as its fallback. The
// constructor's starting width comes from the column layout instead.
constexpr int kDefaultRowNoWidth = 25;

// Lists count from 1, so slot 0 of the arrays belongs to no list.
bool valid(int n)
{
    return n >= 1 && n <= TPartsLists::kCount;
}

} // namespace

TPartsLists::TPartsLists(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("PartsLists"));
    for (int n = 1; n <= kCount; ++n) {
        auto *model = new TPartsListModel(n, this);
        model->setObjectName(QStringLiteral("ListModel%1").arg(n));
        m_models[static_cast<size_t>(n)] = model;
        for (int c = 0; c < ListStream::kStoredWidths; ++c)
            m_widths[static_cast<size_t>(n)][static_cast<size_t>(c)] =
                PartsListColumns::ColumnLayout(c, n).width;
        m_rowNoWidths[static_cast<size_t>(n)] =
            PartsListColumns::ColumnLayout(PartsListColumn::RowNo, n).width;
    }
}

TPartsLists::~TPartsLists() = default;

// --- the lists -------------------------------------------------------------------------------

TPartsListModel *TPartsLists::Model(int n) const
{
    return valid(n) ? m_models[static_cast<size_t>(n)] : nullptr;
}

void TPartsLists::SetCurrent(int n)
{
    // m_current is set before the signal, so a slot that asks Current() gets the new number.
    // Choosing the current list again emits nothing, which stops a window that reports the change
    // back from looping.
    if (!valid(n) || n == m_current)
        return;
    m_current = n;
    emit CurrentChanged(n);
}

QString TPartsLists::Name(int n) const
{
    return valid(n) ? m_names[static_cast<size_t>(n)] : QString();
}

void TPartsLists::SetName(int n, const QString &name)
{
    if (!valid(n) || m_names[static_cast<size_t>(n)] == name)
        return;
    m_names[static_cast<size_t>(n)] = name;
    emit NameChanged(n);
}

// A reference needs something to refer to even for a bad number, so that case gets slot 0, which
// no method here writes to.
const ListStream::Widths &TPartsLists::ColumnWidths(int n) const
{
    return m_widths[static_cast<size_t>(valid(n) ? n : 0)];
}

int TPartsLists::RowNoWidth(int n) const
{
    return m_rowNoWidths[static_cast<size_t>(valid(n) ? n : 0)];
}

void TPartsLists::SetColumnWidth(int n, int column, int width)
{
    if (!valid(n))
        return;
    if (column >= 0 && column < ListStream::kStoredWidths)
        m_widths[static_cast<size_t>(n)][static_cast<size_t>(column)] = width;
    else if (column == PartsListColumn::RowNo)
        m_rowNoWidths[static_cast<size_t>(n)] = width;
}

// --- streams and files -----------------------------------------------------------------------

QByteArray TPartsLists::WriteStream(int n)
{
    const TPartsListModel *model = Model(n);
    if (!model)
        return {};
    const QByteArray bytes = ListStream::Encode(model->Rows(), ColumnWidths(n));
    // The stream has no place for the row-number width, so it is stored as a side effect, even
    // when the bytes are meant for a file. A file loaded later takes the width last stored for its
    // list number.
    if (m_settings)
        m_settings->WriteInteger(columnWidthName(n), RowNoWidth(n));
    return bytes;
}

QString TPartsLists::ReadStream(int n, QByteArrayView bytes)
{
    TPartsListModel *model = Model(n);
    if (!model)
        return {};
    // Decoding goes into a local, so an exception leaves the rows and widths of the list
    // untouched.
    ListStream::Content content;
    try {
        content = ListStream::Decode(bytes);
    } catch (const EListStreamError &e) {
        return e.Message();
    }
    // What the stream does not keep comes from the customer files loaded now.
    if (m_addInfo) {
        for (TPartsListRow &row : content.Rows) {
            const QString partNo = row.SubItems[SubItem::PartNo];
            for (int k = 1; k <= 9; ++k)
                row.SubItems[static_cast<size_t>(SubItem::AddInfo(k))] = m_addInfo(partNo, k);
        }
    }
    model->ReplaceRows(std::move(content.Rows));
    // A stream without widths keeps the present ones and emits nothing. Otherwise the signal comes
    // last, when the rows and both kinds of width are already in place for its slots.
    if (content.ColumnWidths) {
        m_widths[static_cast<size_t>(n)] = *content.ColumnWidths;
        const int rowNo = m_settings
                              ? m_settings->ReadInteger(columnWidthName(n), kDefaultRowNoWidth)
                              : kDefaultRowNoWidth;
        // The stored number is forced into 0..kMaxColumnWidth, so a stored -5 becomes 0.
        m_rowNoWidths[static_cast<size_t>(n)] = std::clamp(rowNo, 0, ListStream::kMaxColumnWidth);
        emit ColumnWidthsChanged(n);
    }
    return {};
}

QString TPartsLists::LoadFile(int n, const QString &path)
{
    // The size is checked on what is read: a pipe or a device has none of its own.
    const BoundedRead::Result read = BoundedRead::File(path);
    if (!read.ok())
        return read.message;
    const QString error = ReadStream(n, read.bytes);
    if (!error.isEmpty())
        return error;
    // The name changes last, after the rows are in, so a failed load keeps the old one.
    SetName(n, KV_Str::ExtractFileNameWithoutExt(path));
    return {};
}

QString TPartsLists::SaveFile(int n, const QString &path)
{
    const QString error = SafeSave::Write(path, WriteStream(n));
    // absolutePath leaves the separator off an ordinary folder, and ExportPath promises one:
    // "/data/lists/a.PRX" gives "/data/lists/".
    m_exportPath = QFileInfo(path).absolutePath() + u'/';
    return error;
}

// --- between runs ----------------------------------------------------------------------------

void TPartsLists::RestoreAtStart()
{
    if (!m_settings)
        return;
    for (int n = 1; n <= kCount; ++n) {
        const QByteArray bytes = m_settings->ReadStream(streamName(n));
        if (bytes.isEmpty())
            continue;
        // A list that fails is logged and the loop goes on, so one bad value does not cost the
        // other lists.
        const QString error = ReadStream(n, bytes);
        if (!error.isEmpty())
            qWarning("Parts list %d was not restored from the settings: %s", n,
                     qUtf8Printable(error));
    }
}

void TPartsLists::SaveAtClose(const std::function<void(int list, int rows)> &aboutLargeList)
{
    if (!m_settings || !m_settings->Restored(SettingsCatalogue::ReadAt::PartsListWindow))
        return;
    for (int n = 1; n <= kCount; ++n) {
        const int rows = Model(n)->Count();
        // A list of exactly 2500 rows is not reported, one of 2501 is. The callback returns
        // nothing and so cannot stop the write.
        if (rows > kLargeList && aboutLargeList)
            aboutLargeList(n, rows);
        const QByteArray bytes = WriteStream(n);
        m_settings->WriteStream(streamName(n), bytes);
    }
}

void TPartsLists::SaveLongIdCodes(QStringList &lines) const
{
    lines.clear();
    for (int n = 1; n <= kCount; ++n) {
        const std::vector<TPartsListRow> &rows = Model(n)->Rows();
        for (size_t i = 0; i < rows.size(); ++i) {
            const QString &id1 = rows[i].SubItems[SubItem::ID1];
            const QString &id2 = rows[i].SubItems[SubItem::ID2];
            // One long code is enough to save both, since RestoreLongIdCodes sets both. The
            // two-argument arg() fills %3 and %4 in one pass, so a "%4" inside the first code is
            // left alone.
            if (id1.size() > kLongIdCode || id2.size() > kLongIdCode)
                lines.append(QStringLiteral("%1\t%2\t%3\t%4").arg(n).arg(i).arg(id1, id2));
        }
    }
}

// Rows are found again by their zero-based index, so this has to run before rows are moved, added
// or removed.
void TPartsLists::RestoreLongIdCodes(const QStringList &lines)
{
    for (const QString &line : lines) {
        const QStringList fields = line.split(u'\t');
        if (fields.size() < 4)
            continue;
        // Text that is no number converts to 0, and Model(0) is null, so the check below rejects
        // it. Row 0 is a real row, which is why the row number needs the separate ok flag.
        TPartsListModel *model = Model(fields[0].toInt());
        bool ok = false;
        const int row = fields[1].toInt(&ok);
        if (!model || !ok || row < 0 || row >= model->Count())
            continue;
        model->SetText(row, PartsListColumn::ID1, fields[2]);
        model->SetText(row, PartsListColumn::ID2, fields[3]);
    }
}
