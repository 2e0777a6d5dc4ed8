#pragma once

#include "VLServiceEnumerations.h"

#include <QByteArray>
#include <QJsonObject>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class VLGitRepository;
class VLServicePullRequest;

// A pull request's diagnose report: what the local repository holds of it (its branches, the fork
// ref, whether base, head and head commit are here) and the service's own record of it, fetched
// anew with its texts replaced, since users send reports to others. A step that cannot be had
// (no account, a service without the call, an answer without record) leaves its entry out; the
// report is always completed. Main thread only; the git and network steps run elsewhere.
class VLPullRequestReportCreator : public std::enable_shared_from_this<VLPullRequestReportCreator> {
public:
    using CompletionHandler = std::function<void(const QVariantMap& report)>;

    VLPullRequestReportCreator(std::shared_ptr<VLServicePullRequest> pullRequest,
                               std::shared_ptr<VLGitRepository> repository);

    // Builds the report and calls the handler once, on the main thread, unless this creator is
    // gone first.
    void createReportWithCompletionHandler(CompletionHandler completionHandler);

    // "<service>-PullRequest-<number>-report.json", without the service part when it has no name;
    // the ID stands for a number the service does not give.
    static QString reportFileName(const VLServicePullRequest& pullRequest);
    // The record with the service's title and description fields (and their rendered copies)
    // replaced by "REDACTED", then every secret-looking value redacted.
    static QVariantMap redactedAPIResponse(VLServiceType serviceType, const QJsonObject& record);

private:
    void addLocalEntries();
    void addForkDataRef(const QMap<QString, QString>& objectHashesByRefName);
    void requestAPIResponse();
    void didReceiveAPIResponse(VLServiceType serviceType, const std::optional<QJsonObject>& record);
    void checkHeadCommit();
    void finish(bool commitHashExistsLocally);

    const std::shared_ptr<VLServicePullRequest> m_pullRequest;
    const std::shared_ptr<VLGitRepository> m_repository;
    CompletionHandler m_completionHandler;
    QVariantMap m_report;
};
