/*
 * Puts a question with one check box to the user and returns the box's state if OK is reported as
 * the clicked button. While an answerer is set, it replies instead and no dialog is built.
 */
#include "partslist/forms/BasketQuestion.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>

namespace {

BasketQuestion::Answerer &answerer()
{
    // Created at the first call, so SetAnswerer and Ask share one function whatever the order of
    // static initialisation.
    static BasketQuestion::Answerer a;
    return a;
}

} // namespace

std::optional<bool> BasketQuestion::Ask(QWidget *parent, const BasketLines::TCpqQuestion &question)
{
    if (answerer())
        return answerer()(parent, question);
    QMessageBox box(parent);
    box.setWindowTitle(question.Caption);
    box.setIcon(QMessageBox::NoIcon);
    box.setText(question.Title);
    box.setInformativeText(question.Text);
    QPushButton *ok = box.addButton(QMessageBox::Ok);
    ok->setAccessibleName(ok->text());
    // The message box is the parent and deletes the check box with itself.
    auto *check = new QCheckBox(question.CheckBoxCaption, &box);
    check->setObjectName(QStringLiteral("AdjusttoPackagingUnits"));
    check->setAccessibleName(question.CheckBoxCaption);
    box.setCheckBox(check);
    box.exec();
    // The box's state is read before the dialog goes.
    const bool checked = check->isChecked();
    if (box.clickedButton() != ok)
        return std::nullopt;
    return checked;
}

void BasketQuestion::SetAnswerer(Answerer a)
{
    answerer() = std::move(a);
}
