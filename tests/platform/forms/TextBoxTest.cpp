// The text box of the file dialogs shows its whole title.
#include "platform/forms/FileDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(TextBox, IsAsWideAsItsTitle)
{
    FileDialogs::ClearAnswers();
    FileDialogs::Request request;
    request.title = QStringLiteral("Rename list >A rather long name for a parts list of mine<");
    request.prompt = QStringLiteral("Name");
    request.proposedName = QStringLiteral("Mine");
    int width = 0;
    int titleWidth = 0;
    // GetText blocks in the dialog's own event loop, so the timer is set beforehand and fires
    // inside that loop. Rejecting the box there lets GetText return.
    QTimer::singleShot(0, [&] {
        if (auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())) {
            width = box->width();
            titleWidth = box->fontMetrics().horizontalAdvance(request.title);
            box->reject();
        }
    });
    EXPECT_FALSE(FileDialogs::GetText(nullptr, request).has_value()); // cancelled
    // Both widths stay 0 if no input dialog was active, which tells a missing box from a narrow
    // one.
    ASSERT_GT(titleWidth, 0) << "no text box was shown";
    EXPECT_GT(width, titleWidth);
}

} // namespace
