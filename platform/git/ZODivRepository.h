#pragma once

#include <QString>
#include <memory>

// A cheap value handle on one repository's folders. Validity, bareness and the resolved paths
// come from one `git rev-parse` run, made on first use and shared by all copies.
class ZODivRepository {
public:
    ZODivRepository(); // an invalid repository without a path

    // A working-tree folder, a Git directory, or a folder inside either.
    static ZODivRepository repositoryWithPath(const QString& path);
    static ZODivRepository repositoryWithWorkingTreeDirectoryPath(const QString& workingTreePath,
                                                                  const QString& gitDirectoryPath);
    static ZODivRepository bareRepositoryWithGitDirectoryPath(const QString& gitDirectoryPath);
    static bool isGitRepositoryAtPath(const QString& path);

    bool isValid() const;
    bool isBare() const;
    // The working-tree folder, or the Git directory of a bare repository.
    QString path() const;
    QString gitDirectoryPath() const;
    QString workingTreeDirectoryPath() const; // empty for a bare repository
    QString name() const;

    friend bool operator==(const ZODivRepository& a, const ZODivRepository& b);

private:
    struct Data;
    explicit ZODivRepository(std::shared_ptr<Data> data);
    std::shared_ptr<Data> d;
};
