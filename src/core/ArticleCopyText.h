#pragma once

#include <QString>

// The texts the copy commands put on the clipboard for the shown article.
struct TShownArticle
{
    QString PartNo;      // P: caption of LabelPartNo
    QString TypeCode;    // T: caption of LabelTypeCode
    QString Description; // D: caption of LabelDESCRIPTION
    QString ID1;         // I1: text of EditID1
    QString ID2;         // I2: text of EditID2
    bool ID2Shown = false;
    QString PackingUnit; // PU of the focused row
};

struct TArticleCopy
{
    QString Text;
    bool Own = true; // the clipboard monitor skips the change
};

namespace ArticleCopyText {

// The ident of the copies: I1 TAB I2 while I2 is shown, else the longer of T and I1 (T when
// both are as long).
QString Ident(const TShownArticle &article);

// The text of a copy command by its quick-action code: 81 P, 82 P + ident, 83 P + ident +
// D, 84 the whole D (also one of "|" fields), 85 ident, 97 ident + P, 98 ident + P + D,
// 99 P + ident + D + PU, TAB separated.
// The copies that carry D and both ident codes are not marked as the program's own.
// Empty for another code.
TArticleCopy For(int code, const TShownArticle &article);

} // namespace ArticleCopyText
