#pragma once

#include <QMargins>
#include <QSize>
#include <QWidget>

// The chevron between a ref and its tracking ref, pointing from the ref to the one it tracks.
class VLRefControlDividerView : public QWidget {
    Q_OBJECT
public:
    explicit VLRefControlDividerView(QWidget* parent = nullptr);

    QSize dividerIconSize() const { return m_dividerIconSize; }
    QMargins dividerIconInsets() const { return m_dividerIconInsets; }
    void setDividerIconInsets(const QMargins& insets);

    // The icon and its insets.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize m_dividerIconSize{4, 8};
    QMargins m_dividerIconInsets{2, 2, 2, 2};
};
