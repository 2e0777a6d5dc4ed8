/*
 * Checks the title, type, write flag and groups that ref operations declare about themselves. Each
 * table row pairs a factory with the expected values, and one loop builds the operation and
 * compares all four. The operations are only constructed, not started, so their arguments need not
 * name anything that exists in the repository.
 */
#include "ModelFixture.h"
#include "VLGitApplyStashOperation.h"
#include "VLGitCountRefLogEntriesOperation.h"
#include "VLGitCreateBranchOperation.h"
#include "VLGitDeleteRefsOperation.h"
#include "VLGitLoadRefNamesOperation.h"
#include "VLGitRepository.h"
#include "VLGitRestoreStashesOperation.h"
#include "VLGitSaveStashOperation.h"
#include "VLGitUpdateTagsOperation.h"
#include "VLGitVerifyTagOperation.h"

#include <functional>

namespace {

// Keeps the order given. The test compares whole lists, so the same groups in another order would
// count as a difference.
QStringList groups(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list.append(QString::fromLatin1(name));
    return list;
}

} // namespace

// The repository queue orders operations by these and the activity log shows them: each leaf
// states its own once, and they stay what they were when each leaf overrode them one by one.
TEST_F(ModelFixture, refOperationsDeclareTheirTitleTypeWriteFlagAndGroups)
{
    using Type = VLGitRepositoryOperationType;
    folders.makeRepository();
    const auto record = makeRecord(QStringLiteral("repo"));
    const auto context = backgroundContext();
    const struct {
        // A factory and not a finished object, so each operation is made inside the loop. The
        // lambdas capture context and record by reference; both are declared before the table and
        // outlive it.
        std::function<std::shared_ptr<VLGitRepositoryOperation>()> make;
        const char* title;
        Type type;
        bool isWrite;
        // Shares its name with the helper function. The initialisers stand outside the struct's
        // scope, so groups(...) in them still calls the function.
        QStringList groups;
    } cases[] = {
        {[&] {
             return std::make_shared<VLGitCreateBranchOperation>(context, record, "topic", "main", false);
         },
         "Create Branch", Type::Branches, true, groups({VLGitOperationGroupBranches})},
        {[&] { return std::make_shared<VLGitApplyStashOperation>(context, record, "abc", 0); }, "Apply Stash",
         Type::Stashes, true, groups({VLGitOperationGroupWorkingTree, VLGitOperationGroupStashes})},
        {[&] {
             return std::make_shared<VLGitSaveStashOperation>(context, record, "wip", 0, QList<QByteArray>());
         },
         "Save Stash", Type::Stashes, true,
         groups({VLGitOperationGroupWorkingTree, VLGitOperationGroupStashes})},
        {[&] {
             return std::make_shared<VLGitRestoreStashesOperation>(context, record, QList<VLGitStashInfo>());
         },
         "Store Stash", Type::Stashes, true, groups({VLGitOperationGroupStashes})},
        {[&] { return std::make_shared<VLGitVerifyTagOperation>(context, record, "v1"); },
         "Verify Tag Signature", Type::Tags, false, groups({VLGitOperationGroupTags})},
        {[&] { return std::make_shared<VLGitDeleteRefsOperation>(context, record, QStringList{"refs/x"}); },
         "Delete Refs", Type::Refs, true, groups({VLGitOperationGroupRepository})},
        {[&] { return std::make_shared<VLGitLoadRefNamesOperation>(context, record); }, "Load Ref Names",
         Type::Refs, false, groups({VLGitOperationGroupRepository})},
        {[&] {
             // A reading operation that still belongs to eight groups, where the other rows name
             // one or two.
             return std::make_shared<VLGitCountRefLogEntriesOperation>(context, record, "refs/heads/main");
         },
         "Count Reflog Entries", Type::RefLog, false,
         groups({VLGitOperationGroupRepository, VLGitOperationGroupBranches, VLGitOperationGroupTags,
                 VLGitOperationGroupRemoteBranches, VLGitOperationGroupRemotes, VLGitOperationGroupSubmodules,
                 VLGitOperationGroupHistory, VLGitOperationGroupStashes})},
        {[&] { return std::make_shared<VLGitUpdateTagsOperation>(context, record); }, "Update Tags",
         Type::Tags, true, groups({VLGitOperationGroupTags})},
    };
    for (const auto& c : cases) {
        const auto operation = c.make();
        // Names the row in a failure message, which would otherwise point at the same lines for
        // every case. The checks are EXPECTs, so one wrong value does not hide the others or the
        // rows after it.
        SCOPED_TRACE(c.title);
        EXPECT_EQ(operation->title(), QString::fromLatin1(c.title));
        EXPECT_EQ(operation->type(), c.type);
        EXPECT_EQ(operation->isWriteOperation(), c.isWrite);
        EXPECT_EQ(operation->groups(), c.groups);
    }
}
