/*
 * Reads the customer's ini-style files and applies them to the result list and the product tree. A
 * missing file counts as absent, and one that cannot be read does too but adds its message to the
 * problems list. Additional products are read first and turned into rows in a second call. Tree
 * nodes are built as parallel lists in which one index ties together a node's line, caption, part
 * numbers and id; AssignCustomerTreeNodes then looks up rows by part number, so the rows must
 * already be in the store.
 */
#include "productinfo/ProductFilterFiles.h"

#include "core/KV_Str.h"
#include "platform/Exceptions.h"
#include "platform/IniFile.h"
#include "platform/Windows1252.h"
#include "productinfo/CustomerFiles.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace {

const QString kSettings = QStringLiteral("Settings");

QString pathIn(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}

// The number of dot-separated parts of a tree-node key; 0 for an empty key.
int depthOf(const QString &key)
{
    return key.isEmpty() ? 0 : static_cast<int>(key.count(u'.')) + 1;
}

// A file that cannot be read is left out as if it were missing; the problems list says why.
std::optional<TMemIniFile> readOrSkip(const QString &path, QStringList &problems)
{
    // Only EFileError becomes a problem entry; other exceptions go on to the caller.
    try {
        return CustomerFiles::ReadIni(path);
    } catch (const EFileError &e) {
        problems.append(e.Message());
        return std::nullopt;
    }
}

} // namespace

TProductFilters ReadProductFilters(const QString &folder, const QStringList &listing,
                                   QStringList &problems)
{
    TProductFilters filters;
    for (int k = 1; k <= 9; ++k) {
        TProductFilter &f = filters[static_cast<size_t>(k)];
        const QString prefix = QStringLiteral("ProductFilter") + QString::number(k);
        // There is no break, so later matches replace earlier ones. Only the beginning of the name
        // is compared: "ProductFilter12.txt" counts for filter 1.
        for (const QString &name : listing) {
            if (!name.startsWith(prefix, Qt::CaseSensitive))
                continue;
            // Set before the file is tested, so that the name is known even when the file is
            // missing or cannot be read.
            f.FileName = name;
            const QString path = pathIn(folder, name);
            if (!QFileInfo(path).isFile())
                continue;
            const std::optional<TMemIniFile> ini = readOrSkip(path, problems);
            if (!ini)
                continue;
            // Filled from its defaults and moved over as a whole, so no setting of an earlier
            // matching file mixes with this one.
            TProductFilter read;
            read.FileName = name;
            read.Visible = true;
            read.DescriptionShort = ini->ReadString(
                kSettings, QStringLiteral("FilterDescriptionShort"), QStringLiteral("ERROR"));
            read.ShowInTree = ini->ReadBool(kSettings, QStringLiteral("ShowInTree"), true);
            read.AllowEdit = ini->ReadBool(kSettings, QStringLiteral("AllowEdit"), false);
            // Each text is the default of the next, which fixes the order of these reads: a file
            // with only the short description "Offers" gets "Offers" as long description and hint
            // too.
            read.DescriptionLong = ini->ReadString(
                kSettings, QStringLiteral("FilterDescriptionLong"), read.DescriptionShort);
            read.Hint =
                ini->ReadString(kSettings, QStringLiteral("FilterHint"), read.DescriptionLong);
            read.Color = CustomerFiles::ReadColor(*ini, kSettings, QStringLiteral("Color"),
                                                  0x0080FFFF, name, problems);
            read.ColorBack = CustomerFiles::ReadColor(*ini, kSettings, QStringLiteral("ColorBack"),
                                                      0x00000000, name, problems);
            read.ShowDescriptionOnImage =
                ini->ReadBool(kSettings, QStringLiteral("FilterShowDescriptionOnImage"), false);
            read.Link = ini->ReadString(kSettings, QStringLiteral("FilterLink"), QString());
            read.PartNumbers =
                THashedStringList(ini->ReadSectionValues(QStringLiteral("PartNumbers")));
            f = std::move(read);
        }
    }
    return filters;
}

TAdditionalProducts ReadAdditionalProducts(const QString &folder, const QStringList &listing,
                                           QStringList &problems)
{
    TAdditionalProducts p;
    if (listing.isEmpty())
        return p;
    const QString path = pathIn(folder, listing.first());
    if (!QFileInfo(path).isFile())
        return p;
    const std::optional<TMemIniFile> read = readOrSkip(path, problems);
    if (!read)
        return p;
    const TMemIniFile &ini = *read;
    p.Loaded = true;
    p.FileName = listing.first();
    for (int n = 1; n <= 10; ++n) {
        // The first group's keys carry no number: "Description", then "Description2" up to
        // "Description10". Index 0 of the arrays stays unused.
        const QString suffix = n == 1 ? QString() : QString::number(n);
        const auto i = static_cast<size_t>(n);
        p.Description[i] =
            ini.ReadString(kSettings, QStringLiteral("Description") + suffix,
                           n == 1 ? QStringLiteral("!!Description Missing") : QString());
        p.ColorBack[i] = CustomerFiles::ReadColor(
            ini, kSettings, QStringLiteral("ColorBack") + suffix, 0x00A8A800, p.FileName, problems);
        p.ColorFont[i] = CustomerFiles::ReadColor(
            ini, kSettings, QStringLiteral("ColorFont") + suffix, 0x00FFFF44, p.FileName, problems);
    }
    p.Markers = TScrambleMarkers::Read(ini);
    p.ShowInTree = ini.ReadBool(kSettings, QStringLiteral("ShowInTree"), true);
    // Compared as text, so only "1" switches it on; "true" does not.
    p.SortOnTop = ini.ReadString(kSettings, QStringLiteral("SortOnTop"), QStringLiteral("0")) ==
                  QStringLiteral("1");
    p.Lines = ini.ReadSectionValues(QStringLiteral("Additional_Products"));
    return p;
}

int AddAdditionalProductRows(const TAdditionalProducts &products, TProductRowStore &rows,
                             int sortBase, const QString &range, const TScrambleKeys &keys,
                             const std::array<bool, 10> &groupShown,
                             const std::function<void(TProductData &)> &fill)
{
    using KV_Str::GetField;
    for (qsizetype m = 0; m < products.Lines.size(); ++m) {
        // Unscrambling has to come before the split, as the fields are read from the plain line.
        const QString line = DecryptProductLine(products.Lines[m], products.Markers, keys);
        const int group = StrToIntDef(GetField(line, u';', 5), 1);
        // The range test guards the index into groupShown, so it must stay ahead of it.
        if (group < 1 || group > 9 || !groupShown[static_cast<size_t>(group)])
            continue;
        TProductData d;
        d.PartNo = GetField(line, u';', 1);
        d.TypeCode = GetField(line, u';', 2);
        d.Description = GetField(line, u';', 3);
        d.PictureName = GetField(line, u';', 4);
        d.SetDocLink(Windows1252::encode(d.PictureName));
        // Groups count from 1 and node ids from the base: group 3 gets the base plus 2.
        d.TreeNodeIds[1] = static_cast<std::int16_t>(kAdditionalProductsNodeBase + group - 1);
        d.SetDataSheetLink(GetField(line, u';', 6));
        d.SymbolName = GetField(line, u';', 7);
        d.Bnn = GetField(line, u';', 8);
        d.AccLinkIds = d.Bnn;
        d.ButtonCode = GetField(line, u';', 9);
        if (d.ButtonCode.isEmpty())
            d.ButtonCode = QStringLiteral("A");
        d.RangeCode = range;
        d.PackingUnit = QStringLiteral("1");
        // Lines that were skipped still count, which keeps the file's order but leaves gaps: with
        // base 1000 and the second of three lines hidden, the rows get 1000 and 1002.
        d.SortKey = sortBase + static_cast<int>(m);
        if (fill)
            fill(d);
        // Tested after fill, which may change the links, and before the row is moved away.
        const bool expandable = !d.AccLinkIds.isEmpty();
        rows.AddRoot(std::move(d))->HasPlaceholder = expandable;
    }
    return static_cast<int>(products.Lines.size());
}

void BuildCustomerTreeNodes(const QStringList &treeNodes, TCustomerTreeNodes &nodes)
{
    if (treeNodes.isEmpty())
        throw EStringListError(QStringLiteral("List index out of bounds (0)"));
    // The root takes index 0, so line k of the section is entry k of all three lists and has the
    // id 8000 + k.
    nodes.Lines = {QStringLiteral("8000;0;X")};
    nodes.Captions = {treeNodes.first()};
    nodes.PartNumbers = {QStringList()};

    // Per depth 2..6: the key prefix of the parent seen last and the line just before its
    // first child.
    struct Level
    {
        QString prefix;
        int parentLine = 0;
    };
    std::array<Level, 7> levels{};
    int parent = kCustomerTreeRootId;
    const int last = static_cast<int>(treeNodes.size()) - 1;
    for (int k = 1; k <= last; ++k) {
        const QString &line = treeNodes[k];
        const QString key = KV_Str::GetField(line, u'=', 1);
        const QString caption = KV_Str::GetField(line, u'=', 2);
        const int depth = depthOf(key);
        try {
            if (depth == 1) {
                parent = kCustomerTreeRootId;
            } else if (depth >= 2 && depth <= 6) {
                const QStringList parts = key.split(u'.');
                int number = 0;
                // The number itself is not used; the conversion only checks the last part of the
                // parent's key. It runs before the level is changed, so a bad line such as "a.1"
                // does not disturb the lines after it.
                if (!TryStrToInt(parts[depth - 2], number))
                    throw EConvertError(
                        QStringLiteral("'%1' is not a valid integer value").arg(parts[depth - 2]));
                // The whole prefix tells the parent: "2.1.1" does not go under "1.1".
                const QString prefix = parts.mid(0, depth - 1).join(u'.');
                Level &level = levels[static_cast<size_t>(depth - 1)];
                if (prefix != level.prefix) {
                    level.prefix = prefix;
                    // The parent is not searched by its key: the line directly above the first
                    // child is taken, so a branch must be written parent first with its children
                    // right below.
                    level.parentLine = k - 1;
                }
                parent = kCustomerTreeRootId + level.parentLine;
            }
            // A node has children when the next line is deeper: "1" followed by "1.1" gets "X".
            // The test against last also keeps k + 1 within the list.
            const bool hasChildren =
                k < last && depth < depthOf(KV_Str::GetField(treeNodes[k + 1], u'=', 1));
            nodes.Lines.append(QStringLiteral("%1;%2;%3")
                                   .arg(kCustomerTreeRootId + k)
                                   .arg(parent)
                                   .arg(hasChildren ? QStringLiteral("X") : QString()));
            nodes.Captions.append(caption);
            nodes.PartNumbers.append(QStringList());
        } catch (const Exception &) {
            // The placeholder keeps the lists aligned for the lines that follow;
            // ReadCustomerTreeNodes compares with this exact text to leave such entries without
            // part numbers.
            nodes.Lines.append(QStringLiteral("0;0;"));
            nodes.Captions.append(QStringLiteral("ERROR"));
            nodes.PartNumbers.append(QStringList());
        }
    }
}

TCustomerTreeNodes ReadCustomerTreeNodes(const QString &folder, QStringList &problems)
{
    TCustomerTreeNodes nodes;
    const QString path = CustomerFiles::FindFile(folder, QStringLiteral("AdditionalTreeNodes.txt"));
    if (path.isEmpty())
        return nodes;
    const std::optional<TMemIniFile> read = readOrSkip(path, problems);
    if (!read)
        return nodes;
    const TMemIniFile &ini = *read;
    nodes.Color = CustomerFiles::ReadColor(ini, kSettings, QStringLiteral("Color"), 0x00FF901E,
                                           QFileInfo(path).fileName(), problems);
    const QStringList lines = ini.ReadSectionValues(QStringLiteral("TreeNodes"));
    try {
        BuildCustomerTreeNodes(lines, nodes);
    } catch (const Exception &) {
        // A fresh value, because the colour has already been set in nodes; Loaded stays false in
        // it.
        return TCustomerTreeNodes{};
    }
    nodes.Loaded = true;
    // Starts behind the root, which lists no part numbers. The key names the node's own section:
    // the line "1.2=Tools" takes its part numbers from the section "1.2".
    for (int k = 1; k < nodes.Lines.size(); ++k) {
        if (nodes.Lines[k] != QStringLiteral("0;0;"))
            nodes.PartNumbers[k] = ini.ReadSectionValues(KV_Str::GetField(lines[k], u'=', 1));
    }
    return nodes;
}

void AssignCustomerTreeNodes(const TCustomerTreeNodes &nodes, TProductRowStore &rows)
{
    for (int k = 1; k < nodes.PartNumbers.size(); ++k) {
        // The same id that BuildCustomerTreeNodes wrote into the node's line, 8003 for entry 3.
        const auto id = static_cast<std::int16_t>(kCustomerTreeRootId + k);
        for (const QString &partNo : nodes.PartNumbers[k]) {
            TProductNode *row = rows.FindByPartNo(partNo);
            if (!row)
                continue;
            auto &ids = row->Data.TreeNodeIds;
            // Zero marks a free slot. Slot 10 is the fallback and is written without a test: with
            // slots 6 to 10 empty at first, a part number's fifth node lands there and a sixth
            // replaces it.
            size_t slot = 10;
            for (size_t s = 6; s <= 9; ++s) {
                if (ids[s] == 0) {
                    slot = s;
                    break;
                }
            }
            ids[slot] = id;
        }
    }
}
