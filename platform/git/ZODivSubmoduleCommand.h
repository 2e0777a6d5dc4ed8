#pragma once

#include "ZODivCommand.h"

// `git submodule add` and `git submodule update`, which clone or fetch the submodule's remote:
// progress, connection environment and cancel as for every remote command. URL and paths follow
// "--"; a URL or path git could take for an option, or a URL of the "ext::" transport (which runs
// a command), is refused with InvalidArgument before anything runs.
class ZODivSubmoduleCommand : public ZODivCommand {
public:
    // The new submodule's folder, relative to the working tree, gets a clone of the URL.
    static std::unique_ptr<ZODivSubmoduleCommand>
    gitSubmoduleAddCommandWithRepository(const ZODivRepository& repository, const QString& path,
                                         const QString& remoteURL);
    static std::unique_ptr<ZODivSubmoduleCommand>
    gitSubmoduleUpdateCommandWithRepository(const ZODivRepository& repository, const QStringList& filePaths);

    void setUsesForce(bool usesForce) { m_usesForce = usesForce; }
    void setRecursesSubmodules(bool recurses) { m_recursesSubmodules = recurses; }
    void setInitializesSubmodules(bool initializes) { m_initializesSubmodules = initializes; }

    // Whether a URL may reach git: not empty, no leading "-", no "ext::" transport.
    static bool isAcceptableRemoteURL(const QString& remoteURL);
    // Whether a path may reach git: relative, strictly below the working tree, no leading "-".
    static bool isAcceptablePath(const QString& path);

protected:
    QStringList commandOptions() const override;
    QStringList positionalArguments() const override;
    bool passesPositionalArgumentsAsPaths() const override { return true; }
    ErrorPtr validationError() const override;
    ErrorPtr errorForRun(const GitRunRequest& request, const GitRunResult& result) override;

private:
    enum class Kind { Add, Update };
    ZODivSubmoduleCommand(const ZODivRepository& repository, Kind kind, QString remoteURL, QStringList paths);

    const Kind m_kind;
    const QString m_remoteURL;
    const QStringList m_paths;
    bool m_usesForce = false;
    bool m_recursesSubmodules = false;
    bool m_initializesSubmodules = false;
};
