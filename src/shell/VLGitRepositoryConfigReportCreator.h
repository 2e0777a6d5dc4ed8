#pragma once

#include "VLReportCreation.h"

#include <QStringList>
#include <memory>

class VLGitRepository;

// {"gitConfig": section name → {key → values}} for the sections of sectionNames that the
// repository's effective configuration has. Secrets are left for the report writer to redact.
class VLGitRepositoryConfigReportCreator : public VLReportCreation {
public:
    explicit VLGitRepositoryConfigReportCreator(std::shared_ptr<VLGitRepository> repository);

    // "core", "http", "credential", "diff", ... in report order.
    static QStringList sectionNames();
    QVariantMap createReport() const override;

private:
    std::shared_ptr<VLGitRepository> m_repository;
};
