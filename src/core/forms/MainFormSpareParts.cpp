// The spare parts of an expanded result row: asked for by the article's ident codes, shown
// as a group row with a child row per spare part before the article's accessory groups.
#include "core/KV_Str.h"
#include "core/LanguageFields.h"
#include "core/ProductListModel.h"
#include "core/ProgramGlobals.h"
#include "core/forms/MainForm.h"
#include "platform/ConnectionState.h"
#include "platform/forms/ServiceCall.h"
#include "productinfo/forms/ArticleDetailPanel.h"
#include "services/SparePartsService.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QToolButton>

std::optional<QStringList> TMainForm::QuerySpareParts(const TProductNode &row)
{
    if (!Detail().IsIDCodeToolPartNo(row.Data.PartNo))
        return std::nullopt;
    const std::shared_ptr<IConnectionState> connection =
        FConnectionState ? FConnectionState : SystemConnectionState();
    if (!connection->Connected() || (BtnOffline && BtnOffline->isChecked()))
        return std::nullopt;
    // The service's host is the maker's web site whatever the language; the second ident
    // code is sent also while its field is hidden.
    const QString webBase = MainWebBase();
    const QString id1 = EditID1->text();
    const QString id2 = EditID2->text();
    const QString userAgent = UserAgentText;
    const std::optional<QString> answer = ServiceCall::Run([webBase, id1, id2, userAgent] {
        return SparePartsService::RequestIdentCodeSpareParts(webBase, id1, id2, userAgent);
    });
    if (!answer)
        return std::nullopt;
    return SparePartsService::KeptSparePartLines(*answer);
}

void TMainForm::AddSparePartRows(TProductNode *row, const QStringList &kept)
{
    QString caption = FTexts.FTextSpareParts + u' ' + EditID1->text();
    if (!EditID2->isHidden() && !EditID2->text().isEmpty())
        caption += QStringLiteral(" | ") + EditID2->text();
    // The count shown is one less than the rows that follow.
    TProductNode *group = AddGroupRow(row, caption, static_cast<int>(kept.size()) - 1);
    for (const QString &line : kept) {
        const auto field = [&line](std::uint8_t n) { return KV_Str::GetField(line, u';', n); };
        AddChildRow(group, field(3), field(1), field(5), field(4), true);
    }
}
