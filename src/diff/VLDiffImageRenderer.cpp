#include "VLDiffImageRenderer.h"

#include "Error.h"
#include "KDOperation.h"
#include "OperationQueue.h"
#include "VLDiffImageRendererErrors.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <cmath>
#include <future>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("VLDiffImageRenderer", text);
}

ErrorPtr errorWithMessage(const char* message, const QString& reason = {})
{
    ErrorPtr error = VLDiffImageRendererErrors::errorWithMessage(tr(message));
    if (reason.isEmpty())
        return error;
    QVariantMap userInfo = error->userInfo();
    userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey), reason);
    return Error::make(error->domain(), error->code(), userInfo);
}

// Shared by every renderer, so that none waits for its own queue when it goes: a renderer's
// queue waited in its destructor, turning the event loop inside the closing window's teardown,
// where a finished rendering reached the half-destroyed view.
OperationQueue& renderingQueue()
{
    static OperationQueue queue(QStringLiteral("com.kadrano.Velto.ImageDiffRenderer.ImageDrawingQueue"));
    return queue;
}

} // namespace

VLDiffImageRenderer::VLDiffImageRenderer() = default;

VLDiffImageRenderer::~VLDiffImageRenderer()
{
    if (const std::shared_ptr<KDOperation> last = m_lastRendering.lock())
        last->cancel();
}

void VLDiffImageRenderer::renderImagesForAddedImageData(const std::optional<QByteArray>& addedImageData,
                                                        const std::optional<QByteArray>& deletedImageData,
                                                        CompletionHandler completionHandler)
{
    const std::shared_ptr<KDOperation> previous = m_lastRendering.lock();
    if (previous)
        previous->cancel();
    if (!addedImageData && !deletedImageData) {
        completionHandler(Rendering{{}, {}, {}, {}, errorWithMessage("No image data available.")});
        return;
    }
    const auto request = KDBlockOperation::operationWithBlock([addedImageData, deletedImageData,
                                                               completionHandler] {
        Rendering rendering;
        ErrorPtr error;
        // The two sides decode at once, the old one on a thread of its own: a large picture's
        // decode is most of the time from value to painted.
        ErrorPtr deletedError;
        std::future<QImage> deletedImage;
        if (deletedImageData)
            deletedImage = std::async(std::launch::async, [&deletedImageData, &deletedError] {
                return decodedImage(*deletedImageData, &deletedError);
            });
        if (addedImageData)
            rendering.addedImage = decodedImage(*addedImageData, &error);
        if (deletedImage.valid())
            rendering.deletedImage = deletedImage.get();
        if (rendering.addedImage.isNull() && rendering.deletedImage.isNull()) {
            completionHandler(Rendering{{}, {}, {}, {}, error ? error : deletedError});
            return;
        }
        rendering.addedImageError = error;
        rendering.deletedImageError = deletedError;
        rendering.addedImageSize = rendering.addedImage.size();
        rendering.deletedImageSize = rendering.deletedImage.size();
        completionHandler(rendering);
    });
    // One decode of a renderer at a time: a cancelled request ends only after the one it waited for.
    if (previous)
        request->addDependency(previous);
    m_lastRendering = request;
    renderingQueue().addOperation(request);
}

QSize VLDiffImageRenderer::canvasSizeForDeletedImage(const QSize& deletedImageSize,
                                                     const QSize& addedImageSize, int borderWidth)
{
    const QSize deleted = deletedImageSize.isValid() ? deletedImageSize : QSize(0, 0);
    const QSize added = addedImageSize.isValid() ? addedImageSize : QSize(0, 0);
    return deleted.expandedTo(added) + QSize(2 * borderWidth, 2 * borderWidth);
}

QRect VLDiffImageRenderer::centerRectForImageSize(const QSizeF& imageSize, const QSizeF& canvasSize)
{
    const QRectF rect(
        QPointF((canvasSize.width() - imageSize.width()) / 2, (canvasSize.height() - imageSize.height()) / 2),
        imageSize);
    const int left = int(std::floor(rect.left()));
    const int top = int(std::floor(rect.top()));
    return QRect(QPoint(left, top),
                 QPoint(int(std::ceil(rect.right())) - 1, int(std::ceil(rect.bottom())) - 1));
}

QSize VLDiffImageRenderer::imageSizeForData(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    return size.isValid() && !size.isEmpty() ? size : QSize();
}

QImage VLDiffImageRenderer::decodedImage(const QByteArray& data, ErrorPtr* error)
{
    if (data.size() > maximumDataSize) {
        setError(error, errorWithMessage("The image is too large to show.",
                                         tr("The file holds %1 bytes.").arg(data.size())));
        return {};
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Qt's own limit (128 MB) would refuse pictures this view is meant to show.
    reader.setAllocationLimit(int(maximumPixelCount * 4 / (1024 * 1024)) + 1);
    const QSize headerSize = reader.size();
    if (headerSize.isValid() && qint64(headerSize.width()) * headerSize.height() > maximumPixelCount) {
        setError(error,
                 errorWithMessage("The image is too large to show.",
                                  tr("%1 × %2 pixels").arg(headerSize.width()).arg(headerSize.height())));
        return {};
    }
    QImage image = reader.read();
    if (image.isNull()) {
        setError(error,
                 errorWithMessage("Error creating image representation from data", reader.errorString()));
        return {};
    }
    if (image.width() == 0 || image.height() == 0) {
        setError(error,
                 errorWithMessage("Size information could not be extracted from image representation"));
        return {};
    }
    // Smooth scaling is many times faster from premultiplied pixels; an opaque picture already is.
    return image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_ARGB32_Premultiplied) : image;
}
