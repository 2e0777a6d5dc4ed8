/*
 * Turns action bar items into Qt buttons and can fade the whole bar out. New items or a new
 * alignment lead to rebuild, which makes the widgets afresh from m_items, so lasting state belongs
 * in the items and not in the buttons. A click runs the action's block and, in a switch, then
 * updates the selected flags. show and hide share the fade and its opacity effect.
 */
#include "VLActionBarView.h"

#include "KDLayoutAdditions.h"

#include <QButtonGroup>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QToolButton>

namespace {

constexpr int FadeMilliseconds = 200;

QToolButton* makeButton(const std::shared_ptr<VLActionBarAction>& action, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(action->title());
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    // The captured pointer keeps the action alive as long as this connection, even after m_items
    // is replaced.
    QObject::connect(button, &QToolButton::clicked, button, [action] { action->perform(); });
    return button;
}

} // namespace

VLActionBarView::VLActionBarView(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(8, 4, 8, 4);
    m_layout->setSpacing(8);
}

void VLActionBarView::setAlignment(int alignment)
{
    // Any value other than Trailing counts as Leading.
    m_alignment = alignment == Trailing ? Trailing : Leading;
    rebuild();
}

void VLActionBarView::updateWithItems(const QList<std::shared_ptr<VLActionBarItem>>& items)
{
    m_items = items;
    rebuild();
}

void VLActionBarView::show()
{
    if (m_fade)
        m_fade->stop();
    // A fade stopped halfway does not emit finished, so it no longer hides the bar, but its effect
    // would leave the bar half transparent.
    setGraphicsEffect(nullptr);
    QWidget::show();
}

void VLActionBarView::hide(bool animated)
{
    // A bar that is not visible has nothing to fade.
    if (!animated || !isVisible()) {
        QWidget::hide();
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(this);
    setGraphicsEffect(effect); // the widget owns the effect
    m_fade = new QPropertyAnimation(effect, "opacity", this);
    m_fade->setDuration(FadeMilliseconds);
    m_fade->setStartValue(1.0);
    m_fade->setEndValue(0.0);
    connect(m_fade, &QPropertyAnimation::finished, this, [this] {
        QWidget::hide();
        setGraphicsEffect(nullptr);
    });
    m_fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void VLActionBarView::rebuild()
{
    KDRemoveAllLayoutItems(m_layout, true);
    // A stretch before the buttons pushes them to the far end; one after them keeps them at the
    // start.
    if (m_alignment == Trailing)
        m_layout->addStretch();
    for (const auto& item : m_items) {
        if (auto action = std::dynamic_pointer_cast<VLActionBarAction>(item))
            m_layout->addWidget(makeButton(action, this));
        else if (auto group = std::dynamic_pointer_cast<VLActionBarGroup>(item))
            m_layout->addWidget(makeGroup(group));
    }
    if (m_alignment != Trailing)
        m_layout->addStretch();
}

QWidget* VLActionBarView::makeGroup(const std::shared_ptr<VLActionBarGroup>& group)
{
    auto* segments = new QWidget(this);
    auto* layout = new QHBoxLayout(segments);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* buttons = new QButtonGroup(segments);
    buttons->setExclusive(group->representsSwitch());
    for (const auto& action : group->actions()) {
        QToolButton* button = makeButton(action, segments);
        // setChecked does nothing on a button that is not checkable, so a selected action outside
        // a switch needs this too.
        button->setCheckable(group->representsSwitch() || action->isSelected());
        button->setChecked(action->isSelected());
        buttons->addButton(button);
        layout->addWidget(button);
        if (group->representsSwitch()) {
            // Slots run in the order they were connected, so the block from makeButton runs first
            // and still sees the old flags. With A selected among A, B and C, a click on B runs
            // B's block and then leaves only B selected.
            connect(button, &QToolButton::clicked, button, [group, action] {
                for (const auto& other : group->actions())
                    other->setSelected(other == action);
            });
        }
    }
    segments->setEnabled(group->isEnabled());
    return segments;
}
