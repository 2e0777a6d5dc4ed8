#pragma once

#include <QMargins>
#include <QWidget>

class QHBoxLayout;

// Lays its subviews out in a row, in order, inside the edge insets and at the spacing between
// them; each is vertically centred when the top and bottom insets are both 0, else placed at the
// top inset. Its size hint is that of the row.
class VLStackView : public QWidget {
    Q_OBJECT
public:
    explicit VLStackView(QWidget* parent = nullptr);

    QMargins edgeInsets() const { return m_edgeInsets; }
    void setEdgeInsets(const QMargins& insets);
    int interitemSpacing() const { return m_interitemSpacing; }
    void setInteritemSpacing(int spacing);

    // The stack view becomes the subview's parent.
    void addSubview(QWidget* subview);
    // Deletes the current subviews and adds the given ones.
    void setSubviews(const QList<QWidget*>& subviews);
    void removeAllSubviews();
    QList<QWidget*> subviews() const { return m_subviews; }
    // Lays the subviews out again after a change.
    void update();

private:
    QHBoxLayout* m_layout;
    QList<QWidget*> m_subviews;
    QMargins m_edgeInsets;
    int m_interitemSpacing = 0;
};
