/*
 * Keeps a centred row of buttons that mirror actions, and fades the whole row in and out. The
 * inner layout is the only record of the buttons: listing, removing and styling them all read it,
 * and its order decides which segment is first and last. One opacity effect covers the row, and
 * one animation is reused for both directions. The row starts out transparent until it is asked to
 * show.
 */
#include "VLHistoryCommitActionView.h"

#include "VLHistoryCommitActionButton.h"

#include <QAction>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPropertyAnimation>

VLHistoryCommitActionView::VLHistoryCommitActionView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("commitActionButtons"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The equal stretches on both sides keep the segments centred, and the zero spacing below lets
    // them touch, as their shared border lines require.
    layout->addStretch(1);
    m_itemsLayout = new QHBoxLayout;
    m_itemsLayout->setSpacing(0);
    layout->addLayout(m_itemsLayout);
    layout->addStretch(1);
    m_opacityEffect = new QGraphicsOpacityEffect(this);
    m_opacityEffect->setOpacity(0);
    setGraphicsEffect(m_opacityEffect);
    m_fade = new QPropertyAnimation(m_opacityEffect, "opacity", this);
    m_fade->setDuration(fadeDuration);
    m_fade->setEasingCurve(QEasingCurve::InOutQuad);
    // The height is fixed, so fading or emptying the row does not move what lies around it.
    setFixedHeight(rowHeight);
}

QList<VLHistoryCommitActionButton*> VLHistoryCommitActionView::actionButtons() const
{
    QList<VLHistoryCommitActionButton*> buttons;
    for (int index = 0; index < m_itemsLayout->count(); ++index)
        if (auto* button = qobject_cast<VLHistoryCommitActionButton*>(m_itemsLayout->itemAt(index)->widget()))
            buttons.append(button);
    return buttons;
}

void VLHistoryCommitActionView::removeAllActionButtons()
{
    // The loop runs over a separate list, because deleting a button also takes it out of the
    // layout and would shift the indexes of the rest. The actions themselves are left alone.
    for (VLHistoryCommitActionButton* button : actionButtons())
        delete button;
}

VLHistoryCommitActionButton* VLHistoryCommitActionView::addActionButtonWithTitle(const QString& title,
                                                                                 QAction* action)
{
    auto* button = new VLHistoryCommitActionButton(this);
    button->setTitle(title);
    button->setObjectName(action->objectName());
    // enabledChanged reports only later changes, so the present state has to be copied first. Both
    // connections end by themselves when the button or the action is destroyed.
    button->setEnabled(action->isEnabled());
    connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
    connect(action, &QAction::enabledChanged, button, &QWidget::setEnabled);
    m_itemsLayout->addWidget(button);
    // A new button changes its neighbour too: a lone segment is round at both ends, and once a
    // second one follows, it keeps only its left end round. All masks are therefore set again.
    updateButtonStyles();
    return button;
}

void VLHistoryCommitActionView::updateButtonStyles()
{
    const QList<VLHistoryCommitActionButton*> buttons = actionButtons();
    for (qsizetype index = 0; index < buttons.size(); ++index) {
        unsigned mask = 0;
        // The single button is handled first because it is both first and last; the test for index
        // 0 would otherwise leave its right end square.
        if (buttons.size() == 1)
            mask = VLHistoryCommitActionButton::DrawsRoundedLeftBorder |
                   VLHistoryCommitActionButton::DrawsRoundedRightBorder;
        else if (index == 0)
            mask = VLHistoryCommitActionButton::DrawsRoundedLeftBorder;
        else if (index == buttons.size() - 1)
            mask = VLHistoryCommitActionButton::DrawsLeftBorder | VLHistoryCommitActionButton::DrawsRoundedRightBorder;
        else
            mask = VLHistoryCommitActionButton::DrawsLeftBorder;
        buttons[index]->setStyleMask(mask);
    }
}

void VLHistoryCommitActionView::showActionButtons()
{
    fadeTo(1);
}

void VLHistoryCommitActionView::hideActionButtons()
{
    fadeTo(0);
}

qreal VLHistoryCommitActionView::opacity() const
{
    // During a fade this is the value of the moment, not the one being faded to.
    return m_opacityEffect->opacity();
}

void VLHistoryCommitActionView::fadeTo(qreal opacity)
{
    // Starts from the present opacity, so turning round halfway does not jump: hiding at 0.4 runs
    // from 0.4 to 0, and still takes the full duration.
    m_fade->stop();
    m_fade->setStartValue(m_opacityEffect->opacity());
    m_fade->setEndValue(opacity);
    m_fade->start();
}
