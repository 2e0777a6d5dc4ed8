/*
 * Lays the strip out as a single row and gives its parts object names by which they can be looked
 * up.
 */
#include "VLAutocompleteStatusBarView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

VLAutocompleteStatusBarView::VLAutocompleteStatusBarView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("autocompleteStatusBar"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->setSpacing(4);
    m_spinningIndicator = new QProgressBar(this);
    m_spinningIndicator->setObjectName(QStringLiteral("autocompleteStatusSpinningIndicator"));
    m_spinningIndicator->setTextVisible(false);
    m_spinningIndicator->setFixedHeight(8);
    // Stays hidden until something is waited for; a hidden widget takes no room in the layout.
    m_spinningIndicator->hide();
    layout->addWidget(m_spinningIndicator);
    m_statusTextField = new QLabel(this);
    m_statusTextField->setObjectName(QStringLiteral("autocompleteStatusText"));
    m_statusTextField->setForegroundRole(QPalette::PlaceholderText);
    // The stretch gives the label all the width the indicator leaves.
    layout->addWidget(m_statusTextField, 1);
}
