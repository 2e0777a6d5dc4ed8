#pragma once

#include "KDOperation.h"

#include <QList>
#include <QUrl>
#include <memory>

class VLMoveFilesOperationDelegate;

// Moves everything directly inside one folder into another, one top-level item at a time, and
// decides for each item already at the destination whether it is replaced. No Git work. A
// replaced item is set aside first and put back when the move fails, so nothing is lost; every
// item is offered once, and what was refused or failed is named afterwards.
class VLMoveFilesOperation : public KDOperation {
public:
    enum Option : unsigned {
        ReplacesExistingItems = 1,
        // Wins over replacing.
        NeverReplacesExistingItems = 2,
    };

    void setSourceURL(const QUrl& sourceURL) { m_sourceURL = sourceURL; }
    void setDestinationURL(const QUrl& destinationURL) { m_destinationURL = destinationURL; }
    void setOptions(unsigned options) { m_options = options; }
    // Held weakly.
    void setDelegate(const std::shared_ptr<VLMoveFilesOperationDelegate>& delegate) { m_delegate = delegate; }

    // Read once finished. error(): the last refusal ("VLApplicationErrorDomain" code 8 with the
    // destination under "fileURL"), or else the last failed move; none when every item moved.
    const QList<QUrl>& movedFileURLs() const { return m_movedFileURLs; }
    const QList<QUrl>& refusedFileURLs() const { return m_refusedFileURLs; }
    const QList<QUrl>& failedFileURLs() const { return m_failedFileURLs; }

    bool shouldReplaceFileAtURL(const QUrl& sourceURL, const QUrl& destinationURL) const;

protected:
    void execute() override;

private:
    // Answers the reason of a failure, empty on success.
    QString moveItem(const QString& sourcePath, const QString& destinationPath, bool replaces) const;

    QUrl m_sourceURL;
    QUrl m_destinationURL;
    unsigned m_options = 0;
    std::weak_ptr<VLMoveFilesOperationDelegate> m_delegate;
    QList<QUrl> m_movedFileURLs;
    QList<QUrl> m_refusedFileURLs;
    QList<QUrl> m_failedFileURLs;
};
