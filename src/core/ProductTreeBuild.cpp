/*
 * Turns semicolon-separated table lines into linked tree nodes with their captions.
 * BuildCatalogueTreeNodes works from the input alone, so its result can be made beforehand and
 * handed to BuildProductTree, which puts it into the model and then appends customer nodes and
 * top-level nodes, in that order. A parent is looked up only among nodes already added, so a line
 * that names a later or unknown parent lands at the top level. ShownCatalogueCaptions works out
 * parents and captions again from line numbers without building nodes, so a change to either rule
 * must be made in both places.
 */
#include "core/ProductTreeBuild.h"

#include "core/KV_Str.h"
#include "core/SearchText.h"

#include <QHash>
#include <QSet>

namespace {

// Returns -1 for any other character, which lets IsInRegionMask tell it from a real digit 0.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

struct TParsedLine
{
    bool Valid = false;
    std::int32_t Id = 0;
    std::int32_t ParentId = 0;
    QString Flags;
};

TParsedLine parseLine(const QString &line)
{
    TParsedLine parsed;
    const QString id = KV_Str::GetField(line, u';', 1);
    const QString parent = KV_Str::GetField(line, u';', 2);
    if (!SearchText::IsWholeNumber(id) || !SearchText::IsWholeNumber(parent))
        return parsed;
    parsed.Valid = true;
    parsed.Id = id.toInt();
    parsed.ParentId = parent.toInt();
    parsed.Flags = KV_Str::GetField(line, u';', 3);
    return parsed;
}

// A null table or an index outside it gives an empty string, so callers can pass optional or short
// tables unchecked.
QString lineOf(const THashedStringList *table, int i)
{
    return table && i >= 0 && i < table->Count() ? table->Strings(i) : QString();
}

} // namespace

bool IsInRegionMask(const QString &mask, int regionIndex)
{
    if (regionIndex < 0)
        return false;
    const int digitAt = regionIndex / 4;
    if (digitAt >= mask.size())
        return false;
    // The walk starts at the first character because a non-digit keeps the value of the digit
    // before it, which reading one position directly would miss.
    int value = 0;
    for (int i = 0; i <= digitAt; ++i) {
        const int d = hexDigit(mask[i]);
        if (d >= 0)
            value = d;
    }
    // Example: mask "A3" and region 6 use the second digit, 3 (binary 0011), shifted by 3 - 2 = 1,
    // which leaves 1: marked. Region 1 uses A (1010), shifted by 2, whose lowest bit is 0: not
    // marked.
    return (value >> (3 - regionIndex % 4)) & 1;
}

QString TreeNodeName(const THashedStringList &names, int lineIndex, int languageNumber)
{
    return lineOf(&names, lineIndex * 26 + languageNumber - 1);
}

QString TreeRootCaption(const QString &versionText, const QString &name)
{
    return versionText + u' ' + name;
}

namespace {
void skipLine(QStringList &skipped, const char *table, int line, const QString &text)
{
    // The line number is reported counting from one. The text is filled in last, so a percent sign
    // in it is not taken for a placeholder.
    skipped.append(
        QStringLiteral("%1 %2: %3").arg(QString::fromLatin1(table)).arg(line + 1).arg(text));
}
} // namespace

TCatalogueTreeNodes BuildCatalogueTreeNodes(const TProductTreeInput &input)
{
    TCatalogueTreeNodes made;
    TProductTreeNodes &nodes = made.Nodes;
    const int lines = input.TreeNodes ? input.TreeNodes->Count() : 0;
    for (int i = 0; i < lines; ++i) {
        const QString &line = input.TreeNodes->Strings(i);
        const TParsedLine parsed = parseLine(line);
        if (!parsed.Valid) {
            skipLine(made.SkippedLines, "TREENODES_", i, line);
            continue;
        }
        TTreeNodeData d;
        d.NodeId = parsed.Id;
        d.ShopNodeId = lineOf(input.ShopNodeIds, i);
        // The other tables are addressed by the line number i, not by the count of nodes made, so
        // skipped lines do not shift them.
        d.LineIndex = i;
        d.IsHeading = parsed.Flags == u"X";
        const QString name =
            input.NodeNames ? TreeNodeName(*input.NodeNames, i, input.LanguageNumber) : QString();
        if (i == 0) {
            d.Caption = TreeRootCaption(input.VersionText, name);
        } else {
            d.Caption = name;
            // The flags field is either "X" for a heading or a region mask. The first line takes
            // the other branch and is never starred.
            d.Starred = !parsed.Flags.isEmpty() && !d.IsHeading &&
                        IsInRegionMask(parsed.Flags, input.RegionIndex);
        }
        nodes.Add(parsed.ParentId == 0 ? nullptr : nodes.FindFirst(parsed.ParentId), std::move(d));
    }
    return made;
}

TProductTreeBuildResult BuildProductTree(TProductTreeModel &model, const TProductTreeInput &input,
                                         TCatalogueTreeNodes *catalogue)
{
    TProductTreeBuildResult result;
    // With the bracket open, the calls below do not each reset the model on their own.
    model.BeginRebuild();
    model.Clear();

    // A catalogue passed in is moved from, so the caller's object no longer holds the nodes
    // afterwards.
    TCatalogueTreeNodes made = catalogue ? std::move(*catalogue) : BuildCatalogueTreeNodes(input);
    result.SkippedLines = std::move(made.SkippedLines);
    model.AdoptNodes(std::move(made.Nodes));

    const auto parentOf = [&model](std::int32_t parentId) {
        return parentId == 0 ? nullptr : model.FindFirst(parentId);
    };
    for (int j = 0; j < input.CustomerNodes.size(); ++j) {
        const TTreeNodeLine &node = input.CustomerNodes[j];
        const TParsedLine parsed = parseLine(node.Line);
        if (!parsed.Valid || !TreeNodeIds::IsCustomer(parsed.Id)) {
            skipLine(result.SkippedLines, "AdditionalTreeNodes", j, node.Line);
            continue;
        }
        TTreeNodeData d;
        d.NodeId = parsed.Id;
        d.IsHeading = parsed.Flags == u"X";
        d.Caption = node.Caption;
        model.AddNode(parentOf(parsed.ParentId), std::move(d));
    }

    for (const TTopLevelTreeNode &top : input.TopLevelNodes) {
        TTreeNodeData d;
        d.NodeId = top.NodeId;
        d.Caption = top.Caption;
        TProductTreeNode *n = model.AddNode(nullptr, std::move(d));
        // Set directly rather than through SetChecked, so building the tree does not emit
        // NodeChecked.
        n->HasCheckBox = top.HasCheckBox;
        n->Checked = top.Checked;
    }

    model.EndRebuild();
    return result;
}

QList<TShownCaption> ShownCatalogueCaptions(const TProductTreeInput &input,
                                            std::int32_t focusedNodeId)
{
    struct TLine
    {
        std::int32_t Id = 0;
        int Parent = -1; // line of the parent node, -1 at the top level
        bool IsHeading = false;
    };
    QList<TLine> lines;
    QHash<std::int32_t, int> firstLine;
    const int count = input.TreeNodes ? input.TreeNodes->Count() : 0;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        const TParsedLine parsed = parseLine(input.TreeNodes->Strings(i));
        TLine l;
        // An invalid line still gets an entry, marked by id -1, so that positions in the list stay
        // equal to table lines.
        l.Id = parsed.Valid ? parsed.Id : -1;
        // As the build places it: under the first node so far with the parent id.
        if (parsed.Valid && parsed.ParentId != 0)
            l.Parent = firstLine.value(parsed.ParentId, -1);
        l.IsHeading = parsed.Flags == u"X";
        if (parsed.Valid && !firstLine.contains(l.Id))
            firstLine.insert(l.Id, i);
        lines.append(l);
    }
    QSet<int> expanded;
    for (int at = lines.value(firstLine.value(focusedNodeId, -1)).Parent;
         at >= 0 && !expanded.contains(at); at = lines[at].Parent)
        expanded.insert(at);

    QList<TShownCaption> shown;
    for (int i = 0; i < count; ++i) {
        const TLine &l = lines[i];
        // Testing the direct parent is enough, because an expanded line's own ancestors are in the
        // set too.
        if (l.Id < 0 || (l.Parent >= 0 && !expanded.contains(l.Parent)))
            continue;
        const QString name =
            input.NodeNames ? TreeNodeName(*input.NodeNames, i, input.LanguageNumber) : QString();
        shown.append({i == 0 ? TreeRootCaption(input.VersionText, name) : name, !l.IsHeading});
    }
    return shown;
}
