#include "productinfo/forms/CustNoBox.h"

#include "productinfo/SearchKeyFile.h"
#include "productinfo/forms/SearchKeyBoxModel.h"
#include "productinfo/forms/WideComboFill.h"

#include <QEvent>

TCustNoBox::TCustNoBox(QWidget *parent) : QComboBox(parent), m_model(new TSearchKeyBoxModel(this))
{
}

void TCustNoBox::SetKeys(const TSearchKeyTable &keys)
{
    m_widest = -1;
    m_model->SetKeys(keys);
    if (model() != m_model)
        setModel(m_model);
    findWidest();
}

void TCustNoBox::findWidest()
{
    if (model() != m_model) {
        m_widest = -1;
        return;
    }
    const TSearchKeyTable &keys = m_model->Keys();
    m_widest =
        WidestComboItem(this, keys.size(), [&keys](qsizetype i) { return SearchKeyItem(keys[i]); });
}

QSize TCustNoBox::sizeHint() const
{
    if (m_widest < 0 || model() != m_model)
        return QComboBox::sizeHint();
    const TSearchKeyBoxModel::TMeasureOnly only(*m_model, m_widest);
    return QComboBox::sizeHint();
}

QSize TCustNoBox::minimumSizeHint() const
{
    if (m_widest < 0 || model() != m_model)
        return QComboBox::minimumSizeHint();
    const TSearchKeyBoxModel::TMeasureOnly only(*m_model, m_widest);
    return QComboBox::minimumSizeHint();
}

void TCustNoBox::changeEvent(QEvent *event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        findWidest();
}
