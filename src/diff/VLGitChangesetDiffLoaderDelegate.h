#pragma once

#include <QString>
#include <memory>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class VLDiffImageData;
class VLGitChangesetDiffLoader;
class ZODivDiff;

// Told on the main thread, per file, with the revision it was asked for (a range as "A...B").
class VLGitChangesetDiffLoaderDelegate {
public:
    virtual ~VLGitChangesetDiffLoaderDelegate() = default;
    virtual void changesetDiffLoaderDidLoadDiff(VLGitChangesetDiffLoader*, const ZODivDiff& diff,
                                                const QString& filePath, const QString& revision) = 0;
    // A picture's two sides, in place of a text diff.
    virtual void changesetDiffLoaderDidLoadDiffImageData(VLGitChangesetDiffLoader*,
                                                         const std::shared_ptr<const VLDiffImageData>& data,
                                                         const QString& filePath,
                                                         const QString& revision) = 0;
    // The load failed, or (a null error) git reported no diff for the file.
    virtual void changesetDiffLoaderDidFailLoadingDiff(VLGitChangesetDiffLoader*, const QString& filePath,
                                                       const QString& revision, const ErrorPtr& error) = 0;
};
