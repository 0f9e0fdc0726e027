// Every control of the row editor, the delete-lists dialog and the QuickAdd dialog can be
// found by its object name and is read out by a name.
#include "partslist/forms/DeleteAll.h"
#include "partslist/forms/QuickAdd.h"
#include "partslist/forms/UnitPartsListEdit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Walks all child widgets of a dialog and collects the buttons, line edits and plain text edits
// that lack an object name or an accessible name. The test builds three dialogs without showing
// them and expects an empty result for each; a failure prints the entries as object name and class
// name.
QStringList unnamed(QWidget &dialog)
{
    QStringList missing;
    for (QWidget *w : dialog.findChildren<QWidget *>()) {
        const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) ||
                             qobject_cast<QPlainTextEdit *>(w);
        // Qt names its internal helper widgets with a qt_ prefix; they are not controls the dialog
        // itself has to name.
        if (!control || qobject_cast<QScrollBar *>(w) ||
            w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        // A widget without an accessible interface counts as unnamed, and so does a name made of
        // blanks.
        const QString spoken = a ? a->text(QAccessible::Name).trimmed() : QString();
        if (w->objectName().isEmpty() || spoken.isEmpty())
            missing << w->objectName() + u'/' + QString::fromLatin1(w->metaObject()->className());
    }
    return missing;
}

} // namespace

TEST(RowDialogNames, EveryControlHasBothNames)
{
    std::unique_ptr<QWidget> dialogs[] = {std::make_unique<TPartsListEditForm>(),
                                          std::make_unique<TPartsListFormDeleteAllItems>(),
                                          std::make_unique<TQuickAddForm>()};
    for (const auto &d : dialogs)
        EXPECT_TRUE(unnamed(*d).isEmpty())
            << d->objectName().toStdString() << ": " << unnamed(*d).join(", ").toStdString();
}
