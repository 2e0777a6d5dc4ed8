#pragma once

#include "GitArguments.h"
#include "GitRunner.h"
#include "ZODivRepository.h"

#include <functional>
#include <optional>

// One git command that starts an external tool (difftool, mergetool) and waits for it, which can
// take hours: standard input is /dev/null, so that git never waits on a prompt, and TMPDIR a
// fresh folder only the user can enter ("velto-tool-<pid>-…"), removed when the command ends.
// git's output goes to files in that folder, held open by git and the tool: killed, Velto leaves
// them running, the tool with the user's files and git to take its result into the index.
// Folders that runs of ended processes left behind are removed before each run and at start, once
// nothing holds them. Any thread but the main one.
class ZODivExternalToolRun {
public:
    // None with the error when git could not run or `isFailure` finds that it failed; the error
    // then carries git's output, its arguments and its exit status, as for every other command.
    // A run given a file of the repository to work on is refused while a run still going holds the
    // same file, whoever started it: of two tools on one file, the one closed last would overwrite
    // what the user did in the other.
    static std::optional<GitRunResult> run(const ZODivRepository& repository, const GitArguments& arguments,
                                           const std::function<bool(const GitRunResult&)>& isFailure,
                                           const std::shared_ptr<GitCancellationToken>& cancellationToken,
                                           ErrorPtr* error, const QString& filePath = QString());
    // What runs that have ended left, of this process or of one that was killed; a run still going,
    // whoever started it, keeps its folder.
    static void removeLeftoverFolders();
    // The runs going now return at once, with no result and no error, and leave git and the tool
    // running with their folder: at quit, so that Velto ends while the user's tool stays open (git
    // then takes the result into the index as it does after a kill).
    static void letGoOfRunningTools();
};
