#pragma once

#include "VLGitManager.h"

#include "VLGitLFSPointer.h"
#include "ZODivLFSManager.h"

#include <QStringList>
#include <optional>

class VLGitLFSAddedPatterns;

// Git LFS commands of one repository, each one operation on the repository's queue; handlers run
// on the worker thread that ended it. Tracking changes announce a change of the working tree.
class VLGitLFSManager : public VLGitManager {
public:
    using VLGitManager::VLGitManager;
    static std::shared_ptr<VLGitLFSManager>
    managerWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    void installWithCompletionHandler(CompletionHandler completionHandler);
    void uninstallWithCompletionHandler(CompletionHandler completionHandler);
    void updateWithCompletionHandler(CompletionHandler completionHandler);
    // The content of the local objects where the working tree holds their pointers.
    void checkoutWithCompletionHandler(CompletionHandler completionHandler);
    // The patterns that were not tracked before go into addedPatterns as the addition ends.
    void addTrackedFilePatterns(const QStringList& patterns,
                                const std::shared_ptr<VLGitLFSAddedPatterns>& addedPatterns,
                                CompletionHandler completionHandler);
    // Fails when git-lfs still tracks one of them afterwards.
    void removeTrackedFilePatterns(const QStringList& patterns, CompletionHandler completionHandler);
    // What the addition added, read when the removal runs (after the addition, in the group's order).
    void removeTrackedFilePatterns(const std::shared_ptr<const VLGitLFSAddedPatterns>& addedPatterns,
                                   CompletionHandler completionHandler);

    // The tracked patterns of the attributes files, read on the repository's queue.
    using TrackingEntriesHandler =
        std::function<void(const QList<ZODivLFSTrackingEntry>& trackingEntries, const ErrorPtr& error)>;
    void allTrackingEntries(TrackingEntriesHandler completionHandler);
    // The files of HEAD that Git LFS stores, read on the repository's queue.
    using TrackedFilesHandler =
        std::function<void(const QList<ZODivLFSTrackedFile>& trackedFiles, const ErrorPtr& error)>;
    void allTrackedFiles(TrackedFilesHandler completionHandler);

    // Conversions between content and pointers (the file's content is not stored by the first).
    using PointerHandler =
        std::function<void(const std::optional<VLGitLFSPointer>& pointer, const ErrorPtr& error)>;
    void createPointerFromFileAtPath(const QString& absoluteFilePath, PointerHandler completionHandler);
    // A failed or cancelled creation leaves what was at the output path before.
    void createFileFromPointer(const VLGitLFSPointer& pointer, const QString& outputPath,
                               CompletionHandler completionHandler);
    using DataHandler = std::function<void(const QByteArray& data, const ErrorPtr& error)>;
    void createFileDataFromPointer(const VLGitLFSPointer& pointer, DataHandler completionHandler);
};
