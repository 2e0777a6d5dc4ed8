#pragma once

#include <QSize>
#include <QWidget>

class QBoxLayout;

// Lays its subviews out in a row (each centred vertically) or in a column (each centred
// horizontally), at the padding between neighbours. Options tie the first and last item to the
// edges at the padding distance; an edge that is not tied leaves free space there.
class VLItemsContainerView : public QWidget {
    Q_OBJECT
public:
    enum LayoutOption {
        Vertical = 1,
        EqualSize = 2,
        FirstItemToLeft = 4,
        LastItemToRight = 8,
        FirstItemToTop = 16,
        LastItemToBottom = 32,
    };

    explicit VLItemsContainerView(QWidget* parent = nullptr);

    int layoutOptionsMask() const { return m_layoutOptionsMask; }
    void setLayoutOptionsMask(int mask);
    // Width: the gap within a row and at tied left and right edges; height: the same in a column.
    QSize padding() const { return m_padding; }
    void setPadding(const QSize& padding);

    // The container becomes the subview's parent.
    void addSubview(QWidget* subview);
    // Deletes the current subviews and adds the given ones.
    void setSubviews(const QList<QWidget*>& subviews);
    void removeAllSubviews();
    QList<QWidget*> subviews() const { return m_subviews; }

private:
    void relayout();

    QBoxLayout* m_layout;
    QList<QWidget*> m_subviews;
    QSize m_padding;
    int m_layoutOptionsMask = 0;
};
