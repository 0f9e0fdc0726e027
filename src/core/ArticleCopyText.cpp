/*
 * Builds the clipboard text of a copy command from the shown article, with the ident worked out
 * once and placed where the command wants it.
 */
#include "core/ArticleCopyText.h"

#include <QStringList>

QString ArticleCopyText::Ident(const TShownArticle &a)
{
    // With ID2 hidden, type code "AB12" and ID1 "AB1" give "AB12".
    return a.ID2Shown ? a.ID1 + u'\t' + a.ID2
                      : (a.TypeCode.size() >= a.ID1.size() ? a.TypeCode : a.ID1);
}

TArticleCopy ArticleCopyText::For(int code, const TShownArticle &a)
{
    const QString ident = Ident(a);
    // Empty fields keep their tab, so the columns stay in place. An ident with ID2 contains a tab
    // itself and takes up two columns.
    const auto joined = [](const QStringList &parts) { return parts.join(u'\t'); };
    TArticleCopy copy;
    switch (code) {
    case 81:
        copy.Text = a.PartNo;
        break;
    case 82:
        copy.Text = joined({a.PartNo, ident});
        break;
    case 83:
        copy.Text = joined({a.PartNo, ident, a.Description});
        copy.Own = !a.ID2Shown;
        break;
    case 84:
        // Without a menu item no field is named: the whole description, also one of fields.
        copy.Text = a.Description;
        break;
    case 85:
        copy.Text = ident;
        break;
    case 97:
        copy.Text = joined({ident, a.PartNo});
        break;
    case 98:
        copy.Text = joined({ident, a.PartNo, a.Description});
        copy.Own = !a.ID2Shown;
        break;
    case 99:
        copy.Text = joined({a.PartNo, ident, a.Description, a.PackingUnit});
        copy.Own = !a.ID2Shown;
        break;
    default:
        // An unknown code leaves Text empty and Own true.
        break;
    }
    return copy;
}
