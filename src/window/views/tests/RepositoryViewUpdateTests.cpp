/*
 * Checks that a repository view hands its components no record once that record is gone from the
 * model. A recording subclass notes what repository() gives during a component update; each case
 * shows a record, removes it in its own way and updates the same view again.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLAbstractRepositoryViewController.h"
#include "VLGitRepository.h"

#include <gtest/gtest.h>

namespace {

// A repository view that notes the repository each update hands its components.
class RecordingRepositoryView : public VLAbstractRepositoryViewController {
public:
    std::shared_ptr<VLGitRepository> shownRepository;
    int componentUpdates = 0;

protected:
    void updateViewComponents() override
    {
        // The base class goes first, and repository() is read within the update, so the note holds
        // what the components get at that moment and not what the view would answer later.
        VLAbstractRepositoryViewController::updateViewComponents();
        shownRepository = repository();
        ++componentUpdates;
    }
};

class RepositoryViewUpdate : public ModelFixture {};

} // namespace

// However the record went (deleted here, deleted and saved here or in another context, or an
// insert rolled back), the next update hands the view's components no repository.
TEST_F(RepositoryViewUpdate, aRecordGoneFromTheStoreIsNeverHandedToTheComponents)
{
    const struct {
        const char* name;
        bool isNeverSaved;
        std::function<void(ManagedObjectContext&, const std::shared_ptr<VLGitRepository>&)> removal;
    } cases[] = {
        {"deleted", false,
         [](ManagedObjectContext& main, const std::shared_ptr<VLGitRepository>& record) { main.deleteObject(record); }},
        {"deleted and saved",  false,
         [](ManagedObjectContext& main, const std::shared_ptr<VLGitRepository>& record) {
             main.deleteObject(record);
             ASSERT_TRUE(main.save(nullptr));
         }},
        {"deleted and saved in the background", false,
         [](ManagedObjectContext&, const std::shared_ptr<VLGitRepository>& record) {
             // The record belongs to the main context, so the background context looks up its own
             // object by the identifier and works on it inside performAndWait().
             const auto background = ManagedObjectContext::backgroundContext();
             background->performAndWait([&] {
                 background->deleteObject(background->existingObjectWithID(record->objectID(), nullptr));
                 ASSERT_TRUE(background->save(nullptr));
             });
             // Lets the main queue run what the background save left for it before the view
             // updates again.
             drainMainQueue();
         }},
        {"an insert rolled back",
         true,
         [](ManagedObjectContext& main, const std::shared_ptr<VLGitRepository>&) { main.rollback(); }},
    };
    int folder = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<VLGitRepository> record;
        if (c.isNeverSaved) {
            record = mainContext().insert<VLGitRepository>();
        } else {
            // The saved cases get a folder each: repo1, repo2 and repo3.
            const QString name = QStringLiteral("repo%1").arg(++folder);
            folders.makeRepository(name);
            record = makeRecord(name);
        }
        RecordingRepositoryView view;
        view.setRepository(record);
        view.view();
        view.update();
        // The record must have been shown first, or the null after the removal would prove
        // nothing.
        ASSERT_EQ(view.shownRepository, record);

        c.removal(mainContext(), record);
        view.update();
        EXPECT_EQ(view.repository(), nullptr);
        EXPECT_EQ(view.shownRepository, nullptr);
        // One for each update() call above; setting the repository, asking for the view and
        // removing the record add none.
        EXPECT_EQ(view.componentUpdates, 2);
    }
}
