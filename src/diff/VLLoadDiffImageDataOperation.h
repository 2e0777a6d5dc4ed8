#pragma once

#include "VLDiffImageData.h"
#include "VLGitRepositoryOperation.h"

#include <QString>
#include <mutex>

// Reads both pictures of one image diff, new side first, then old, each step in order on the
// operation's thread: a file of the working tree (regular files only, links never followed), the
// index, or a revision. A side stored as an LFS pointer is read from the local LFS store, never
// downloaded; when its object is not there the side keeps the pointer and the reason. A read of
// the history group.
class VLLoadDiffImageDataOperation : public VLGitRepositoryOperation {
public:
    struct Source {
        enum class Kind { None, WorkingTree, Index, Revision };
        Kind kind = Kind::None;
        QString revision; // for Kind::Revision
        // For Kind::Revision: read at the merge base of revision and this one instead.
        QString mergeBaseRevision;
        QString filePath;
        // Shown as the side's identifier: a revision, or "WORKINGTREE:<path>" and the like.
        QString identifier;
        // A side the revision or the index lacks (or a revision that does not exist) is absent
        // rather than a failure: for a file whose status is not known.
        bool missingIsAbsent = false;
    };

    // Only contents smaller than this are examined as LFS pointers.
    static constexpr qsizetype maximumPointerSize = 100000;

    VLLoadDiffImageDataOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                 const std::shared_ptr<VLGitRepository>& repository, Source added,
                                 Source deleted);

    // Once finished without error; two absent sides when neither exists.
    VLDiffImageDataPtr diffImageData() const;

protected:
    void execute() override;

private:
    // False with the error when a stored side cannot be read; a missing working-tree file is an
    // absent side.
    bool loadSide(const Source& source, VLDiffImageData::Side* side, ErrorPtr* error) const;

    const Source m_added;
    const Source m_deleted;
    mutable std::mutex m_mutex;
    VLDiffImageDataPtr m_diffImageData;
};
