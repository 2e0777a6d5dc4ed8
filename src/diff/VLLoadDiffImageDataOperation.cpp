/*
 * Reads the new and then the old picture of a file and publishes both together as one
 * VLDiffImageData. The base operation calls execute(), which runs loadSide() once per source; a
 * side whose source has nothing to show stays as it was constructed. Small contents that parse as
 * an LFS pointer are replaced by the object of the local store. The result is stored under the
 * mutex that diffImageData() also takes, and stays null unless both sides went through.
 */
#include "VLLoadDiffImageDataOperation.h"

#include "VLDiffImageRenderer.h"
#include "ZODivLFSManager.h"
#include "ZODivObjectCommands.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

VLLoadDiffImageDataOperation::VLLoadDiffImageDataOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, Source added, Source deleted)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {QStringLiteral("Load Image Diff"), VLGitRepositoryOperationType::Refs, false,
                                QStringList{QString::fromLatin1(VLGitOperationGroupHistory)}})
    , m_added(std::move(added))
    , m_deleted(std::move(deleted))
{
}

VLDiffImageDataPtr VLLoadDiffImageDataOperation::diffImageData() const
{
    const std::lock_guard lock(m_mutex);
    return m_diffImageData;
}

void VLLoadDiffImageDataOperation::execute()
{
    VLDiffImageData::Side added;
    VLDiffImageData::Side deleted;
    ErrorPtr error;
    // A cancel noticed between the two reads skips the old side and leaves no result.
    if (!loadSide(m_added, &added, &error) || isCancelled() || !loadSide(m_deleted, &deleted, &error))
        return finishWithError(error);
    const std::lock_guard lock(m_mutex);
    m_diffImageData = VLDiffImageData::diffImageData(std::move(added), std::move(deleted));
}

bool VLLoadDiffImageDataOperation::loadSide(const Source& source, VLDiffImageData::Side* side,
                                            ErrorPtr* error) const
{
    std::optional<QByteArray> contents;
    switch (source.kind) {
    case Source::Kind::None:
        return true;
    case Source::Kind::WorkingTree: {
        // A FIFO would block the read and a link may leave the tree: only a regular file is read.
        const QString path = gitRepository().workingTreeDirectoryPath() + QLatin1Char('/') + source.filePath;
        const QFileInfo info(path);
        // The link test is needed beside isFile(), which follows a link and is true when its
        // target is a regular file.
        if (info.isSymLink() || !info.isFile())
            return true;
        // Compared before the file is opened, so an oversized picture is never read into memory;
        // its side carries an identifier and a reason but no data.
        if (info.size() > VLDiffImageRenderer::maximumDataSize) {
            side->revision = source.identifier;
            side->failureReason = QCoreApplication::translate("VLLoadDiffImageDataOperation",
                                                              "The file is too large to show (%1 bytes).")
                                      .arg(info.size());
            return true;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return true;
        contents = file.readAll();
        break;
    }
    case Source::Kind::Index:
    case Source::Kind::Revision: {
        // An empty string is a value here and selects the index; only an empty optional, left by a
        // merge base that was not found, skips the read below.
        std::optional<QString> revision = source.kind == Source::Kind::Index ? QString() : source.revision;
        if (!source.mergeBaseRevision.isEmpty())
            revision = ZODivObjectCommands::mergeBaseOfRevisions(gitRepository(), source.revision,
                                                                 source.mergeBaseRevision, error);
        if (revision)
            contents = ZODivObjectCommands::contentsOfFileAtRevision(
                gitRepository(), *revision, source.filePath, source.missingIsAbsent ? nullptr : error);
        // True leaves the side absent, as for Kind::None; false makes execute() end with the
        // error.
        if (!contents)
            return source.missingIsAbsent;
        break;
    }
    }
    side->revision = source.identifier;
    // Contents of 100000 bytes or more skip the parse and are taken as the picture itself.
    if (contents->size() < maximumPointerSize)
        if (const std::optional<VLGitLFSPointer> pointer = VLGitLFSPointer::pointerWithData(*contents)) {
            side->pointer = pointer;
            ErrorPtr lfsError;
            if (std::optional<QByteArray> data =
                    ZODivLFSManager(gitRepository())
                        .localFileDataFromPointer(pointer->gitLFSPointer(),
                                                  VLDiffImageRenderer::maximumDataSize, &lfsError))
                side->data = std::move(*data);
            else
                side->failureReason = lfsError ? lfsError->localizedFailureReason() : QString();
            return true;
        }
    side->data = std::move(*contents);
    return true;
}
