#pragma once

#include "VLDiffImageViewMode.h"
#include "VLGitLFSPointer.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class VLBadgeView;
class VLDiffImageViewLFSPopoverViewController;

// The pictures of one image diff: side by side ("Two-Up", old left), one at a time ("One-Up"), or
// the only one there is, each under a top label ("OLD"/"NEW") and over its description, with an
// "LFS" badge that opens the pointer when the side is stored as one. Each picture lies centred on
// the canvas both share, over a checkerboard, framed by a 1-point border; all painted at display
// scale, never enlarged past the canvas. Main thread only.
class VLDiffImageView : public QWidget {
    Q_OBJECT
public:
    explicit VLDiffImageView(QWidget* parent = nullptr);
    ~VLDiffImageView() override;

    // The height a row of this width needs: the picture capped at 480 points, plus 90, plus two
    // lines for the note on a side that cannot be shown.
    static int heightForAddedImage(const QSize& addedImageSize, const QSize& deletedImageSize,
                                   const QSize& canvasSize, double width, bool hasUnshownImageNote = false);

    VLDiffImageViewMode viewMode = VLDiffImageViewMode::TwoUp;
    VLDiffImageVisibleImage visibleImage = VLDiffImageVisibleImage::None;
    QImage addedImage;
    QImage deletedImage;
    std::optional<VLGitLFSPointer> addedImagePointer;
    std::optional<VLGitLFSPointer> deletedImagePointer;
    QString addedImageDescription;
    QString deletedImageDescription;
    // Why the other side is not drawn beside the one shown; shown under it when set.
    QString unshownImageNote;
    QSize canvasSize;
    QColor backgroundColor;

    // Rebuilds labels, badges and pictures from the properties.
    void update();
    void reset();

    QLabel* firstImageTopLabel() const { return m_firstImageTopLabel; }
    QLabel* secondImageTopLabel() const { return m_secondImageTopLabel; }
    QLabel* firstImageLabel() const { return m_firstImageLabel; }
    QLabel* secondImageLabel() const { return m_secondImageLabel; }
    QLabel* unshownImageLabel() const { return m_unshownImageLabel; }
    VLBadgeView* firstImageBadge() const { return m_firstImageBadge; }
    VLBadgeView* secondImageBadge() const { return m_secondImageBadge; }
    // Where the left (two-up only) and right pictures are painted; empty when not shown.
    QRect leftImageRect() const { return m_leftImageRect; }
    QRect rightImageRect() const { return m_rightImageRect; }
    const QImage& leftImage() const { return m_leftImage; }
    const QImage& rightImage() const { return m_rightImage; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool showsBothImages() const;
    void layoutSubviews();
    void placeSide(const QRect& area, double availableWidth, const QImage& image, QLabel* topLabel,
                   QLabel* bottomLabel, VLBadgeView* badge, QRect* imageRect);
    void paintSide(QPainter& painter, const QRect& displayRect, const QImage& image, QPixmap* cache);
    void updateBadge(VLBadgeView* badge, VLDiffImageViewLFSPopoverViewController* popover,
                     const std::optional<VLGitLFSPointer>& pointer);

    QLabel* m_firstImageTopLabel;
    QLabel* m_secondImageTopLabel;
    QLabel* m_firstImageLabel;
    QLabel* m_secondImageLabel;
    QLabel* m_unshownImageLabel;
    VLBadgeView* m_firstImageBadge;
    VLBadgeView* m_secondImageBadge;
    std::unique_ptr<VLDiffImageViewLFSPopoverViewController> m_firstImagePopoverViewController;
    std::unique_ptr<VLDiffImageViewLFSPopoverViewController> m_secondImagePopoverViewController;
    QImage m_leftImage;
    QImage m_rightImage;
    QRect m_leftImageRect;
    QRect m_rightImageRect;
    // The pictures scaled to their display rectangles, made again when those change.
    QPixmap m_leftPixmap;
    QPixmap m_rightPixmap;
};
