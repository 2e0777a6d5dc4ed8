#pragma once

#include "Error.h"

#include <QUrl>
#include <QVariantMap>
#include <memory>

class QWidget;
class VLGitRepository;
class VLPullRequestReportCreator;
class VLServicePullRequest;

// Saves a pull request's diagnose report as JSON where the user chooses: the save panel as a
// sheet on the repository's window (else the active window, else on its own), the file written
// whole or not at all, a failure told in an alert. Main thread only.
class VLPullRequestReportController {
public:
    static VLPullRequestReportController& shared();

    // A new request replaces the report still being made.
    void createReportFor(const std::shared_ptr<VLServicePullRequest>& pullRequest,
                         const std::shared_ptr<VLGitRepository>& repository);
    // Pretty-printed, keys sorted.
    static bool writeReport(const QVariantMap& report, const QUrl& destinationURL, ErrorPtr* error);

private:
    void saveReport(const QVariantMap& report, const QString& fileName,
                    const std::shared_ptr<VLGitRepository>& repository);
    static QWidget* windowForRepository(const std::shared_ptr<VLGitRepository>& repository);
    static void presentAlert(const QString& message, QWidget* window);

    std::shared_ptr<VLPullRequestReportCreator> m_diagnoseReportCreator;
};
