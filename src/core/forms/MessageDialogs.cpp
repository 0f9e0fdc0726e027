/*
 * Sends the program's messages and questions either to an installed presenter or to a modal
 * QMessageBox. A plain message enters through Show, which queues it while a hold is counted; the
 * end of the last hold empties that queue along the same path as a direct message. Questions skip
 * the queue, because their caller waits for the result. The presenter, the answers and the held
 * messages are shared by the whole process without a lock, so the calls belong on the GUI thread.
 */
#include "core/forms/MessageDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <deque>
#include <utility>

namespace {
MessageDialogs::Presenter &presenter()
{
    // Built at the first call, so it is ready whatever the order in which static objects elsewhere
    // are set up.
    static MessageDialogs::Presenter p;
    return p;
}

MessageDialogs::Answerer &answerer()
{
    static MessageDialogs::Answerer a;
    return a;
}

std::deque<MessageDialogs::Answer> &answers()
{
    static std::deque<MessageDialogs::Answer> a;
    return a;
}

// The answer to a question shown by the presenter: the next queued one, else the
// answerer's, else No.
MessageDialogs::Answer presented(QWidget *parent, const MessageDialogs::Message &m)
{
    // Called before the queue is looked at, so a presenter can still queue the answer to the very
    // question it is being shown.
    presenter()(parent, m);
    if (!answers().empty()) {
        const MessageDialogs::Answer a = answers().front();
        answers().pop_front();
        return a;
    }
    // An answerer gives only yes or no, so the check box counts as clear here.
    return {answerer() && answerer()(m), false};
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
    case MessageDialogs::Kind::Question:
        QMessageBox::question(parent, m.title, m.text, QMessageBox::Yes | QMessageBox::No);
        break;
    }
}
} // namespace

namespace {
struct HeldMessage
{
    QPointer<QWidget> parent;
    // Tells a message that never had a parent, which is still shown, from one whose parent was
    // destroyed: the QPointer is null in both cases.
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
    // With two nested holds the count goes from 2 to 1 and nothing is shown; the step from 1 to 0
    // shows the messages.
    if (--g_holds > 0)
        return;
    // The queue is emptied before the first box opens: a modal box runs an event loop, and a new
    // hold and message arising there would otherwise change the list during the loop.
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
    if (!presenter())
        answers().clear();
}

bool MessageDialogs::Ask(QWidget *parent, const QString &title, const QString &text)
{
    const Message m{Kind::Question, title, text};
    if (presenter())
        return presented(parent, m).yes;
    return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void MessageDialogs::SetAnswerer(Answerer a)
{
    answerer() = std::move(a);
}

std::optional<bool> MessageDialogs::AskWithCheckBox(QWidget *parent, const QString &title,
                                                    const QString &text,
                                                    const QString &checkBoxText, bool checked)
{
    // A presenter sees the check box's caption as the last line of the text.
    const Message m{Kind::Question, title, text + u'\n' + checkBoxText};
    if (presenter()) {
        const Answer a = presented(parent, m);
        // The caller's initial state of the check box is not used on this path; the state comes
        // with the answer.
        return a.yes ? std::optional<bool>(a.checked) : std::nullopt;
    }
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok | QMessageBox::Cancel,
                    parent);
    auto *check = new QCheckBox(checkBoxText, &box);
    check->setChecked(checked);
    box.setCheckBox(check);
    // Escape or closing the box counts as Cancel, so the check box's state is then dropped.
    if (box.exec() != QMessageBox::Ok)
        return std::nullopt;
    return check->isChecked();
}

void MessageDialogs::QueueAnswer(Answer answer)
{
    answers().push_back(answer);
}

void MessageDialogs::ClearAnswers()
{
    answers().clear();
}
