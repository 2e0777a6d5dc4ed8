/*
 * Builds the frame the getting-started pages share: a bold headline at one and a half times its
 * label's font size, and under it the widget from the subclass's loadContentView(), whose stretch
 * of 1 lets it take the remaining height.
 */
#include "VLGettingStartedDetailController.h"

#include <QLabel>
#include <QVBoxLayout>

VLGettingStartedDetailController::VLGettingStartedDetailController(const QString& headline, QObject* parent)
    : VLViewController(parent)
    , m_headline(headline)
{
}

QWidget* VLGettingStartedDetailController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(28, 24, 28, 16);
    auto* headline = new QLabel(m_headline, view);
    headline->setObjectName(QStringLiteral("gettingStartedHeadline"));
    QFont font = headline->font();
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    headline->setFont(font);
    layout->addWidget(headline);
    layout->addSpacing(12);
    layout->addWidget(loadContentView(), 1);
    return view;
}
