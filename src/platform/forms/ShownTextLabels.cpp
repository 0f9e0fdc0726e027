/*
 * Lets a screen reader follow the text of labels that carry an accessible name. The factory gives
 * Qt a special interface for such labels, which answers from the label's current text; SetText
 * changes that text and then sends the events that announce it.
 */
#include "platform/forms/ShownTextLabels.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QTextDocumentFragment>

namespace {

QString shownText(const QLabel *label)
{
    const QString text = label->text();
    // Rich text is reduced to its words, so that no tags are read out.
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText()
                                     : text.trimmed();
}

class TShownTextLabel final : public QAccessibleWidget
{
public:
    explicit TShownTextLabel(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        const auto *label = static_cast<const QLabel *>(widget());
        switch (t) {
        case QAccessible::Name:
            return label->accessibleName().isEmpty() ? shownText(label) : label->accessibleName();
        case QAccessible::Description:
            return label->accessibleDescription().isEmpty() ? shownText(label)
                                                            : label->accessibleDescription();
        case QAccessible::Value:
            return shownText(label);
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface *labelFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String("QLabel"))
        return nullptr;
    auto *label = qobject_cast<QLabel *>(object);
    // Null passes the label on to Qt's own interface. Qt keeps one interface per object, so the
    // name must be set before the label's interface is first asked for.
    if (!label || label->accessibleName().isEmpty())
        return nullptr;
    return new TShownTextLabel(label);
}

} // namespace

namespace ShownTextLabels {

void Install()
{
    // The static's initialiser runs once, so repeated calls register one factory.
    static const bool installed = [] {
        QAccessible::installFactory(labelFactory);
        return true;
    }();
    (void)installed;
}

void SetText(QLabel *label, const QString &text)
{
    if (!label || label->text() == text)
        return;
    label->setText(text);
    if (label->accessibleName().isEmpty())
        return;
    // A description set by code does not follow the text, so no change of it is announced.
    if (label->accessibleDescription().isEmpty()) {
        QAccessibleEvent described(label, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&described);
    }
    QAccessibleValueChangeEvent value(label, shownText(label));
    QAccessible::updateAccessibility(&value);
}

} // namespace ShownTextLabels
