// The hidden menu that scrambles a customer file in place for one user, one domain, the
// maker's internal users (or a dealer's customers) or everybody.
#include "core/forms/MainForm.h"
#include "platform/Exceptions.h"
#include "platform/TextLinesFile.h"
#include "platform/forms/FileDialogs.h"
#include "productinfo/CustomerCipher.h"
#include "productinfo/CustomerScrambling.h"
#include "productinfo/forms/CustomerFilesPanel.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

// What sets one menu item apart from another: the marker line, and either fixed keys or a question
// whose answer becomes the key.
struct TScrambleChoice
{
    QString Marker;     // the line put before the data section
    bool AskId = false; // the key is typed by the user
    QString AskTitle;
    QString AskPrompt;
    // Product and info keys are separate because they can differ, as they do for a dealer-branded
    // program; a typed key fills both.
    std::uint16_t ProductKey = 0;
    std::uint16_t InfoKey = 0;
};

} // namespace

// Makes the four items and ties each to its handler. The action is passed by reference, so the
// panel's member is set together with the menu entry and can be used afterwards, as scrambleFile
// does with MenuItemEncode.
void TCustomerFilesPanel::CreateScrambleMenu()
{
    PopupMenuEncrypt = new QMenu(&m_form);
    PopupMenuEncrypt->setObjectName(QStringLiteral("PopupMenuEncrypt"));
    const auto item = [this](QAction *&action, const char *name, const QString &caption,
                             void (TCustomerFilesPanel::*handler)()) {
        action = PopupMenuEncrypt->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
    };
    item(MenuItemEncode, "MenuItemEncode", QStringLiteral("Encrypt TXT for single User ID"),
         &TCustomerFilesPanel::MenuItemEncodeClick);
    item(MenuEncodeTXT, "MenuEncodeTXT", QStringLiteral("Encrypt TXT for Varko internal use"),
         &TCustomerFilesPanel::MenuEncodeTXTClick);
    item(EncryptTXTforUserDomain, "EncryptTXTforUserDomain",
         QStringLiteral("Encrypt TXT for User Domain D-"),
         &TCustomerFilesPanel::EncryptTXTforUserDomainClick);
    item(EncryptTXTforEVERYBODY, "EncryptTXTforEVERYBODY",
         QStringLiteral("Encrypt TXT for EVERYBODY"),
         &TCustomerFilesPanel::EncryptTXTforEVERYBODYClick);
}

void TCustomerFilesPanel::PopupEncryptMenu(const QPoint &globalPos)
{
    PopupMenuEncrypt->popup(globalPos);
}

namespace {

// The common path of the four items: ask for the key if needed, choose the file, change its lines
// in memory, write them back. The choice is taken by value because a typed key is filled in here.
void scrambleFile(TMainForm &form, TScrambleChoice choice)
{
    try {
        if (choice.AskId) {
            FileDialogs::Request ask;
            ask.kind = FileDialogs::Request::Kind::Text;
            ask.title = choice.AskTitle;
            ask.prompt = choice.AskPrompt;
            const std::optional<QString> id = FileDialogs::GetText(&form, ask);
            // Cancelling the question ends the command before a file is chosen.
            if (!id)
                return;
            // KeyFromText turns the typed text into the number; both parts of the file then use
            // the same key.
            choice.ProductKey = choice.InfoKey = KeyFromText(*id);
        }
        FileDialogs::Request open;
        open.kind = FileDialogs::Request::Kind::Open;
        open.title = choice.AskId ? form.CustomerFiles().MenuItemEncode->text() : QString();
        open.folder = QDir::currentPath();
        open.filter = QStringLiteral("TXT files (*.txt)");
        const std::optional<QString> path = FileDialogs::GetOpenFileName(&form, open);
        // A cancelled dialog and a path that is not an existing file both end the command without
        // a message.
        if (!path || !QFileInfo(*path).isFile())
            return;
        // The result is written to the path it was read from, so the plain text is gone afterwards
        // unless the user has a copy. Saving comes last: an exception while loading or scrambling
        // leaves the file as it was.
        TTextLinesFile file = TTextLinesFile::Load(*path);
        ScrambleFileLines(file.Lines, choice.Marker, choice.ProductKey, choice.InfoKey);
        file.Save(*path);
    } catch (const Exception &e) {
        MessageDialogs::Show(&form, MessageDialogs::Kind::Error, QStringLiteral("Pardex"),
                             e.Message());
    }
}

} // namespace

void TCustomerFilesPanel::MenuItemEncodeClick()
{
    TScrambleChoice c;
    // Each audience has its own marker, which tells the kinds of files apart: CryptedX for one
    // user, FCryptedX for internal use, DCryptedX for a domain and ECryptedX for everybody.
    c.Marker = QStringLiteral("CryptedX=1");
    c.AskId = true;
    c.AskTitle = QStringLiteral("Encrypt TXT for single User ID");
    c.AskPrompt = QStringLiteral("Enter User ID as shown in Settings (4 digits):");
    scrambleFile(m_form, c);
}

void TCustomerFilesPanel::MenuEncodeTXTClick()
{
    const TScrambleKeys keys = ScrambleKeys();
    TScrambleChoice c;
    c.Marker = QStringLiteral("FCryptedX=1");
    c.ProductKey = keys.Internal;
    // In a dealer-branded program the info part takes the dealer's key base while the product part
    // keeps the internal key; otherwise both are the internal key.
    c.InfoKey = keys.DealerBranded ? keys.DealerKeyBase : keys.Internal;
    scrambleFile(m_form, c);
}

void TCustomerFilesPanel::EncryptTXTforUserDomainClick()
{
    // Same path as the single user, but with the domain's marker; the typed digits become both
    // keys.
    TScrambleChoice c;
    c.Marker = QStringLiteral("DCryptedX=1");
    c.AskId = true;
    c.AskTitle = QStringLiteral("Encrypt TXT for User Domain D-");
    c.AskPrompt =
        QStringLiteral("Enter User Domain ID as shown in Settings D-(only the 4 digits):");
    scrambleFile(m_form, c);
}

void TCustomerFilesPanel::EncryptTXTforEVERYBODYClick()
{
    const TScrambleKeys keys = ScrambleKeys();
    TScrambleChoice c;
    c.Marker = QStringLiteral("ECryptedX=1");
    // One key for both parts, taken from the program's own keys, so nothing is asked.
    c.ProductKey = c.InfoKey = keys.Everybody;
    scrambleFile(m_form, c);
}
