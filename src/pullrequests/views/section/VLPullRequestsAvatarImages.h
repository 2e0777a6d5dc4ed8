#pragma once

#include <QHash>
#include <QImage>
#include <QUrl>
#include <memory>

class QWidget;

// The avatar pictures of a painted list: each address is loaded once and kept while the list
// lives, and the list is painted again when one arrives (main thread).
class VLPullRequestsAvatarImages {
public:
    // The picture, or a null image while it loads or when there is none to be had.
    QImage imageForURL(const QUrl& url, const QWidget* view);

private:
    std::shared_ptr<QHash<QUrl, QImage>> m_images = std::make_shared<QHash<QUrl, QImage>>();
};
