// The spare parts of an expanded result row: asked for by the article's ident codes, shown
// as a group row with a child row per spare part before the article's accessory groups.
#include "core/KV_Str.h"
#include "core/LanguageFields.h"
#include "core/ProductListModel.h"
#include "core/ProgramGlobals.h"
#include "core/forms/LanguageSwitch.h"
#include "core/forms/MainForm.h"
#include "core/forms/MainWindowTools.h"
#include "core/forms/ResultListHandlers.h"
#include "platform/ConnectionState.h"
#include "platform/forms/ServiceCall.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "services/SparePartsService.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QToolButton>

std::optional<QStringList> TResultListHandlers::QuerySpareParts(const TProductNode &row)
{
    if (!m_form.Detail().IsIDCodeToolPartNo(row.Data.PartNo))
        return std::nullopt;
    const std::shared_ptr<IConnectionState> connection =
        m_form.FConnectionState ? m_form.FConnectionState : SystemConnectionState();
    if (!connection->Connected() ||
        (m_form.LocalTools().BtnOffline && m_form.LocalTools().BtnOffline->isChecked()))
        return std::nullopt;
    // The service's host is the maker's web site whatever the language; the second ident
    // code is sent also while its field is hidden.
    const QString webBase = MainWebBase();
    const QString id1 = m_form.EditID1->text();
    const QString id2 = m_form.EditID2->text();
    const QString userAgent = UserAgentText;
    const std::optional<QString> answer = ServiceCall::Run([webBase, id1, id2, userAgent] {
        return SparePartsService::RequestIdentCodeSpareParts(webBase, id1, id2, userAgent);
    });
    if (!answer)
        return std::nullopt;
    return SparePartsService::KeptSparePartLines(*answer);
}

void TResultListHandlers::AddSparePartRows(TProductNode *row, const QStringList &kept)
{
    QString caption = m_form.Language().FTexts.FTextSpareParts + u' ' + m_form.EditID1->text();
    if (!m_form.EditID2->isHidden() && !m_form.EditID2->text().isEmpty())
        caption += QStringLiteral(" | ") + m_form.EditID2->text();
    // The count shown is one less than the rows that follow.
    TProductNode *group = AddGroupRow(row, caption, static_cast<int>(kept.size()) - 1);
    for (const QString &line : kept) {
        const auto field = [&line](std::uint8_t n) { return KV_Str::GetField(line, u';', n); };
        AddChildRow(group, field(3), field(1), field(5), field(4), true);
    }
}
