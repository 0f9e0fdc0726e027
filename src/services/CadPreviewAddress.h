#pragma once

#include <QString>
#include <functional>

struct TProductData;

// The CAD preview window's address of the shown article and what the window does when it
// updates the preview.

struct TCadPreviewArticle
{
    QString WebBase;        // ends with "/"
    QString LocaleSegment;  // "us/en"
    QString AnalyticsParam; // begins with "&"
    QString PartNo;         // caption of LabelPartNo
    bool QuenlotVisible = false;
    QString QuenlotCaption; // the order id while BtnQuenlot is visible
    QString EditID1;
    QString EditID2;
    bool EditID2Visible = false;
    int SelectedRows = 0;
    const TProductData *FocusedRow = nullptr;
    // The part number of a customer part number (identity unless the fast-type option is on).
    std::function<QString(const QString &)> ResolveCustomerPartNo;
};

// The two forms of the address; part number and codes URL-encoded, ID2 only while shown.
QString CadPreviewOrderIdAddress(const TCadPreviewArticle &article);
QString CadPreviewIdentCodeAddress(const TCadPreviewArticle &article);

struct TCadPreviewUpdate
{
    bool Navigate = false; // to Url, the browser then shown
    QString Url;
    QString Caption; // the window caption (empty when nothing is shown)
    // The browser is sized to its parent and gets the input focus (also for a group row).
    bool FocusBrowser = false;
};

// ButtonUpdatePreviewClick: the browser is hidden first; exactly one selected row, then the
// order-id form while BtnQuenlot is visible, nothing for a group row, the ident-code form for
// other rows except "F" and "X" rows whose EditID1 holds their type code or a number.
TCadPreviewUpdate UpdateCadPreview(const TCadPreviewArticle &article);

// ButtonCADPreview's caption while the window is shown or hidden.
inline const char16_t *const kCadPreviewShownCaption = u"\u25C4\r\n3D\r\n\u25C4";
inline const char16_t *const kCadPreviewHiddenCaption = u"\u25BA\r\n3D\r\n\u25BA";
