/*
 * Makes plain-text labels of fixed width that follow the item's text.
 */
#include "VLLabelTouchBarItem.h"

#include <QLabel>

VLLabelTouchBarItem::VLLabelTouchBarItem(const QString& identifier, int width, Qt::Alignment alignment,
                                         QObject* parent)
    : VLTouchBarItem(identifier, QString(), QIcon(), QString(), nullptr, parent)
    , m_width(width)
    , m_alignment(alignment)
{
    setValidated(false);
}

QWidget* VLLabelTouchBarItem::makeView(QWidget* parent)
{
    auto* label = new QLabel(text(), parent);
    label->setObjectName(identifier());
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(m_alignment | Qt::AlignVCenter);
    label->setFixedWidth(m_width);
    // Each label is the context of its own connection, so the update ends when that label is
    // destroyed. The signal also comes for other property changes; setting the same text again is
    // harmless.
    connect(this, &QAction::changed, label, [this, label] { label->setText(text()); });
    return label;
}
