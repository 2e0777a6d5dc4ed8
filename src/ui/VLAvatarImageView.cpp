/*
 * Shows a round avatar that falls back from the loaded picture to the placeholder image and then
 * to initials. The setters for name and addresses only store values; update(), also run whenever
 * the view is shown, sets the tool tip and requests the picture. The loader's answer comes back
 * through a completion that stores the image and repaints. Painting itself never starts a load.
 */
#include "VLAvatarImageView.h"

#include "VLAvatarImageLoader.h"
#include "VLGeneralViewStyles.h"
#include "VLViewStyles.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <algorithm>

VLAvatarImageView::VLAvatarImageView(QWidget* parent)
    : QWidget(parent)
{
}

void VLAvatarImageView::setAvatarName(const QString& name)
{
    m_avatarName = name;
}

void VLAvatarImageView::setGravatarEmailAddress(const QString& address)
{
    m_gravatarEmailAddress = address;
}

void VLAvatarImageView::setCustomAvatarImageURL(const QUrl& url)
{
    m_customAvatarImageURL = url;
}

void VLAvatarImageView::setPlaceholderImage(const QImage& image)
{
    m_placeholderImage = image;
    QWidget::update();
}

void VLAvatarImageView::setPreferredMaxLayoutSize(const QSize& size)
{
    // Also decides the pixel size asked for in a lookup, which takes effect at the next update().
    m_preferredMaxLayoutSize = size;
    updateGeometry();
}

void VLAvatarImageView::update()
{
    if (!isVisible())
        return;
    const QString address = m_gravatarEmailAddress.trimmed();
    // With both name and address the tip reads "name <address>"; when one is empty, joining them
    // leaves just the other.
    if (!m_toolTipText.isEmpty())
        setToolTip(m_toolTipText);
    else
        setToolTip(address.isEmpty() || m_avatarName.isEmpty()
                       ? m_avatarName + address
                       : QStringLiteral("%1 <%2>").arg(m_avatarName, address));
    loadImage();
    // Qualified, as the plain name would call this method again without end.
    QWidget::update();
}

QSize VLAvatarImageView::sizeHint() const
{
    return m_preferredMaxLayoutSize;
}

QString VLAvatarImageView::initialsForName(const QString& name)
{
    // A word's first letter or digit: the quotes, brackets and commas of a name make no initial.
    QStringList letters;
    for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const auto letter = std::find_if(word.cbegin(), word.cend(),
                                         [](QChar character) { return character.isLetterOrNumber(); });
        if (letter != word.cend())
            letters.append(QString(*letter));
    }
    if (letters.isEmpty())
        return {};
    // "Ann (Bob) Lee" collects A, B and L and gives "AL"; a single word gives one letter, and a
    // name without letters or digits gives an empty string.
    QString initials = letters.first();
    if (letters.size() > 1)
        initials += letters.last();
    return initials.toUpper();
}

void VLAvatarImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The circle takes the shorter side and is centred: a 40 by 32 view paints 32 by 32 from x =
    // 4.
    const int side = std::min(width(), height());
    if (!isEnabled())
        painter.setOpacity(0.5);
    paintAvatar(painter, QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side),
                m_image.isNull() ? m_placeholderImage : m_image, m_avatarName);
}

void VLAvatarImageView::paintAvatar(QPainter& painter, const QRectF& circle, const QImage& image,
                                    const QString& name)
{
    // The painter may belong to a row that goes on painting, so clip, font and pen are put back at
    // the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addEllipse(circle);
    painter.setClipPath(clip);
    if (!image.isNull()) {
        painter.drawImage(circle, image);
    } else {
        const VLGeneralViewStyles& styles = VLViewStyles::general();
        painter.fillRect(circle, styles.grayBadgeBackgroundColor);
        QFont font = styles.defaultFont;
        // Two fifths of the circle: a height of 32 gives 64 / 5 = 12 pixels, and a height of 10
        // would give 4 but is raised to 6.
        font.setPixelSize(std::max(6, int(circle.height()) * 2 / 5));
        painter.setFont(font);
        painter.setPen(styles.secondaryTextColor);
        painter.drawText(circle, Qt::AlignCenter, initialsForName(name));
    }
    painter.restore();
}

void VLAvatarImageView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    update();
}

void VLAvatarImageView::loadImage()
{
    // Device pixels, so that the picture is sharp on dense screens: 32 at a ratio of 2 asks for
    // 64.
    const int pixelSize = int(std::max(m_preferredMaxLayoutSize.width(), m_preferredMaxLayoutSize.height()) *
                              devicePixelRatioF());
    QUrl url = m_customAvatarImageURL;
    if (url.isEmpty())
        url = VLAvatarImageLoader::sharedLoader()
                  .gravatarURL(m_gravatarEmailAddress, pixelSize)
                  .value_or(QUrl());
    // Repeated updates for an unchanged address keep the picture and request nothing, even when
    // the earlier load failed.
    if (m_hasLoadedURL && url == m_loadedURL)
        return;
    // Recorded before the request, because a cached picture arrives inside loadImage() and is
    // compared with m_loadedURL. The old image is cleared so that it does not stand for the new
    // address meanwhile.
    m_hasLoadedURL = true;
    m_loadedURL = url;
    m_image = QImage();
    if (url.isEmpty())
        return;
    // The view may be destroyed while the loader still holds the completion; the guarded pointer
    // is null by then.
    QPointer<VLAvatarImageView> guard(this);
    VLAvatarImageLoader::sharedLoader().loadImage(url, [guard, url](const QImage& image) {
        // A reply for an address the view no longer shows is dropped.
        if (!guard || guard->m_loadedURL != url)
            return;
        guard->m_image = image;
        guard->QWidget::update();
    });
}
