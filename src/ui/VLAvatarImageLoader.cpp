/*
 * Builds avatar lookup addresses and fetches pictures, with one shared cache and one list of
 * waiting completions per URL. A request passes the scheme check, then the cache, then joins the
 * waiting list, where only the first one starts a download. finishLoad() ends each download by
 * storing a good picture and answering everyone who waited. A refused or cached URL is answered
 * before loadImage() returns, so callers must have their state ready before they call.
 */
#include "VLAvatarImageLoader.h"

#include "Assert.h"
#include "KDNetworkLibrary.h"
#include "KDStringAdditions.h"
#include "UserDefaults.h"

#include <QUrlQuery>

namespace {

// Avatars are small; a larger answer is not an avatar and is not read into memory.
constexpr qint64 MaximumImageBytes = 1024 * 1024;

} // namespace

VLAvatarImageLoader& VLAvatarImageLoader::sharedLoader()
{
    static VLAvatarImageLoader loader;
    return loader;
}

VLAvatarImageLoader::VLAvatarImageLoader()
    : m_gravatarBaseURL(QStringLiteral("https://www.gravatar.com/"))
{
}

std::optional<QUrl> VLAvatarImageLoader::gravatarURL(const QString& emailAddress, int pixelSize) const
{
    // Spellings that differ only in case or outer spaces get the same hash, and so share one cache
    // entry per size.
    const QString address = emailAddress.trimmed().toLower();
    if (address.isEmpty() || !UserDefaults::standardUserDefaults().boolForKey(VLUserDefaultsGravatarEnabled))
        return std::nullopt;
    // Resolving replaces whatever follows the last slash of the base path, so a base URL with a
    // path must end in a slash to keep its last part.
    QUrl url = m_gravatarBaseURL.resolved(QUrl(QStringLiteral("avatar/") + KDMD5HexString(address.toUtf8())));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("s"), QString::number(std::clamp(pixelSize, 1, 2048)));
    // Asks the host for a 404 answer instead of a stock picture when it knows no avatar.
    query.addQueryItem(QStringLiteral("d"), QStringLiteral("404"));
    url.setQuery(query);
    return url;
}

void VLAvatarImageLoader::setGravatarBaseURL(const QUrl& url)
{
    m_gravatarBaseURL = url;
}

void VLAvatarImageLoader::loadImage(const QUrl& url, Completion completion)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(completion, "completion");
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        completion(QImage());
        return;
    }
    if (const auto cached = m_images.constFind(url); cached != m_images.cend()) {
        completion(*cached);
        return;
    }
    // The list is created on first use; a size of 1 after appending means no download is under way
    // for this URL.
    QList<Completion>& waiting = m_pending[url];
    waiting << std::move(completion);
    if (waiting.size() > 1)
        return;

    KDNetworkLibrary* library = KDNetworkLibrary::shared(nullptr);
    if (!library) {
        QMetaObject::invokeMethod(this, [this, url] { finishLoad(url, QImage()); }, Qt::QueuedConnection);
        return;
    }
    library->download(url, MaximumImageBytes, std::chrono::milliseconds::zero(),
                      [this, url](const QByteArray& body, const QString&) {
                          finishLoad(url, QImage::fromData(body));
                      });
}

void VLAvatarImageLoader::finishLoad(const QUrl& url, const QImage& image)
{
    // Failures are not kept, so that a later showing tries again.
    if (!image.isNull())
        m_images.insert(url, image);
    // take() empties the entry before any completion runs, so one that asks for the same URL again
    // starts a fresh list.
    for (const Completion& completion : m_pending.take(url))
        completion(image);
}
