/*
 * Answers from a cache shared with the load callbacks, which hold it weakly so that a late picture
 * does not keep it alive.
 */
#include "VLPullRequestsAvatarImages.h"

#include "VLAvatarImageLoader.h"

#include <QPointer>
#include <QWidget>

QImage VLPullRequestsAvatarImages::imageForURL(const QUrl& url, const QWidget* view)
{
    if (url.isEmpty())
        return {};
    if (const auto cached = m_images->constFind(url); cached != m_images->constEnd())
        return *cached;
    // A null image until the load ends, so that each address is asked for once.
    m_images->insert(url, QImage());
    QPointer<const QWidget> shown(view);
    std::weak_ptr<QHash<QUrl, QImage>> images = m_images;
    VLAvatarImageLoader::sharedLoader().loadImage(url, [images, shown, url](const QImage& image) {
        // A failed load leaves the null image in place, so that address is not asked for again.
        const auto kept = images.lock();
        if (!kept || image.isNull())
            return;
        kept->insert(url, image);
        if (shown)
            const_cast<QWidget*>(shown.data())->update();
    });
    return {};
}
