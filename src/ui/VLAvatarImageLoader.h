#pragma once

#include <QHash>
#include <QImage>
#include <QObject>
#include <QUrl>
#include <functional>
#include <optional>

// Off unless the user turns it on: only then are hashed e-mail addresses sent to the avatar host.
inline constexpr char VLUserDefaultsGravatarEnabled[] = "VLUserDefaultsGravatarEnabled";

// Loads avatar images over HTTP(S) in the background and keeps them for the session (main thread).
class VLAvatarImageLoader : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const QImage& image)>;

    static VLAvatarImageLoader& sharedLoader();

    // The avatar address of the e-mail address at the pixel size; none while the lookup is off
    // or the address is empty.
    std::optional<QUrl> gravatarURL(const QString& emailAddress, int pixelSize) const;
    void setGravatarBaseURL(const QUrl& url);

    // Calls the completion on the main thread with the image, or a null image when the address
    // is not HTTP(S), the load fails or the answer is not an image.
    void loadImage(const QUrl& url, Completion completion);

private:
    VLAvatarImageLoader();
    void finishLoad(const QUrl& url, const QImage& image);

    QUrl m_gravatarBaseURL;
    QHash<QUrl, QImage> m_images;
    QHash<QUrl, QList<Completion>> m_pending;
};
