#pragma once

#include "ZODivCommand.h"
#include "ZODivRefSpec.h"

#include <optional>

// `git fetch` of a configured remote or of a bare URL, with its configured refspecs or one given.
// Once it ends, its progress tells whether any ref changed.
class ZODivFetchCommand : public ZODivCommand {
public:
    static std::unique_ptr<ZODivFetchCommand>
    gitFetchCommandWithRepository(const ZODivRepository& repository, const QString& remoteName,
                                  const std::optional<ZODivRefSpec>& refSpec);
    static std::unique_ptr<ZODivFetchCommand>
    gitFetchCommandWithRemoteURLString(const ZODivRepository& repository, const QString& remoteURLString,
                                       const std::optional<ZODivRefSpec>& refSpec);

    void setPrunesObsoleteRemoteBranches(bool prunes) { m_prunes = prunes; }
    void setForcesTagsDownload(bool forces) { m_forcesTags = forces; }
    void setRecursesSubmodules(bool recurses) { m_recursesSubmodules = recurses; }

    // Whether fetch's summary on standard error lists a ref it added, moved or deleted; refs that
    // stayed where they were are not listed without --verbose.
    static bool isUpdatedFromOutput(const QByteArray& errorOutput);

protected:
    QStringList commandOptions() const override;
    QStringList positionalArguments() const override;
    ErrorPtr validationError() const override;
    ErrorPtr errorForRun(const GitRunRequest& request, const GitRunResult& result) override;

private:
    ZODivFetchCommand(const ZODivRepository& repository, QString source, std::optional<ZODivRefSpec> refSpec);

    const QString m_source;
    const std::optional<ZODivRefSpec> m_refSpec;
    bool m_prunes = false;
    bool m_forcesTags = false;
    bool m_recursesSubmodules = false;
};
