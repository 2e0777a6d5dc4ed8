/*
 * Builds a page holding nothing but a centred, greyed-out title, while navigation is left to the
 * base controller.
 */
#include "VLPlaceholderViewController.h"

#include <QLabel>
#include <QVBoxLayout>

VLPlaceholderViewController::VLPlaceholderViewController(const QString& navigationIdentifier,
                                                         const QString& title, QObject* parent)
    : VLNavigableViewController(navigationIdentifier, parent)
    , m_title(title)
{
}

QWidget* VLPlaceholderViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    auto* label = new QLabel(m_title, view);
    label->setObjectName(QStringLiteral("placeholderTitle"));
    label->setAlignment(Qt::AlignCenter);
    label->setEnabled(false);
    QFont font = label->font();
    // Scales the label's own font, so a 10-point default gives a 16-point title.
    font.setPointSizeF(font.pointSizeF() * 1.6);
    label->setFont(font);
    layout->addWidget(label);
    return view;
}
