#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLDialogueViewController.h"
#include "VLDialogueWindowController.h"
#include "VLGitActionErrorPresenter.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLUndoController.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The create-branch command over a real repository, through its sheet's widgets.
class CreateBranch : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        folders.makeRepository();
        record = makeRecord("repo");
        VLGitActionController::setPresenter(std::make_shared<VLGitActionErrorPresenter>(
            [this](const std::shared_ptr<VLGitRepository>&) { return &window; }));
        window.resize(600, 400);
        window.show();
        settle();
    }

    void TearDown() override
    {
        VLGitActionController::setPresenter(nullptr);
        ModelFixture::TearDown();
    }

    std::shared_ptr<VLGitRepositoryController> controller() const
    {
        return VLGitRepositoryController::sharedControllerForRepository(record);
    }

    void settle()
    {
        for (int i = 0; i < 2; ++i) {
            bool reloaded = false;
            controller()->reloadWithOptions(VLGitReloadRepositoryOptionsAll, [&](const ErrorPtr&) { reloaded = true; });
            ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
            drainMainQueue();
        }
    }

    QWidget* shownSheet()
    {
        QWidget* sheet = nullptr;
        pumpMainQueueUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != &window && top->isVisible() && top->windowModality() == Qt::WindowModal)
                    sheet = top;
            return sheet != nullptr;
        });
        return sheet;
    }

    static QPushButton* buttonTitled(QWidget* sheet, const QString& title)
    {
        for (QPushButton* button : sheet->findChildren<QPushButton*>())
            if (button->text() == title)
                return button;
        return nullptr;
    }

    // Opens the dialogue, fills it and clicks Create; answers the sheet while it is still shown.
    QWidget* create(const QString& name, const QString& start = {})
    {
        controller()->createNewBranch();
        QWidget* sheet = shownSheet();
        EXPECT_TRUE(sheet);
        if (!sheet)
            return nullptr;
        QTest::keyClicks(sheet->findChild<QLineEdit*>("refNameField"), name);
        if (!start.isEmpty()) {
            auto* field = sheet->findChild<QLineEdit*>("startingRevisionField");
            field->clear();
            QTest::keyClicks(field, start);
        }
        QTest::mouseClick(buttonTitled(sheet, "Create"), Qt::LeftButton);
        drainMainQueue();
        return sheet->isVisible() ? sheet : nullptr;
    }

    // Empty for a ref that does not exist.
    QString hashOf(const QString& fullRefName) const
    {
        return QString::fromLatin1(
            folders.git({"for-each-ref", "--format=%(objectname)", fullRefName}, "repo").trimmed());
    }

    QWidget window;
    std::shared_ptr<VLGitRepository> record;
};

} // namespace

TEST_F(CreateBranch, createsAtTheStartAndUndoDeletesItOnlyWhileItDidNotMove)
{
    // A tag of the same name as the start branch, on another commit, must not be taken for it.
    folders.git({"tag", "main", "HEAD"}, "repo");
    folders.writeFile("repo/more.txt", "more\n");
    folders.commitAll("repo", "more");
    settle();
    EXPECT_FALSE(create("topic", "main"));
    settle();
    EXPECT_EQ(hashOf("refs/heads/topic"), hashOf("refs/heads/main"));
    ASSERT_TRUE(record->branchForRefName("topic"));
    EXPECT_EQ(controller()->undoController()->undoMenuItemTitle(), "Undo Create Branch");

    controller()->undoController()->undo();
    settle();
    EXPECT_TRUE(hashOf("refs/heads/topic").isEmpty());
    controller()->undoController()->redo();
    settle();
    EXPECT_EQ(hashOf("refs/heads/topic"), hashOf("refs/heads/main"));

    // Once a commit was made on it, undo leaves the branch and says why.
    folders.git({"checkout", "-q", "topic"}, "repo");
    folders.writeFile("repo/on-topic.txt", "work\n");
    folders.commitAll("repo", "on topic");
    const QString moved = hashOf("refs/heads/topic");
    controller()->undoController()->undo();
    QWidget* alert = shownSheet();
    ASSERT_TRUE(alert) << "the failed undo is presented";
    EXPECT_EQ(hashOf("refs/heads/topic"), moved);
    for (QPushButton* button : alert->findChildren<QPushButton*>())
        QTest::mouseClick(button, Qt::LeftButton);
}

TEST_F(CreateBranch, refusesBadNamesInTheDialogue)
{
    folders.git({"branch", "group/member"}, "repo");
    settle();
    const struct {
        const char* name;
        const char* message;
    } cases[] = {
        {"main", "A branch with this name already exists"},
        {"group", "A ref group with this name already exists."},
        {"main/sub", "A ref group with this name already exists."},
        {"a..b", "is not a valid ref name."},
        {"-x", "is not a valid ref name."},
        {"with space", "is not a valid ref name."},
    };
    for (const auto& c : cases) {
        QWidget* sheet = create(QString::fromUtf8(c.name));
        ASSERT_TRUE(sheet) << c.name << ": the dialogue stays";
        auto* dialogue = qobject_cast<VLDialogueWindowController*>(
            VLDialogueWindowController::windowControllerForWindow(sheet));
        ASSERT_TRUE(dialogue);
        EXPECT_TRUE(dialogue->dialogueViewController()->errorMessage().contains(QString::fromUtf8(c.message)))
            << c.name << ": " << dialogue->dialogueViewController()->errorMessage().toStdString();
        QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);
        drainMainQueue();
    }
    EXPECT_EQ(QString::fromUtf8(folders.git({"branch", "--format=%(refname)"}, "repo")),
              "refs/heads/group/member\nrefs/heads/main\n");
}
