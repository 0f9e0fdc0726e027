#pragma once

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// Message boxes of the program's windows, behind one seam: tests install a presenter that
// records what would be shown instead of opening a modal box.
namespace MessageDialogs {

// Confirmation: a question with OK and Cancel whose answer is not needed. Question: one
// whose answer is wanted (Ask, AskWithCheckBox).
enum class Kind { Information, Warning, Error, Confirmation, Question };

struct Message
{
    Kind kind;
    QString title;
    QString text;
};

void Show(QWidget *parent, Kind kind, const QString &title, const QString &text);

// Tells the user that a function of the program is not available yet; `what` names it in
// the title.
void ShowNotAvailableYet(QWidget *parent, const QString &what);

// While a hold lives, messages wait and are shown in their order when it ends (the last
// hold, when several nest): the start-up's notices wait for the splash, which stays above
// every window, to be gone.
class Hold
{
public:
    Hold();
    ~Hold();
    Hold(const Hold &) = delete;
    Hold &operator=(const Hold &) = delete;
};

using Presenter = std::function<void(QWidget *parent, const Message &message)>;
// An empty presenter restores the message box.
void SetPresenter(Presenter presenter);

// Asks a question with Yes and No (a question icon) at once, also while a hold lives; true
// for Yes. With a presenter installed the question goes to it and the answerer gives the
// answer (No without one).
bool Ask(QWidget *parent, const QString &title, const QString &text);
using Answerer = std::function<bool(const Message &question)>;
void SetAnswerer(Answerer answerer);
// A question with OK and Cancel and a check box below it: the box's state when OK was
// pressed, nothing when cancelled. With a presenter installed the question goes to it.
std::optional<bool> AskWithCheckBox(QWidget *parent, const QString &title, const QString &text,
                                    const QString &checkBoxText, bool checked = false);

// With a presenter installed, the next questions take these answers in turn (Yes or OK, and
// the check box's state) before the answerer is asked; an empty presenter drops them.
struct Answer
{
    bool yes = true;
    bool checked = false;
};
void QueueAnswer(Answer answer);
void ClearAnswers();

} // namespace MessageDialogs
