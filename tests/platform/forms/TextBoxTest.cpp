#include "platform/forms/FileDialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the text box and hands it, once open, to the given answer.
std::optional<QString> askWith(QWidget *parent, const FileDialogs::Request &request,
                               const std::function<void(QInputDialog &)> &answer)
{
    QTimer::singleShot(0, [&answer] {
        auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        answer(*box);
    });
    return FileDialogs::GetText(parent, request);
}

FileDialogs::Request tokenRequest()
{
    FileDialogs::Request r;
    r.title = QStringLiteral("A rather long title of a box asking for one short value");
    r.prompt = QStringLiteral("Value");
    r.proposedName = QStringLiteral("held");
    r.masked = true;
    return r;
}

// The box is wide enough for its title, hides what is typed, and gives the typed text on
// OK and nothing on Cancel.
TEST(TextBox, TitleFitsAndTheAnswerIsTheTypedText)
{
    QWidget parent;
    const FileDialogs::Request r = tokenRequest();
    const std::optional<QString> typed = askWith(&parent, r, [&r](QInputDialog &box) {
        EXPECT_GT(box.width(), box.fontMetrics().horizontalAdvance(r.title));
        auto *edit = box.findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        EXPECT_EQ(edit->text(), "held");
        edit->setText(QStringLiteral("typed"));
        box.accept();
    });
    EXPECT_EQ(typed, QString("typed"));

    EXPECT_EQ(askWith(&parent, r, [](QInputDialog &box) { box.reject(); }), std::nullopt);
}

// A parent that goes while the box is open takes the box with it: no answer, no crash.
TEST(TextBox, ParentGoneWhileOpen)
{
    auto *parent = new QWidget;
    EXPECT_EQ(askWith(parent, tokenRequest(), [parent](QInputDialog &) { delete parent; }),
              std::nullopt);
}

} // namespace
