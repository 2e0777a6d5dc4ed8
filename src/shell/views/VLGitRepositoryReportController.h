#pragma once

#include "Error.h"

#include <QUrl>
#include <QVariantMap>
#include <functional>
#include <memory>

class QWidget;
class VLGitRepository;

inline constexpr char VLRepositoryDiagnoseReportFileName[] = "RepositoryDiagnoseReport.plist";

// Writes a repository's diagnose report: a property list of the application, the Git executables,
// the repository's Git configuration and its record. Every secret is redacted before anything is written,
// since users send reports to others.
class VLGitRepositoryReportController {
public:
    explicit VLGitRepositoryReportController(std::shared_ptr<VLGitRepository> repository);

    // The application shell, above this library, supplies the report's "application" section.
    static void setApplicationReportCreator(std::function<QVariantMap()> creator);
    // The areas above this library add their sections of a repository ("tags", "stashes"...).
    using RepositoryReportCreator = std::function<QVariantMap(const std::shared_ptr<VLGitRepository>&)>;
    static void addRepositoryReportCreator(RepositoryReportCreator creator);

    // Asks where to save on a sheet of the window and writes there; a failure is shown on the
    // window. Nothing happens without a window.
    void createReport(QWidget* window);
    // The report, redacted, in section order.
    static QVariantMap reportForRepository(const std::shared_ptr<VLGitRepository>& repository);
    // Written whole or not at all.
    static bool writeReportForRepository(const std::shared_ptr<VLGitRepository>& repository,
                                         const QUrl& destinationURL, ErrorPtr* error);

private:
    std::shared_ptr<VLGitRepository> m_repository;
};
