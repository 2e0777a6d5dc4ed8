#include "VLCollapsableView.h"

#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The height at which the window shows all its text at its width. A window whose layout holds
// wrapping text gets no minimum height from Qt, which then squeezed those texts by lines.
int fittingHeight(const QWidget& window)
{
    int needed = window.hasHeightForWidth() ? window.heightForWidth(window.width()) : -1;
    needed = std::max(needed, window.minimumSizeHint().height());
    // Never past the screen's bottom edge, where no one could reach its buttons.
    if (const QScreen* screen = window.screen())
        needed = std::min(needed, screen->availableGeometry().height() -
                                      (window.frameGeometry().height() - window.height()));
    return needed;
}

} // namespace

VLCollapsableView::VLCollapsableView(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void VLCollapsableView::setContentView(QWidget* contentView)
{
    if (m_contentView == contentView)
        return;
    if (m_contentView)
        m_contentView->deleteLater();
    m_contentView = contentView;
    if (contentView) {
        layout()->addWidget(contentView);
        contentView->setVisible(m_expanded);
    }
    updateSize(false);
}

void VLCollapsableView::expandViewAnimated(bool animated)
{
    m_expanded = true;
    if (m_contentView)
        m_contentView->show();
    animateHeight(contentHeight(), animated,
                  m_delegate ? &VLCollapsableViewDelegate::collapsableViewDidExpand : nullptr);
}

void VLCollapsableView::collapseViewAnimated(bool animated)
{
    m_expanded = false;
    animateHeight(0, animated, m_delegate ? &VLCollapsableViewDelegate::collapsableViewDidCollapse : nullptr);
}

void VLCollapsableView::toggleViewAnimated(bool animated)
{
    if (m_expanded)
        collapseViewAnimated(animated);
    else
        expandViewAnimated(animated);
}

void VLCollapsableView::updateSize(bool animated)
{
    animateHeight(m_expanded ? contentHeight() : 0, animated, nullptr);
}

int VLCollapsableView::contentHeight() const
{
    if (!m_contentView)
        return 0;
    // A wrapping text takes the lines it needs at the width it is given, not those of its size
    // hint's narrower guess, which leave blank rows around a short message.
    if (m_contentView->hasHeightForWidth() && width() > 0)
        return std::max(m_contentView->heightForWidth(width()), m_contentView->minimumHeight());
    // A widget without a layout has no size hint; its minimum height is what it asks for then.
    return std::max(m_contentView->sizeHint().height(), m_contentView->minimumHeight());
}

void VLCollapsableView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The content's height may follow its width: an expanded area takes it at its new width.
    const bool animating = m_animation && m_animation->state() == QAbstractAnimation::Running;
    if (m_expanded && !animating && event->oldSize().width() != width() && m_contentView &&
        m_contentView->hasHeightForWidth()) {
        const int guessedHeight = height();
        updateSize(false);
        // Sized before it had its real width (a sheet that opens with its error shown), the area
        // gets it only as the window shows, already as tall as that first, narrower guess.
        if (!isVisible())
            shrinkWindowBy(guessedHeight - height());
    }
}

void VLCollapsableView::hideEvent(QHideEvent* event)
{
    // Nothing shows the rest of the animation: it ends at once, while the application still runs
    // (a sheet kept after it closed may be destroyed only after the application is gone).
    if (m_animation && m_animation->state() == QAbstractAnimation::Running)
        m_animation->setCurrentTime(m_animation->totalDuration());
    QWidget::hideEvent(event);
}

void VLCollapsableView::animateHeight(int height, bool animated, DelegateCall didChange)
{
    if (m_animation)
        m_animation->stop();
    const auto finish = [this, animated, didChange] {
        // Out of sight is out of the focus chain too: Tab went on into the fields of a collapsed
        // part, and what was typed there went to a control nobody could see.
        if (m_contentView && !m_expanded)
            m_contentView->hide();
        if (didChange && m_delegate)
            (m_delegate->*didChange)(*this, animated);
    };
    const int previousHeight = isVisible() ? this->height() : height;
    if (!animated || m_animationDuration <= 0 || !isVisible()) {
        setFixedHeight(height);
        // The content takes the new height now: an area sized while hidden is not laid out again
        // when it shows at that height, and a label left taller drew its text below the area's edge.
        if (QLayout* content = layout())
            content->setGeometry(rect());
        shrinkWindowBy(previousHeight - height);
        growWindowToFit();
        finish();
        return;
    }
    auto* animation = new QPropertyAnimation(this, "maximumHeight", this);
    m_animation = animation;
    animation->setDuration(int(m_animationDuration * 1000));
    animation->setStartValue(this->height());
    animation->setEndValue(height);
    setMinimumHeight(0);
    connect(animation, &QPropertyAnimation::finished, this, [this, height, previousHeight, finish] {
        setFixedHeight(height);
        shrinkWindowBy(previousHeight - height);
        growWindowToFit();
        finish();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void VLCollapsableView::shrinkWindowBy(int height)
{
    // A window grows by itself to hold what expands, but keeps its height when a part collapses:
    // the room it leaves would stay as an empty row in the middle of the dialogue.
    QWidget* top = window();
    if (height <= 0 || top == this || !top->isVisible())
        return;
    // A turn later, its layout run again: until then the window's minimum may still hold room of
    // what collapsed, and a text that wraps may not have its new height yet; either stopped the
    // resize short, leaving a gap where the part was.
    QTimer::singleShot(0, top, [top, height] {
        if (QLayout* layout = top->layout())
            layout->activate();
        top->resize(top->width(), std::max(fittingHeight(*top), top->height() - height));
    });
}

void VLCollapsableView::growWindowToFit()
{
    // Qt grows no window for what expands beside wrapping text: the expanding part took its room
    // from the texts around it, and a message of three lines showed two.
    QWidget* top = window();
    if (top == this || !top->isVisible())
        return;
    // Every layout up to the window learns of the new height now, not from its posted request.
    for (QWidget* widget = parentWidget(); widget && widget != top; widget = widget->parentWidget())
        widget->updateGeometry();
    if (QLayout* layout = top->layout())
        layout->activate();
    const int needed = fittingHeight(*top);
    if (needed > top->height())
        top->resize(top->width(), needed);
}
