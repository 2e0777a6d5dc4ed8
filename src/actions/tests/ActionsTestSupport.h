#pragma once

#include "ModelFixture.h"
#include "VLGitActionPresenting.h"
#include "VLGitRepository.h"

#include <memory>

// Answers the action controller's questions as the test chose and records what it was shown.
class FakePresenter : public VLGitActionPresenting {
public:
    bool hasWindow = true;
    int stashResponse = Submitted;
    QString stashMessage;
    bool reappliesChanges = true;
    int stashQuestions = 0;
    bool offeredReapplying = false;
    QList<ErrorPtr> presentedErrors;

    bool hasRepositoryWindow(const std::shared_ptr<VLGitRepository>&) const override { return hasWindow; }
    void askToStashChanges(const std::shared_ptr<VLGitRepository>&, bool canReapplyChanges,
                           StashAnswer answer) override;
    void askToUpdateSubmodules(const std::shared_ptr<VLGitRepository>&, const QStringList&,
                               const QStringList&, Answer answer) override
    {
        answer(Cancelled);
    }
    void presentGitError(const std::shared_ptr<VLGitRepository>&, const ErrorPtr& error) override
    {
        presentedErrors.append(error);
    }
    void presentError(const std::shared_ptr<VLGitRepository>&, const ErrorPtr& error) override { presentedErrors.append(error); }
};

// The model fixture with the fake presenter installed for the action controllers.
class ActionsFixture : public ModelFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // git in the folder "repo", its output trimmed.
    QString git(const QStringList& arguments) const;

    std::shared_ptr<FakePresenter> presenter = std::make_shared<FakePresenter>();
};
