/*
 * Decides whether working-copy commands are enabled by tying each action name to a check.
 * registerActions() fills in the checks: apply-patch and the resets build their validators
 * directly, while the names in actionsOfOtherAreas() go through a static map of factories shared
 * by all instances. A check reads the revision, revisions or ref off the menu item, passes them
 * with the current repository to a fresh validator, and returns its verdict. A factory is looked
 * up when a check runs, so one registered after registerActions() still counts.
 */
#include "VLWorkingCopyActionSenderValidator.h"

#include "Assert.h"
#include "VLGitApplyPatchActionValidator.h"
#include "VLGitRef.h"
#include "VLGitResetActionValidator.h"
#include "VLMenuItem.h"

#include <QAction>
#include <QHash>
#include <QVariantMap>

namespace {

// Built on the first call, so a registration made during start-up does not depend on the order in
// which static objects are initialised.
QHash<QString, VLWorkingCopyActionSenderValidator::ActionValidatorFactory>& factories()
{
    static QHash<QString, VLWorkingCopyActionSenderValidator::ActionValidatorFactory> map;
    return map;
}

// The reset that discards every local change.
constexpr qint64 DiscardingResetMode = 1;

// The commands whose validators come from areas above the working copy.
const QStringList& actionsOfOtherAreas()
{
    // The loop in registerActions() over this list is what looks factories up: an action missing
    // here gets no check from its factory, even when one is registered.
    static const QStringList actions{
        QStringLiteral("checkout:"),
        QStringLiteral("checkoutRevision:"),
        QStringLiteral("merge:"),
        QStringLiteral("mergeRevision:"),
        QStringLiteral("quickMergeRevision:"),
        QStringLiteral("rebase:"),
        QStringLiteral("rebaseOnRevision:"),
        QStringLiteral("quickRebaseOnRevision:"),
        QStringLiteral("rebaseOnto:"),
        QStringLiteral("resetFileToRevision:"),
        QStringLiteral("resetFilesToRevision:"),
        QStringLiteral("revert:"),
        QStringLiteral("revertRevisions:"),
        QStringLiteral("cherryPick:"),
        QStringLiteral("cherryPickRevisions:"),
        QStringLiteral("squashRevisions:"),
        QStringLiteral("fixupRevisions:"),
        QStringLiteral("amendRevision:"),
        QStringLiteral("editRevision:"),
        QStringLiteral("deleteRevisions:"),
        QStringLiteral("editCommitMessageOfRevision:"),
        QStringLiteral("publishRepository:"),
        QStringLiteral("setUpstreamBranch:"),
        QStringLiteral("unsetUpstreamBranch:"),
    };
    return actions;
}

} // namespace

void VLWorkingCopyActionSenderValidator::registerActionValidatorFactory(const QStringList& actions,
                                                                        ActionValidatorFactory factory)
{
    // The map has no lock of its own, so registrations and checks have to stay on one thread.
    VL_ASSERT_MAIN_THREAD();
    for (const QString& action : actions)
        factories().insert(action, factory);
}

std::optional<QString> VLWorkingCopyActionSenderValidator::revisionValue(const QAction* item)
{
    if (!item)
        return std::nullopt;
    const QVariant value = item->data();
    // The exact type is compared, since toString() would also turn a number into text. A
    // represented string is returned even when empty, whereas an empty dictionary revision counts
    // as none.
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    const QString revision = VLMenuItem::payloadValue(item).revision;
    if (!revision.isEmpty())
        return revision;
    return std::nullopt;
}

std::optional<QStringList> VLWorkingCopyActionSenderValidator::revisionsValue(const QAction* item)
{
    if (!item)
        return std::nullopt;
    const QVariant value = item->data();
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList();
    // A single revision becomes a list of one, so a command that takes several also works from
    // such an item: "abc" gives {"abc"}.
    if (const auto revision = revisionValue(item))
        return QStringList{*revision};
    return std::nullopt;
}

void VLWorkingCopyActionSenderValidator::registerActions()
{
    registerAction(QStringLiteral("applyPatch:"),
                   [this](QAction*) { return VLGitApplyPatchActionValidator(repository()).validate(); });
    for (const QString& action : {QStringLiteral("reset:"), QStringLiteral("resetToRevision:")}) {
        registerAction(action, [this](QAction* item) {
            VLGitResetActionValidator validator(repository());
            validator.setRevision(revisionValue(item));
            return validator.validateBefore(nullptr);
        });
    }
    // The item is ignored here: revision and mode are fixed by the command itself.
    registerAction(QStringLiteral("resetToHEAD:"), [this](QAction*) {
        VLGitResetActionValidator validator(repository());
        validator.setRevision(QStringLiteral("HEAD"));
        validator.setResetMode(DiscardingResetMode);
        return validator.validateBefore(nullptr);
    });
    for (const QString& action : actionsOfOtherAreas()) {
        registerAction(action, [this, action](QAction* item) {
            // The factory is called in place, inside the map. It must not register factories while
            // it runs, because an insert can move or replace the function being executed.
            const auto factory = factories().constFind(action);
            if (factory == factories().cend())
                return false;
            // Toolbar items carry nothing, so they are judged without a revision.
            const auto validator = (*factory)(
                repository(), {revisionValue(item), revisionsValue(item), VLMenuItem::refValue(item)});
            // A factory may return null, which disables the command.
            return validator && validator->validate();
        });
    }
}
