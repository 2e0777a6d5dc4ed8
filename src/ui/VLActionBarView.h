#pragma once

#include "VLActionBarItem.h"

#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>

class QHBoxLayout;

// A bar of action buttons and segmented groups; a click runs the action's block.
class VLActionBarView : public QWidget {
    Q_OBJECT
public:
    enum Alignment { Leading = 0, Trailing = 2 };

    explicit VLActionBarView(QWidget* parent = nullptr);

    // 2 puts the items at the trailing edge, any other value at the leading edge.
    void setAlignment(int alignment);
    void updateWithItems(const QList<std::shared_ptr<VLActionBarItem>>& items);
    const QList<std::shared_ptr<VLActionBarItem>>& items() const { return m_items; }

    // Fades the bar in; hide fades it out, or hides it at once when not animated.
    void show();
    void hide(bool animated = true);

private:
    void rebuild();
    QWidget* makeGroup(const std::shared_ptr<VLActionBarGroup>& group);

    QHBoxLayout* m_layout;
    QList<std::shared_ptr<VLActionBarItem>> m_items;
    int m_alignment = Leading;
    // The fade deletes itself when it stops: a plain pointer would dangle after it.
    QPointer<QPropertyAnimation> m_fade;
};
