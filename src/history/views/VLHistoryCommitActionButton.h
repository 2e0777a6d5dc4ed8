#pragma once

#include <QAbstractButton>

// One segment of the commit action strip: its title in capitals, drawn as a rounded or straight
// segment as its style mask says, in the highlighted colours while pressed.
class VLHistoryCommitActionButton : public QAbstractButton {
    Q_OBJECT
public:
    enum StyleMask : unsigned {
        DrawsLeftBorder = 1,
        DrawsRoundedLeftBorder = 2,
        DrawsRightBorder = 4,
        DrawsRoundedRightBorder = 8,
    };

    explicit VLHistoryCommitActionButton(QWidget* parent = nullptr);

    // Stored in upper case.
    void setTitle(const QString& title);
    unsigned styleMask() const { return m_styleMask; }
    void setStyleMask(unsigned styleMask);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    unsigned m_styleMask = 0;
    QMargins m_edgeInsets{8, 4, 8, 4};
    qreal m_cornerRadius = 8;
    qreal m_borderWidth = 1;
};
