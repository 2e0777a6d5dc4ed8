#pragma once

#include "VLCollapsableViewDelegate.h"

#include <QPointer>
#include <QWidget>

class QPropertyAnimation;

// Shows one content view and collapses to height 0 or expands to the content's height, animated
// when asked. The delegate hears of each change once it is complete.
class VLCollapsableView : public QWidget {
    Q_OBJECT
public:
    explicit VLCollapsableView(QWidget* parent = nullptr);

    QWidget* contentView() const { return m_contentView; }
    // The view becomes the content (a child of this view); the previous content is deleted.
    void setContentView(QWidget* contentView);
    void setDelegate(VLCollapsableViewDelegate* delegate) { m_delegate = delegate; }
    double animationDuration() const { return m_animationDuration; }
    void setAnimationDuration(double seconds) { m_animationDuration = seconds; }

    bool isExpanded() const { return m_expanded; }
    void expandViewAnimated(bool animated);
    void collapseViewAnimated(bool animated);
    void toggleViewAnimated(bool animated);
    // Takes the content's current height when expanded.
    void updateSize(bool animated);

protected:
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    using DelegateCall = void (VLCollapsableViewDelegate::*)(VLCollapsableView&, bool);
    int contentHeight() const;
    void animateHeight(int height, bool animated, DelegateCall didChange);
    void shrinkWindowBy(int height);
    void growWindowToFit();

    QPointer<QWidget> m_contentView;
    VLCollapsableViewDelegate* m_delegate = nullptr;
    QPointer<QPropertyAnimation> m_animation;
    double m_animationDuration = 0.2;
    bool m_expanded = true;
};
