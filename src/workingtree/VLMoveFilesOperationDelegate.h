#pragma once

#include <QUrl>

// Asked by a move-files operation, on its worker thread, when its options leave open whether an
// item at the destination is replaced.
class VLMoveFilesOperationDelegate {
public:
    virtual ~VLMoveFilesOperationDelegate() = default;
    virtual bool moveFilesOperationShouldReplaceFileAtURL(const QUrl& sourceURL,
                                                          const QUrl& destinationURL) = 0;
};
