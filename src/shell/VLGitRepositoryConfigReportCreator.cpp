/*
 * Reads the repository's effective configuration once and sorts its values into named sections by
 * key prefix. Keys matching no section name are dropped, and "gitConfig" is in the result even
 * when the lookup fails, then as an empty map.
 */
#include "VLGitRepositoryConfigReportCreator.h"

#include "Assert.h"
#include "VLGitRepository.h"
#include "ZODivConfig.h"
#include "ZODivRepository.h"

VLGitRepositoryConfigReportCreator::VLGitRepositoryConfigReportCreator(
    std::shared_ptr<VLGitRepository> repository)
    : m_repository(std::move(repository))
{
    VL_PARAMETER_ASSERT(m_repository, "repository");
}

QStringList VLGitRepositoryConfigReportCreator::sectionNames()
{
    return {QStringLiteral("core"),      QStringLiteral("http"),     QStringLiteral("credential"),
            QStringLiteral("diff"),      QStringLiteral("fetch"),    QStringLiteral("i18n"),
            QStringLiteral("merge"),     QStringLiteral("pull"),     QStringLiteral("push"),
            QStringLiteral("status"),    QStringLiteral("remote"),   QStringLiteral("branch"),
            QStringLiteral("submodule"), QStringLiteral("difftool"), QStringLiteral("mergetool")};
}

QVariantMap VLGitRepositoryConfigReportCreator::createReport() const
{
    // A failed lookup leaves the section out; the report is written all the same.
    const auto values =
        ZODivConfig::configWithRepository(m_repository->gitRepository()).allEffectiveConfigValues(nullptr);
    QVariantMap sections;
    if (values) {
        for (const QString& name : sectionNames()) {
            // A prefix match without the dot, so "diff" also holds the difftool keys.
            QVariantMap section;
            // The values are scanned once per section, so one key can land in two:
            // "mergetool.keepBackup" goes into both "merge" and "mergetool", while
            // "branch.main.remote" goes only into "branch".
            for (auto it = values->begin(); it != values->end(); ++it)
                if (it.key().startsWith(name))
                    section.insert(it.key(), it.value());
            // Sections without a matching key are left out instead of being shown empty.
            if (!section.isEmpty())
                sections.insert(name, section);
        }
    }
    return {{QStringLiteral("gitConfig"), sections}};
}
