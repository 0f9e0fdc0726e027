/*
 * Checks part configurations and writes the verdicts into the rows. CheckOnline and CheckOffline
 * reduce two different services to one answer type, and CheckedRow turns an answer into a changed
 * copy of the row. TConfigCheckRun gets its check as a callable and moves through the list with
 * m_next, which Step and Skip each advance by one. The run goes forward once: nothing sets m_next
 * back.
 */
#include "partslist/ConfigCheckRun.h"

#include "partslist/PartsListModel.h"
#include "services/ConfigOnline.h"
#include "services/CppOffline.h"
#include "services/XmlNodeText.h"

#include <optional>
#include <pugixml.hpp>

namespace ConfigCheck {

namespace {

// A value of the items XML; none when the text does not parse or the node is missing.
std::optional<QString> itemValue(const pugi::xml_document &doc, bool parsed, const char *xpath)
{
    // pugixml can keep part of a tree after a failed load, so the parse result is tested as well
    // as the node.
    if (!parsed || !doc.select_node(xpath))
        return std::nullopt;
    return SelectXmlNodeText(doc, xpath);
}

} // namespace

TConfigCheckAnswer CheckOnline(const QString &url, const QString &apiKey, const QString &userAgent,
                               const QString &partNo, const QString &id1, const QString &id2)
{
    TConfigCheckAnswer answer;
    QString errors;
    // The call fills answer.ItemsXml as an output; the error text it also returns is dropped here.
    answer.Consistent =
        CheckConfiguration(url, apiKey, userAgent, partNo, id1, id2, QString(),
                           QStringLiteral("PRX"), true, true, true, false, answer.ItemsXml, errors);
    return answer;
}

TConfigCheckAnswer CheckOffline(const std::shared_ptr<IOfflineConfigStarter> &starter,
                                const QString &callXml)
{
    TConfigCheckAnswer answer;
    answer.Consistent =
        OfflineCheckConfiguration(starter, callXml, answer.ItemsXml, false, false, false);
    return answer;
}

TPartsListRow CheckedRow(const TPartsListRow &row, const TConfigCheckAnswer &answer)
{
    TPartsListRow out = row;
    auto &s = out.SubItems;
    if (!answer.Consistent) {
        s[SubItem::Remarks] = kNotOk;
        return out;
    }
    s[SubItem::Remarks] = kOk;
    pugi::xml_document doc;
    const QByteArray xml = answer.ItemsXml.toUtf8();
    const bool parsed = static_cast<bool>(doc.load_buffer(xml.constData(), xml.size()));
    const std::optional<QString> partNo = itemValue(doc, parsed, "/Items/Item_Varko/MatNo");
    const std::optional<QString> id1 =
        itemValue(doc, parsed, "/Items/Item_Varko/SAP_Configuration/OrderCode_01");
    const std::optional<QString> id2 =
        itemValue(doc, parsed, "/Items/Item_Varko/SAP_Configuration/OrderCode_02");
    // A missing code becomes an empty text, which the tests below treat as nothing new.
    const QString newId1 = id1.value_or(QString());
    // The part number is compared untrimmed, unlike ID1 below. With new number 123 and code A1 the
    // remark ends in "123 / A1".
    if (partNo && !partNo->isEmpty() && s[SubItem::PartNo] != *partNo) {
        s[SubItem::PartNo] = *partNo;
        s[SubItem::Remarks] = QStringLiteral("Config. OK - new Part no./Type ") + *partNo +
                              QStringLiteral(" / ") + newId1;
    }
    // Runs after the part number test so that its remark replaces that one; the new part number
    // itself stays in the row.
    if (!newId1.isEmpty() && s[SubItem::ID1].trimmed() != newId1) {
        s[SubItem::ID1] = newId1;
        if (id2)
            s[SubItem::ID2] = *id2;
        s[SubItem::Remarks] = QStringLiteral("Config. OK - new Code: ") + newId1;
    }
    return out;
}

} // namespace ConfigCheck

TConfigCheckRun::TConfigCheckRun(int rowCount, IsConfigurable isConfigurable, Check check)
    : m_count(rowCount), m_isConfigurable(std::move(isConfigurable)), m_check(std::move(check))
{
}

bool TConfigCheckRun::NextIsConfigurable(const TPartsListRow &row) const
{
    return m_isConfigurable(row.SubItems[SubItem::PartNo]);
}

TPartsListRow TConfigCheckRun::Step(const TPartsListRow &row)
{
    // Advances before the check, so a failing row is passed over and the run goes on with the
    // next.
    ++m_next;
    const auto &s = row.SubItems;
    try {
        return ConfigCheck::CheckedRow(
            row, m_check(s[SubItem::PartNo], s[SubItem::ID1].trimmed(), s[SubItem::ID2].trimmed()));
    } catch (...) {
        // Starts again from the untouched input, so only the Remarks differ after a failure.
        TPartsListRow failed = row;
        failed.SubItems[SubItem::Remarks] = ConfigCheck::kServerError;
        return failed;
    }
}

void TConfigCheckRun::Run(TPartsListModel &list, const TRunHooks &hooks)
{
    for (int i = 0; i < list.Count(); ++i)
        list.SetText(i, PartsListColumn::Remarks, QString());
    // Two limits hold: the count given at construction and the list's present length, whichever is
    // reached first.
    while (!AtEnd() && m_next < list.Count()) {
        hooks.processEvents();
        if (hooks.cancelled())
            return;
        // Kept because Step moves m_next on before the result is written back to this row.
        const int i = m_next;
        if (!NextIsConfigurable(list.Row(i))) {
            Skip();
            continue;
        }
        hooks.showCounter(NextRowNo(), m_count);
        list.SetRow(i, Step(list.Row(i)));
    }
}
