#pragma once

#include <QString>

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
};
