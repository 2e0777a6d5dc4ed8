/*
 * Builds a pane that shows only the text given at construction, which is kept until loadView puts
 * it in a centred label.
 */
#include "VLUserPreferencesPlaceholderViewController.h"

#include <QLabel>
#include <QVBoxLayout>

VLUserPreferencesPlaceholderViewController::VLUserPreferencesPlaceholderViewController(QString text,
                                                                                       QObject* parent)
    : KDViewController(parent)
    , m_text(std::move(text))
{
}

QWidget* VLUserPreferencesPlaceholderViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    auto* label = new QLabel(m_text, view);
    label->setAlignment(Qt::AlignCenter);
    // Disabled just for the greyed look; the label takes no input.
    label->setEnabled(false);
    layout->addWidget(label);
    return view;
}
