#pragma once

#include <QString>

#include <optional>

// The small files by which git's folders name one another, read as git reads them.
class GitDirectoryFiles {
public:
    // The Git directory a ".git" file names ("gitdir: …", a linked worktree's or a submodule's),
    // relative to the file's own folder; empty when the file is no such file.
    static QString gitDirectoryNamedByGitFile(const QString& gitFilePath);
    // The common directory (objects, refs, config) of a Git directory: the one a linked worktree's
    // administrative folder names in its "commondir", else the Git directory itself. Not resolved
    // through links.
    static QString commonDirectoryOf(const QString& gitDirectory);

    // What keeps git from taking the Git directory it meets first on its way up from a folder (a
    // ".git", or a folder that is one), so that it would look further up instead: a HEAD naming no
    // branch or commit, or a missing HEAD, objects or refs. None when git takes the first one it
    // meets, or meets none (folders with none of those parts are no Git directory).
    struct Damage {
        QString folderPath; // the folder holding the damaged Git directory
        QString partPath;
        bool isMissing = false;
    };
    static std::optional<Damage> damageOfGitDirectoryAround(const QString& folder);
};
