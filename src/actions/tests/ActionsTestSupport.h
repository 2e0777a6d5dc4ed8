#pragma once

#include "TemporaryRepository.h"
#include "VLCoreDataInitializer.h"
#include "VLGitActionPresenting.h"
#include "VLGitRepository.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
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
    void askToUpdateSubmodules(const std::shared_ptr<VLGitRepository>&, Answer answer) override
    {
        answer(Cancelled);
    }
    void presentGitError(const std::shared_ptr<VLGitRepository>&, const ErrorPtr& error) override
    {
        presentedErrors.append(error);
    }
    void presentError(const ErrorPtr& error) override { presentedErrors.append(error); }
};

// A model store in a temporary folder, opened by the real start-up step, and real repositories.
class ActionsFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A saved record of the main context for the folder.
    std::shared_ptr<VLGitRepository> makeRecord(const QString& path);
    QString git(const QStringList& arguments) const;

    TemporaryRepository temporary;
    std::shared_ptr<FakePresenter> presenter = std::make_shared<FakePresenter>();

private:
    QTemporaryDir m_storeFolder;
    std::unique_ptr<VLCoreDataInitializer> m_initializer;
};
