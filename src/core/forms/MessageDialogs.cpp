#include "core/forms/MessageDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <utility>

namespace {
MessageDialogs::Presenter &presenter()
{
    static MessageDialogs::Presenter p;
    return p;
}

MessageDialogs::CheckBoxAnswerer &checkBoxAnswerer()
{
    static MessageDialogs::CheckBoxAnswerer a;
    return a;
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

namespace {
struct HeldMessage
{
    QPointer<QWidget> parent;
    bool hadParent = false;
    MessageDialogs::Message message;
};
int g_holds = 0;
QList<HeldMessage> g_held;

void present(QWidget *parent, const MessageDialogs::Message &m)
{
    if (presenter())
        presenter()(parent, m);
    else
        showBox(parent, m);
}
} // namespace

void MessageDialogs::Show(QWidget *parent, Kind kind, const QString &title, const QString &text)
{
    const Message m{kind, title, text};
    if (g_holds > 0) {
        g_held.append({parent, parent != nullptr, m});
        return;
    }
    present(parent, m);
}

MessageDialogs::Hold::Hold()
{
    ++g_holds;
}

MessageDialogs::Hold::~Hold()
{
    if (--g_holds > 0)
        return;
    const QList<HeldMessage> held = std::exchange(g_held, {});
    for (const HeldMessage &h : held) {
        // A window that has gone meanwhile takes its message with it.
        if (h.hadParent && !h.parent)
            continue;
        present(h.parent.data(), h.message);
    }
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

std::optional<bool> MessageDialogs::AskWithCheckBox(QWidget *parent,
                                                    const CheckBoxQuestion &question)
{
    if (checkBoxAnswerer())
        return checkBoxAnswerer()(parent, question);
    QMessageBox box(parent);
    box.setWindowTitle(question.caption);
    box.setIcon(QMessageBox::NoIcon);
    box.setText(question.title);
    box.setInformativeText(question.text);
    QPushButton *ok = box.addButton(QMessageBox::Ok);
    auto *check = new QCheckBox(question.checkBoxCaption, &box);
    check->setAccessibleName(question.checkBoxCaption);
    box.setCheckBox(check);
    box.exec();
    // The box's state is read before the dialog goes.
    const bool checked = check->isChecked();
    if (box.clickedButton() != ok)
        return std::nullopt;
    return checked;
}

void MessageDialogs::SetCheckBoxAnswerer(CheckBoxAnswerer answerer)
{
    checkBoxAnswerer() = std::move(answerer);
}
