#pragma once

#include "GitRunner.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

class ZODivRepository;

// The git-flow script runs as a git sub-command, "flow-velto", which git finds as the program
// "git-flow-velto" on PATH: Velto's bridge, whose folder goes first on the child's PATH, and which
// hands the arguments to the installed script in the form that script reads.
namespace ZODivGitFlowCommands {

inline constexpr char subcommand[] = "flow-velto";

// `git -c core.trustctime=false -c gitflow.showcommands=false flow-velto <arguments>` in the
// working tree. The child has no terminal: git and the script must never wait for an editor or a
// merge message. NoWorkingCopy for a bare repository.
std::optional<GitRunRequest> gitFlowCommandWithRepository(const ZODivRepository& repository,
                                                          const QStringList& arguments, ErrorPtr* error);
// Runs the command with the variables added (a remote connection's); the error carries the
// script's own message.
bool run(GitRunRequest request, const QMap<QString, QString>& environment, ErrorPtr* error);

// The bridge program; by default the helper "git-flow-velto" beside the application.
QString bridgeProgramPath();
void setBridgeProgramPath(const QString& path);

} // namespace ZODivGitFlowCommands
