/*
 * Shows one or two pictures of an image diff with labels, badges and a note. Callers set the
 * public properties and then call update(), which picks the picture for each side, fills the
 * labels and badges and lays them out; painting uses only the images and rectangles prepared
 * there. A picture shown alone always takes the right, or second, side, so an empty right image
 * means nothing is shown. Resizing repeats the layout but not the choice of pictures.
 */
#include "VLDiffImageView.h"

#include "VLBadgeHelpers.h"
#include "VLBadgeView.h"
#include "VLDiffImageRenderer.h"
#include "VLDiffImageViewLFSPopoverViewController.h"
#include "VLDiffImageViewStyles.h"
#include "VLRepositoryViewStyles.h"
#include "VLViewStyles.h"

#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// heightForAddedImage() and the layout code both build on these, so a row of the computed height
// leaves the picture exactly the height it was measured for.
constexpr int Margin = 20;
constexpr int TopLabelHeight = 18;
constexpr int BottomLabelHeight = 16;
constexpr int LabelSpacing = 8;
constexpr int MaximumRowImageHeight = 480;
constexpr int NoteHeight = 2 * BottomLabelHeight;

VLDiffImageViewStyles& styles()
{
    return VLViewStyles::repository().diffImage();
}

// Labels start hidden; update() shows those that have a picture to go with.
QLabel* makeLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->hide();
    return label;
}

QBrush checkerboardBrush()
{
    // A 30-pixel tile with two 15-pixel squares on one diagonal; repeated by the brush, it gives
    // an unbroken checkerboard.
    QPixmap pattern(30, 30);
    pattern.fill(styles().checkerboardBackgroundColor);
    QPainter painter(&pattern);
    painter.fillRect(15, 0, 15, 15, styles().checkerboardSquareColor);
    painter.fillRect(0, 15, 15, 15, styles().checkerboardSquareColor);
    return QBrush(pattern);
}

// The canvas scaled into the available width and height, never enlarged.
QSize displaySize(const QSize& canvas, double availableWidth, double availableHeight)
{
    if (canvas.isEmpty())
        return {};
    // A 1000 by 500 canvas in a space of 400 by 300 gives min(1, 0.4, 0.6) = 0.4, so 400 by 200.
    // Negative space counts as zero.
    const double scale = std::min({1.0, std::max(0.0, availableWidth) / canvas.width(),
                                   std::max(0.0, availableHeight) / canvas.height()});
    // At least one point each way: a canvas 1000 by 1 scaled by 0.4 would otherwise lose its
    // height to rounding down.
    return QSize(std::max(1, int(std::floor(canvas.width() * scale))),
                 std::max(1, int(std::floor(canvas.height() * scale))));
}

} // namespace

VLDiffImageView::VLDiffImageView(QWidget* parent)
    : QWidget(parent)
    , m_firstImageTopLabel(makeLabel(this, "firstImageTopLabel"))
    , m_secondImageTopLabel(makeLabel(this, "secondImageTopLabel"))
    , m_firstImageLabel(makeLabel(this, "firstImageLabel"))
    , m_secondImageLabel(makeLabel(this, "secondImageLabel"))
    , m_unshownImageLabel(makeLabel(this, "unshownImageLabel"))
    , m_firstImageBadge(new VLBadgeView(this))
    , m_secondImageBadge(new VLBadgeView(this))
    , m_firstImagePopoverViewController(std::make_unique<VLDiffImageViewLFSPopoverViewController>())
    , m_secondImagePopoverViewController(std::make_unique<VLDiffImageViewLFSPopoverViewController>())
{
    setObjectName(QStringLiteral("diffImageView"));
    m_firstImageBadge->setObjectName(QStringLiteral("firstImageBadge"));
    m_secondImageBadge->setObjectName(QStringLiteral("secondImageBadge"));
    m_firstImageBadge->hide();
    m_secondImageBadge->hide();
    for (QLabel* label : {m_firstImageTopLabel, m_secondImageTopLabel}) {
        label->setFont(styles().topLabelFont);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, styles().topLabelColor);
        label->setPalette(palette);
    }
    m_unshownImageLabel->setWordWrap(true);
    for (QLabel* label : {m_firstImageLabel, m_secondImageLabel, m_unshownImageLabel}) {
        label->setFont(styles().bottomLabelFont);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, styles().bottomLabelColor);
        label->setPalette(palette);
    }
}

// Defined here because the header only forward-declares the popover class, and unique_ptr needs
// the complete type to delete it.
VLDiffImageView::~VLDiffImageView() = default;

int VLDiffImageView::heightForAddedImage(const QSize& addedImageSize, const QSize& deletedImageSize,
                                         const QSize& canvasSize, double width, bool hasUnshownImageNote)
{
    const bool hasAdded = addedImageSize.isValid() && !addedImageSize.isEmpty();
    const bool hasDeleted = deletedImageSize.isValid() && !deletedImageSize.isEmpty();
    double height = 0;
    // A narrow row leaves no width at all, never a negative one.
    if (hasAdded && hasDeleted) {
        // Must match the available width in layoutSubviews(). At width 968 it is 484 - 4 - 80 =
        // 400, so a canvas of 1000 by 600 is 240 tall and the row 240 + 90 = 330.
        const double available = std::max(0.0, width * 0.5 - 4 - 80);
        const double w = std::max(canvasSize.width(), 1);
        height = canvasSize.height();
        if (w > available)
            height *= available / w;
    } else if (hasAdded || hasDeleted) {
        // A picture alone is measured by its own size, not by the canvas, and has the whole width
        // less both margins.
        const QSize size = hasAdded ? addedImageSize : deletedImageSize;
        const double available = std::max(0.0, width - 2 * Margin);
        const double w = std::max(size.width(), 1);
        height = size.height();
        if (w > available)
            height *= available / w;
    }
    // Rounded up, since a row a fraction too short would make the layout shrink the picture. The
    // cap applies to the picture alone; a note adds 32 + 8 = 40 on top.
    return int(std::ceil(std::min<double>(MaximumRowImageHeight, height))) + Margin + BottomLabelHeight +
           Margin + TopLabelHeight + 2 * LabelSpacing + (hasUnshownImageNote ? NoteHeight + LabelSpacing : 0);
}

bool VLDiffImageView::showsBothImages() const
{
    return viewMode == VLDiffImageViewMode::TwoUp && !addedImage.isNull() && !deletedImage.isNull();
}

// Hides QWidget::update(), which is not virtual: a call through a QWidget pointer only repaints
// and does not rebuild anything.
void VLDiffImageView::update()
{
    const bool hasAdded = !addedImage.isNull();
    const bool hasDeleted = !deletedImage.isNull();
    const bool both = showsBothImages();
    bool showNew = hasAdded;
    // With both pictures in One-Up, only New selects the added one; any other value, None
    // included, shows the old one.
    if (hasAdded && hasDeleted && viewMode == VLDiffImageViewMode::OneUp)
        showNew = visibleImage == VLDiffImageVisibleImage::New;
    m_leftImage = both ? deletedImage : QImage();
    m_rightImage = showNew ? addedImage : deletedImage;
    if (!hasAdded && !hasDeleted)
        m_rightImage = QImage();
    // paintSide() tells a stale cache by its pixel size alone, so a new picture of the same size
    // would otherwise be painted with the old one's pixels.
    m_leftPixmap = QPixmap();
    m_rightPixmap = QPixmap();

    m_firstImageTopLabel->setText(both ? QStringLiteral("OLD") : QString());
    m_firstImageLabel->setText(both ? deletedImageDescription : QString());
    if (hasAdded || hasDeleted) {
        m_secondImageTopLabel->setText(showNew ? QStringLiteral("NEW") : QStringLiteral("OLD"));
        m_secondImageLabel->setText(showNew ? addedImageDescription : deletedImageDescription);
    }
    updateBadge(m_firstImageBadge, m_firstImagePopoverViewController.get(),
                both ? deletedImagePointer : std::nullopt);
    // Two-up with one picture shows no badge: the badge belongs to a side that is drawn alone.
    std::optional<VLGitLFSPointer> secondPointer;
    // Side by side, the second badge belongs to the added picture. With both pictures but one
    // drawn, it follows the one shown. In Single mode the deleted side's pointer wins if it is
    // set, otherwise the added side's is used.
    if (both)
        secondPointer = addedImagePointer;
    else if (hasAdded && hasDeleted)
        secondPointer = showNew ? addedImagePointer : deletedImagePointer;
    else if (viewMode == VLDiffImageViewMode::Single)
        secondPointer = deletedImagePointer ? deletedImagePointer : addedImagePointer;
    updateBadge(m_secondImageBadge, m_secondImagePopoverViewController.get(),
                hasAdded || hasDeleted ? secondPointer : std::nullopt);

    m_firstImageTopLabel->setVisible(both);
    m_firstImageLabel->setVisible(both);
    m_secondImageTopLabel->setVisible(hasAdded || hasDeleted);
    m_secondImageLabel->setVisible(hasAdded || hasDeleted);
    m_unshownImageLabel->setText(unshownImageNote);
    // The note needs a picture above it; with neither picture, it stays hidden even when its text
    // is set.
    m_unshownImageLabel->setVisible(!unshownImageNote.isEmpty() && (hasAdded || hasDeleted));
    // Runs after the visibility changes, because the layout reserves space for the note and places
    // the badges only if they are visible.
    layoutSubviews();
    QWidget::update();
}

void VLDiffImageView::reset()
{
    // The view mode, visible image, canvas size and background colour keep their values; only the
    // pictures and what describes them are cleared.
    addedImage = QImage();
    deletedImage = QImage();
    addedImageDescription.clear();
    deletedImageDescription.clear();
    unshownImageNote.clear();
    addedImagePointer.reset();
    deletedImagePointer.reset();
    // update() leaves the second side's texts alone when there is no picture, so they are emptied
    // here.
    for (QLabel* label : {m_firstImageTopLabel, m_secondImageTopLabel, m_firstImageLabel, m_secondImageLabel})
        label->setText(QString());
    update();
}

void VLDiffImageView::updateBadge(VLBadgeView* badge, VLDiffImageViewLFSPopoverViewController* popover,
                                  const std::optional<VLGitLFSPointer>& pointer)
{
    // The badge lets go of its item and popover as well as hiding, so nothing of the previous
    // picture's pointer stays attached.
    if (!pointer) {
        badge->setItem(nullptr);
        badge->setPopoverViewController(nullptr);
        badge->hide();
        return;
    }
    badge->setItem(
        VLBadgeHelpers::badgeItemForLFSImageBadge(QVariant::fromValue(pointer->stringRepresentation())));
    // The popover gets the pointer before it is attached to the badge. It stays owned by this
    // view, which keeps one for each side.
    popover->updateWith(pointer);
    badge->setPopoverViewController(popover);
    badge->update();
    badge->show();
}

void VLDiffImageView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void VLDiffImageView::layoutSubviews()
{
    // Emptied first, so that the early return leaves nothing for paintEvent() to draw but the
    // background.
    m_leftImageRect = QRect();
    m_rightImageRect = QRect();
    if (m_rightImage.isNull())
        return;
    const int w = width();
    const int h = height();
    if (!m_leftImage.isNull()) {
        const double available = std::max(0.0, w * 0.5 - 4 - 80);
        // At width 968 the left area spans 0 to 480 and the right one starts at 484, leaving 4
        // points between them. Both sides get the same available width, so pictures on a shared
        // canvas come out at the same scale.
        placeSide(QRect(0, Margin, std::max(0, w / 2 - 4), std::max(0, h - 2 * Margin)), available,
                  m_leftImage, m_firstImageTopLabel, m_firstImageLabel, m_firstImageBadge, &m_leftImageRect);
        placeSide(QRect(w / 2, Margin, w - w / 2, std::max(0, h - 2 * Margin)), available, m_rightImage,
                  m_secondImageTopLabel, m_secondImageLabel, m_secondImageBadge, &m_rightImageRect);
    } else {
        // isVisibleTo() also holds while this view itself is not on screen yet, so a layout made
        // before the first show already counts the note. Its space comes off the picture's area.
        const int noteSpace = m_unshownImageLabel->isVisibleTo(this) ? NoteHeight + LabelSpacing : 0;
        placeSide(QRect(0, Margin, w, std::max(0, h - 2 * Margin - noteSpace)), std::max(0, w - 2 * Margin),
                  m_rightImage, m_secondImageTopLabel, m_secondImageLabel, m_secondImageBadge,
                  &m_rightImageRect);
        if (noteSpace)
            m_unshownImageLabel->setGeometry(Margin,
                                             m_secondImageLabel->geometry().bottom() + 1 + LabelSpacing,
                                             std::max(0, w - 2 * Margin), NoteHeight);
    }
}

void VLDiffImageView::placeSide(const QRect& area, double availableWidth, const QImage& image,
                                QLabel* topLabel, QLabel* bottomLabel, VLBadgeView* badge, QRect* imageRect)
{
    // Without a shared canvas, the picture's own size serves as one.
    const QSize canvas = canvasSize.isEmpty() ? image.size() : canvasSize;
    const QSize size = displaySize(canvas, availableWidth,
                                   area.height() - TopLabelHeight - BottomLabelHeight - 2 * LabelSpacing);
    // Centred in the area both ways; the labels are then placed from the picture's edges and move
    // with it.
    const int left = area.left() + (area.width() - size.width()) / 2;
    const int top = area.top() + (area.height() - size.height()) / 2;
    *imageRect = QRect(QPoint(left, top), size);
    topLabel->setGeometry(area.left(), top - LabelSpacing - TopLabelHeight, area.width(), TopLabelHeight);
    // The description is as wide as its text and centred under the picture. The badge goes to its
    // right without shifting it, so text and badge together sit off centre.
    const int labelWidth = bottomLabel->sizeHint().width();
    const int labelLeft = imageRect->center().x() - labelWidth / 2;
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 before the spacing.
    bottomLabel->setGeometry(labelLeft, imageRect->bottom() + 1 + LabelSpacing, labelWidth,
                             BottomLabelHeight);
    if (badge->isVisibleTo(this))
        badge->setGeometry(labelLeft + labelWidth + LabelSpacing, imageRect->bottom() + 1 + LabelSpacing,
                           badge->sizeHint().width(), BottomLabelHeight);
}

void VLDiffImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The caller's colour wins when it is valid; otherwise the style's background is used, here
    // and behind each picture.
    painter.fillRect(rect(), backgroundColor.isValid() ? backgroundColor : styles().backgroundColor);
    if (!m_leftImageRect.isEmpty())
        paintSide(painter, m_leftImageRect, m_leftImage, &m_leftPixmap);
    if (!m_rightImageRect.isEmpty())
        paintSide(painter, m_rightImageRect, m_rightImage, &m_rightPixmap);
}

void VLDiffImageView::paintSide(QPainter& painter, const QRect& displayRect, const QImage& image,
                                QPixmap* cache)
{
    const QSize canvas = canvasSize.isEmpty() ? image.size() : canvasSize;
    // Canvas to display: with a 1000 by 600 canvas shown at 400 by 240 the scale is 0.4, so a 500
    // by 300 picture centred at (250, 150) is drawn 200 by 120 at offset (100, 60).
    const double scale = double(displayRect.width()) / canvas.width();
    // A picture alone fills its canvas; of two, each lies centred on the shared one.
    const QRectF onCanvas = canvasSize.isEmpty() || canvasSize == image.size()
                                ? QRectF(QPointF(0, 0), image.size())
                                : QRectF(VLDiffImageRenderer::centerRectForImageSize(image.size(), canvas));
    // toAlignedRect() rounds outwards to whole points, which can reach past the canvas, so the
    // result is clipped to the display rectangle.
    const QRect target =
        QRectF(displayRect.left() + onCanvas.left() * scale, displayRect.top() + onCanvas.top() * scale,
               onCanvas.width() * scale, onCanvas.height() * scale)
            .toAlignedRect()
            .intersected(displayRect);
    painter.fillRect(displayRect, backgroundColor.isValid() ? backgroundColor : styles().backgroundColor);
    // Starts the pattern at the picture's corner instead of the widget's, so it looks the same
    // wherever the picture is placed.
    painter.setBrushOrigin(target.topLeft());
    painter.fillRect(target, checkerboardBrush());
    const qreal ratio = devicePixelRatioF();
    // Scaled to device pixels to stay sharp: a target of 400 by 240 at a ratio of 2 needs 800 by
    // 480.
    const QSize pixels = (QSizeF(target.size()) * ratio).toSize();
    // Smooth scaling is costly, so it is repeated only when the pixel size changes, through a
    // resize or a move to a screen with another ratio.
    if (cache->isNull() || cache->size() != pixels) {
        *cache = QPixmap::fromImage(
            image.size() == pixels ? image
                                   : image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        // Without the ratio, the pixmap would be drawn at its pixel size, twice too large at a
        // ratio of 2.
        cache->setDevicePixelRatio(ratio);
    }
    painter.drawPixmap(target.topLeft(), *cache);
    painter.setPen(QPen(styles().imageBorderColor, 0));
    painter.setBrush(Qt::NoBrush);
    // Half a point outwards puts the thin line just outside the picture, so it covers none of its
    // edge pixels.
    painter.drawRect(QRectF(target).adjusted(-0.5, -0.5, 0.5, 0.5));
}
