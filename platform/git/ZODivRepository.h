#pragma once

#include <QString>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class ZODivConfig;

enum ZODivCreateRepositoryOption : unsigned {
    ZODivCreateRepositoryOptionBare = 1,
};
using ZODivCreateRepositoryOptions = unsigned;

// A cheap value handle on one repository's folders. Validity, bareness and the resolved paths
// come from one `git rev-parse` run, made on first use and shared by all copies (given working-tree
// and Git directory folders are checked on the file system instead, and asked of git only when
// another user owns them); construction runs nothing.
// Any thread may use a handle.
class ZODivRepository {
public:
    ZODivRepository(); // an invalid repository without a path

    // A working-tree folder, a Git directory, or a folder inside either; the paths are then the
    // ones git resolves (symbolic links resolved).
    static ZODivRepository repositoryWithPath(const QString& path);
    // The given folders as they are, valid when the working tree is a folder and the Git directory
    // holds what git looks for in one.
    static ZODivRepository repositoryWithWorkingTreeDirectoryPath(const QString& workingTreePath,
                                                                  const QString& gitDirectoryPath);
    static ZODivRepository bareRepositoryWithGitDirectoryPath(const QString& gitDirectoryPath);
    // As repositoryWithPath, but valid only when the folder is itself the top of a working tree or a
    // Git directory: a folder inside another repository is none of its own.
    static ZODivRepository repositoryAtPath(const QString& path);
    static bool isGitRepositoryAtPath(const QString& path);
    // `git init` of the folder (made when missing). Fails with CreateRepositoryExists,
    // CreateRepositoryPathNotWritable, or CreateRepositoryFailed with git's error underlying.
    static std::optional<ZODivRepository>
    createRepositoryAtPath(const QString& path, ZODivCreateRepositoryOptions options, ErrorPtr* error);

    bool isValid() const;
    // Why a handle is not valid: git's refusal of the folder (InvalidRepository for a folder in no
    // repository, git's own reason for one it will not open, such as a repository owned by another
    // user, which given folders are asked of git for). Null while valid, and for a given folder
    // that is missing or holds no Git directory.
    ErrorPtr lookupError() const;
    bool isBare() const;
    // The working-tree folder, or the Git directory of a bare repository; the given path when
    // the repository is not valid.
    QString path() const;
    QString gitDirectoryPath() const;
    QString workingTreeDirectoryPath() const; // empty for a bare repository
    // The last component of path() without a ".git" extension.
    QString name() const;

    // A new snapshot of the effective configuration on every call.
    ZODivConfig config() const;

    // The text of the repository's "description" file; none without one or with git's placeholder.
    std::optional<QString> description(ErrorPtr* error) const;
    // None removes the file; a text replaces it whole.
    bool setDescription(const std::optional<QString>& description, ErrorPtr* error) const;
    // The file's bytes as they are, none without one; false when it cannot be read.
    bool descriptionFileContents(std::optional<QByteArray>* contents, ErrorPtr* error) const;
    // The bytes replace the file whole (none removes it).
    bool setDescriptionFileContents(const std::optional<QByteArray>& contents, ErrorPtr* error) const;

    // The working tree of another worktree of this repository that has the branch (a full ref
    // name) checked out, or is rebasing or bisecting it, which git then refuses to check out here;
    // none when no other one has it. Read from the worktrees' state files, as git reads them.
    std::optional<QString> otherWorktreePathWithBranch(const QString& fullRefName) const;

    // The same repository: equal resolved folders, or for invalid handles the same given path.
    friend bool operator==(const ZODivRepository& a, const ZODivRepository& b);

private:
    struct Data;
    explicit ZODivRepository(std::shared_ptr<Data> data);
    const Data& resolved() const;
    std::shared_ptr<Data> d;
};
