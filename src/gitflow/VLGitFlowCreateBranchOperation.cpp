/*
 * Starts a git-flow branch by running the script as a write operation in the branches group. The
 * constructor fixes the values, and execute() turns them into an argument list for the base class
 * to run.
 */
#include "VLGitFlowCreateBranchOperation.h"

#include "Assert.h"

namespace {

QString titleOfKind(VLGitFlowBranchKind kind)
{
    switch (kind) {
    case VLGitFlowBranchKind::Feature:
        return QStringLiteral("Create Feature Branch (Git-Flow)");
    case VLGitFlowBranchKind::Release:
        return QStringLiteral("Create Release Branch (Git-Flow)");
    case VLGitFlowBranchKind::Hotfix:
        return QStringLiteral("Create Hotfix Branch (Git-Flow)");
    }
    // Reached only by a value outside the three kinds; without a default label the compiler can
    // warn when a new kind has no title.
    return {};
}

} // namespace

VLGitFlowCreateBranchOperation::VLGitFlowCreateBranchOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, VLGitFlowBranchKind kind, QString name,
    QString startingPoint, quint64 options)
    : VLGitFlowOperation(std::move(managedObjectContext), repository,
                         {.title = titleOfKind(kind),
                          .type = VLGitRepositoryOperationType::Branches,
                          .isWriteOperation = true,
                          .groups = QStringList{QString::fromLatin1(VLGitOperationGroupBranches)}})
    , m_kind(kind)
    , m_name(std::move(name))
    , m_startingPoint(std::move(startingPoint))
    , m_options(options)
{
    VL_PARAMETER_ASSERT(!m_name.isEmpty(), "name");
}

void VLGitFlowCreateBranchOperation::execute()
{
    Q_UNUSED(m_options)
    QStringList arguments{gitFlowBranchKindWord(m_kind), QStringLiteral("start"), m_name};
    // An empty starting point is left out, not passed as an empty argument: "login" from "develop"
    // ends in `start login develop`, without one in `start login`.
    if (!m_startingPoint.isEmpty())
        arguments.append(m_startingPoint);
    runGitFlowCommand(arguments);
}
