#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <functional>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class KDOperation;

// Decodes both pictures of an image diff off the main thread, one request of a renderer after the
// other, where a new request cancels the one still waiting. The pictures are kept as decoded (with
// alpha premultiplied, for cheap scaling); the view paints canvas, checkerboard and border at display
// scale, so no canvas of the larger width by the larger height is ever allocated. Requests are made
// on the main thread.
class VLDiffImageRenderer {
public:
    struct Rendering {
        QImage addedImage;
        QImage deletedImage;
        QSize addedImageSize;   // zero for an absent side
        QSize deletedImageSize; // zero for an absent side
        ErrorPtr error;         // then both images are null
        // Why a present side shows no picture while the other one does (old bytes that were no
        // picture before, a new version that is none any more): the side that decodes still shows.
        ErrorPtr addedImageError;
        ErrorPtr deletedImageError;
    };
    using CompletionHandler = std::function<void(const Rendering& rendering)>;

    // Larger pictures are refused before decoding: 64 megapixels are 256 MB decoded.
    static constexpr qint64 maximumPixelCount = 64LL * 1024 * 1024;
    static constexpr qint64 maximumDataSize = 256LL * 1024 * 1024;

    VLDiffImageRenderer();
    // Cancels the request still waiting and returns at once: a decode under way ends on its own
    // and its completion still runs, so a completion must not reach the renderer's owner unchecked.
    ~VLDiffImageRenderer();

    // The completion runs on the queue's thread, once per request that was not cancelled while
    // waiting; with no data on either side it reports "No image data available." before returning.
    // The error is set only when no side can be shown.
    void renderImagesForAddedImageData(const std::optional<QByteArray>& addedImageData,
                                       const std::optional<QByteArray>& deletedImageData,
                                       CompletionHandler completionHandler);

    // The larger width and the larger height, each plus twice the border; an absent side is empty.
    static QSize canvasSizeForDeletedImage(const QSize& deletedImageSize, const QSize& addedImageSize,
                                           int borderWidth);
    // The image's rectangle centred on the canvas, made integral outward.
    static QRect centerRectForImageSize(const QSizeF& imageSize, const QSizeF& canvasSize);
    // The pixel size the data's header states, without decoding; empty when it states none.
    static QSize imageSizeForData(const QByteArray& data);
    // The decoded picture (premultiplied when it has alpha); a null image and the reason when it
    // cannot be shown.
    static QImage decodedImage(const QByteArray& data, ErrorPtr* error);

private:
    // The last request, which the next one waits for (or cancels while it waits).
    std::weak_ptr<KDOperation> m_lastRendering;
};
