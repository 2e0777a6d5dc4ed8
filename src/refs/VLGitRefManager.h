#pragma once

#include "VLGitManager.h"

#include <QMap>
#include <QStringList>

// Raw refs of one repository by their full names, for the commands that work below branches and
// tags (the pull-request fork refs, for one). Posts no notifications.
class VLGitRefManager : public VLGitManager {
public:
    explicit VLGitRefManager(const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLGitRefManager>
    managerWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    using RefNamesCompletionHandler = std::function<void(const QStringList& refNames, const ErrorPtr& error)>;
    // Handlers run on the worker thread; a failed listing hands on its error and no names.
    void loadAllRefNamesWithCompletionHandler(RefNamesCompletionHandler completionHandler);
    std::optional<QStringList> loadAllRefNames(ErrorPtr* error);
    using RefHashesCompletionHandler =
        std::function<void(const QMap<QString, QString>& objectHashesByRefName, const ErrorPtr& error)>;
    // The refs under "refs/pullrequests/" with the objects they name, for a deletion that takes
    // only what was read.
    void loadAllPullRequestForkRefNames(RefHashesCompletionHandler completionHandler);

    void createRefWithFullName(const QString& fullRefName, const QString& commitHash,
                               CompletionHandler completionHandler);
    bool createRefWithFullName(const QString& fullRefName, const QString& commitHash, ErrorPtr* error);
    // All of them or none.
    void deleteRefsWithFullNames(const QStringList& fullRefNames, CompletionHandler completionHandler);
    bool deleteRefsWithFullNames(const QStringList& fullRefNames, ErrorPtr* error);
    // Each only while it still names the object given; all of them or none.
    void deleteRefsWithFullNames(const QMap<QString, QString>& oldObjectHashesByFullRefName,
                                 CompletionHandler completionHandler);
    void deleteRefWithFullName(const QString& fullRefName, CompletionHandler completionHandler);
    bool deleteRefWithFullName(const QString& fullRefName, ErrorPtr* error);
};
