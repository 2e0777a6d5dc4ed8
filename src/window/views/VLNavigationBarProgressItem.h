#pragma once

#include <QAbstractButton>
#include <QMargins>

// A bar button that shows the overall progress of the cloning queue inside its own frame: a
// rounded ground, a fill that grows with the share done, an image at the leading end and a title
// at the trailing end. It shows progress only while its maximum is above 0.
class VLNavigationBarProgressItem : public QAbstractButton {
    Q_OBJECT
public:
    enum class ProgressStyle : qint64 { Default = 0, Bordered = 1, Line = 2 };

    explicit VLNavigationBarProgressItem(QWidget* parent = nullptr);

    ProgressStyle progressStyle() const { return m_progressStyle; }
    void setProgressStyle(ProgressStyle style);
    double currentProgressValue() const { return m_currentProgressValue; }
    void setCurrentProgressValue(double value);
    double minProgressValue() const { return m_minProgressValue; }
    void setMinProgressValue(double value);
    double maxProgressValue() const { return m_maxProgressValue; }
    void setMaxProgressValue(double value);
    bool isActive() const { return m_maxProgressValue > 0; }
    // The share done, current ÷ maximum, held within 0…1; 0 while inactive.
    double fractionDone() const;
    // Where the fill goes in the item's bounds; empty while inactive.
    QRect progressRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ProgressStyle m_progressStyle = ProgressStyle::Default;
    double m_currentProgressValue = 0;
    double m_minProgressValue = 0;
    double m_maxProgressValue = 0;
    double m_borderRadius = 4;
    double m_progressLineWidth = 2;
    QMargins m_edgeInsets{6, 2, 6, 2};
};
