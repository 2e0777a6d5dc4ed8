/*
 * Checks what operations leave behind when they edit a managed object context and what they log on
 * the way. The first test runs the same insertion once saved and once refused, and compares
 * result, changeset and store. The second switches detailed logging on, runs a repository update
 * on that repository's queue and matches the whole sequence of steps against one pattern,
 * including a step registered by the test itself.
 */
#include "ModelFixture.h"

#include "UserDefaults.h"
#include "VLAppErrors.h"
#include "VLGitOperation.h"
#include "VLGitQueue.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryQueueManager.h"
#include "VLGitUpdateRepositoryOperation.h"
#include "VLLog.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace {

// An operation whose one edit inserts a record for a folder and then succeeds or fails as told.
class InsertingOperation : public VLGitOperation {
public:
    InsertingOperation(std::shared_ptr<ManagedObjectContext> context, QUrl folder, bool failsEdit)
        : VLGitOperation(std::move(context))
        , m_folder(std::move(folder))
        , m_failsEdit(failsEdit)
    {
    }

protected:
    void execute() override
    {
        ErrorPtr error;
        const bool saved = saveContextEdit(
            [this](ManagedObjectContext& context, VLUpdateChangeset& changeset, ErrorPtr* editError) {
                // Inserts and notes the record before the refusal, so that the failing case really
                // has something to undo.
                changeset.addInsertedObjectIDs(
                    {VLGitRepository::repositoryWithFileURL(m_folder, context)->objectID()});
                if (m_failsEdit)
                    *editError = VLAppErrors::appValidationErrorWithMessage(QStringLiteral("refused"));
                return !m_failsEdit;
            },
            &error);
        // Passing the error on makes runOperation answer false; without it the operation would end
        // as a success with its edit refused.
        if (!saved)
            finishWithError(error);
    }

private:
    const QUrl m_folder;
    const bool m_failsEdit;
};

} // namespace

TEST_F(ModelFixture, aSavedEditBecomesTheChangesetAndAFailedOneLeavesNothingBehind)
{
    for (const bool failsEdit : {false, true}) {
        SCOPED_TRACE(failsEdit);
        // A folder for each case, so the record saved by the first cannot be taken for a leftover
        // of the second.
        const QUrl folder = folderURL(failsEdit ? QStringLiteral("refused") : QStringLiteral("kept"));
        const auto context = backgroundContext();
        const auto operation = std::make_shared<InsertingOperation>(context, folder, failsEdit);
        ErrorPtr error;
        EXPECT_EQ(VLGitQueue::sharedQueue().runOperation(operation, &error), !failsEdit);
        EXPECT_EQ(bool(error), failsEdit);
        // A refused edit must give no changeset at all, not one naming an object that was never
        // stored.
        EXPECT_EQ(operation->changeset().has_value(), !failsEdit);
        if (operation->changeset()) {
            EXPECT_EQ(operation->changeset()->insertedObjectIDs().size(), 1);
        }
        // Starts as true, so the expectation below fails if the block did not run.
        bool hasChanges = true;
        std::shared_ptr<VLGitRepository> stored;
        // Looks through the operation's own context, where a refused insertion that was not undone
        // would show as an unsaved change.
        context->performAndWait([&] {
            hasChanges = context->hasChanges();
            stored = VLGitRepository::fetchRepositoryWithFileURL(folder, *context, nullptr);
        });
        EXPECT_FALSE(hasChanges);
        EXPECT_EQ(stored != nullptr, !failsEdit);
    }
}

// The reload's detailed progress times each step and the save, in the order they ran.
TEST_F(ModelFixture, theReloadLogsEveryStepWithItsTimeAndTheSave)
{
    // Has to be on before the operation starts, because detailed lines are dropped, not kept for
    // later, while logging is off.
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsDetailedLoggingEnabled),
                                                  true);
    const auto record = makeRepositoryRecord(RepositoryState::DetachedHead);
    // An area's step, as the working tree adds Git LFS's, runs after the user's with its record.
    std::shared_ptr<VLGitRepository> stepRecord;
    VLGitUpdateRepositoryOperation::addUpdateStep(
        QStringLiteral("Updating an area"), [&stepRecord](const std::shared_ptr<VLGitRepository>& repository,
                                                          const QVariantMap&) { stepRecord = repository; });
    // Later updates of this run must not reach this test's variable.
    const auto removeStep = qScopeGuard([] {
        VLGitUpdateRepositoryOperation::addUpdateStep(
            QStringLiteral("Updating an area"),
            [](const std::shared_ptr<VLGitRepository>&, const QVariantMap&) {});
    });
    const auto operation =
        VLGitUpdateRepositoryOperation::operationWithManagedObjectContext(backgroundContext(), record);
    ErrorPtr error;
    ASSERT_TRUE(
        VLGitRepositoryQueueManager::sharedManager().repositoryQueueForRepository(record)->runOperation(
            operation, &error));
    // The output is already held by the operation's progress, so logging can go off before the
    // checks below, and a failing one does not leave it on.
    UserDefaults::standardUserDefaults().removeObject(
        QString::fromLatin1(VLUserDefaultsDetailedLoggingEnabled));

    const QString output = operation->progress().output();
    // Each piece of detailed progress is a line of its own.
    const QString time = QStringLiteral("Time elapsed: \\d+\\.\\d{6}\\n\\n");
    // Each time line ends in its own line feed and joining adds another, hence the two in the
    // pattern above; the six decimals are those of timeElapsedLine.
    QString pattern;
    // The order is part of the test: the added area comes after the user and before Git Flow. The
    // second label expects one line feed more in front of it than the others.
    for (const char* label : {"Loading config values", "\\nAccessing Managed Object Context",
                              "Fetching repository from Managed Object Context", "Updating repository",
                              "Updating repository user", "Updating an area", "Updating Git Flow"})
        pattern += QLatin1String(label) + QStringLiteral("\\n") + time;
    // A single line feed follows this time, the form endDetailedProgressStep writes.
    pattern += QStringLiteral("Saving Managed Object Context\\nTime elapsed: \\d+\\.\\d{6}\\n"
                              "Saving Managed Object Context finished\\n\\n\\nTime executing: ");
    // The pattern is not anchored, so lines ahead of the first step, such as the operation's name,
    // are accepted, while an unexpected line between two steps breaks the match.
    const QRegularExpression steps(pattern);
    EXPECT_TRUE(steps.match(output).hasMatch()) << output.toStdString();
    ASSERT_TRUE(stepRecord);
    // Compared by object ID, since the step may get the record as another object, from the
    // background context.
    EXPECT_EQ(stepRecord->objectID(), record->objectID());
}
