/*
 * Describes one item of a repository's tree by descriptor, relative path, optional object hash and
 * mode. Name and URL are computed from the path when asked for, so nothing derived has to be kept
 * in step. After construction the mode is the one part with a setter.
 */
#pragma once

#include "VLGitEnumerations.h"
#include "VLGitRepositoryDescriptor.h"

#include <QString>
#include <QUrl>
#include <optional>

// One file or directory at a revision.
class VLGitFileEntry {
public:
    VLGitFileEntry(VLGitRepositoryDescriptor repositoryDescriptor, QString filePath,
                   std::optional<QString> objectHash, VLGitFileMode fileMode);

    const VLGitRepositoryDescriptor& repositoryDescriptor() const { return m_repositoryDescriptor; }
    // Relative to the repository's root.
    const QString& filePath() const { return m_filePath; }
    // No value means that the entry was made without a hash; callers must test before they
    // dereference it.
    const std::optional<QString>& objectHash() const { return m_objectHash; }
    VLGitFileMode fileMode() const { return m_fileMode; }
    void setFileMode(VLGitFileMode fileMode) { m_fileMode = fileMode; }

    QString fileName() const;
    // An empty URL when the descriptor's URL names no local path. The file itself is not looked
    // up, so it may be absent from disk.
    QUrl absoluteFileURL() const;

    // Exact comparisons with the stored mode.
    bool isNoFileType() const { return m_fileMode == VLGitFileMode::None; }
    bool isRegularFileType() const { return m_fileMode == VLGitFileMode::RegularFile; }
    bool isExecutableFileType() const { return m_fileMode == VLGitFileMode::ExecutableFile; }
    bool isSymbolicLinkFileType() const { return m_fileMode == VLGitFileMode::SymbolicLink; }
    bool isSubmoduleFileType() const { return m_fileMode == VLGitFileMode::Submodule; }
    bool isDirectoryFileType() const { return m_fileMode == VLGitFileMode::Directory; }

private:
    VLGitRepositoryDescriptor m_repositoryDescriptor;
    QString m_filePath;
    std::optional<QString> m_objectHash;
    VLGitFileMode m_fileMode;
};
