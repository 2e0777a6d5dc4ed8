#pragma once

#include <QString>
#include <memory>

class VLBadgeItem;

// Sorts reflog commands into what they did to the ref, for the colour of their badge: merges
// (pull, merge, rebase) red, moves (checkout, reset) grey, commits (commit, cherry-pick, revert)
// yellow; any other command has a plain badge.
class VLRefLogViewHelpers {
public:
    enum class CommandClass { Other, Merge, Move, Commit };

    // The command's name must be one of the words exactly; case matters.
    static CommandClass commandClassForCommandName(const QString& commandName);
    // The badge of a reflog entry: its command name in the colours of its class.
    static std::shared_ptr<VLBadgeItem> badgeItemForCommandName(const QString& commandName);
};
