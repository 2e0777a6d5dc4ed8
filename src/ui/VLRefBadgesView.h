#pragma once

#include "VLRefBadgeItem.h"

#include <QWidget>
#include <memory>

class VLBadgeView;
class VLGitRepository;

// Ref badges in rows that wrap within the preferred maximum width; rows past the preferred
// maximum height are left out. updateSubviews rebuilds the badges when the items or the width
// changed since the last time.
class VLRefBadgesView : public QWidget {
    Q_OBJECT
public:
    explicit VLRefBadgesView(QWidget* parent = nullptr);
    static std::unique_ptr<VLRefBadgesView>
    refBadgesViewWithRefBadgeItems(const QList<std::shared_ptr<VLRefBadgeItem>>& items);

    QList<std::shared_ptr<VLRefBadgeItem>> refBadgeItems() const { return m_refBadgeItems; }
    void setRefBadgeItems(const QList<std::shared_ptr<VLRefBadgeItem>>& items);
    // 0 or less: the view's own width, or no limit on height.
    int preferredMaxLayoutWidth() const { return m_preferredMaxLayoutWidth; }
    void setPreferredMaxLayoutWidth(int width);
    int preferredMaxLayoutHeight() const { return m_preferredMaxLayoutHeight; }
    void setPreferredMaxLayoutHeight(int height);
    std::shared_ptr<VLGitRepository> repository() const { return m_repository; }
    void setRepository(std::shared_ptr<VLGitRepository> repository) { m_repository = std::move(repository); }
    // The badges of a selected row take their items' selected colours.
    void setSelected(bool selected);

    void updateSubviews();
    // The badges shown, in order.
    QList<VLBadgeView*> badgeViews() const { return m_badgeViews; }
    QSize sizeHint() const override { return m_contentSize; }
    QSize minimumSizeHint() const override;
    // Following its own width (no preferred maximum), it is as tall as its rows at a width.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int layoutWidth() const;
    // Where badges of those sizes go, in rows within the width; the size they take together.
    QList<QRect> badgeRects(const QList<QSize>& sizes, int available, QSize* content) const;

    QList<std::shared_ptr<VLRefBadgeItem>> m_refBadgeItems;
    std::shared_ptr<VLGitRepository> m_repository;
    QList<VLBadgeView*> m_badgeViews;
    QSize m_contentSize;
    int m_preferredMaxLayoutWidth = 0;
    int m_preferredMaxLayoutHeight = 0;
    int m_laidOutWidth = -1;
    bool m_itemsChanged = true;
    bool m_selected = false;
};
