#include "core/forms/MessageDialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace {
MessageDialogs::Presenter &presenter()
{
    static MessageDialogs::Presenter p;
    return p;
}

void showBox(QWidget *parent, const MessageDialogs::Message &m)
{
    switch (m.kind) {
    case MessageDialogs::Kind::Information:
        QMessageBox::information(parent, m.title, m.text);
        break;
    case MessageDialogs::Kind::Warning:
        QMessageBox::warning(parent, m.title, m.text);
        break;
    case MessageDialogs::Kind::Error:
        QMessageBox::critical(parent, m.title, m.text);
        break;
    case MessageDialogs::Kind::Confirmation:
        QMessageBox::question(parent, m.title, m.text, QMessageBox::Ok | QMessageBox::Cancel);
        break;
    }
}
} // namespace

void MessageDialogs::Show(QWidget *parent, Kind kind, const QString &title, const QString &text)
{
    const Message m{kind, title, text};
    if (presenter())
        presenter()(parent, m);
    else
        showBox(parent, m);
}

void MessageDialogs::ShowNotAvailableYet(QWidget *parent, const QString &what)
{
    // Above a modal dialog that asked for it (the settings), not behind it.
    QWidget *modal = QApplication::activeModalWidget();
    Show(modal ? modal : parent, Kind::Information, what,
         QStringLiteral("This function is not available yet in this version of Pardex."));
}

void MessageDialogs::SetPresenter(Presenter p)
{
    presenter() = std::move(p);
}
