#pragma once

#include "MainQueuePump.h"
#include "ModalDialogFailure.h"
#include "ModelFixture.h"
#include "VLGitActionErrorPresenter.h"
#include "VLGitRefsManagers.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRemotesManagers.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLRefsRepositoryCommands.h"
#include "VLUndoController.h"
#include "WorkingCopyWindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// The refs commands of a window over a real repository made by git: the record, its controller,
// reloads until the commands and the reloads after them have run, and the sheets and alerts the
// commands show on the window, driven through their buttons.
class RefsWindowFixture : public ModelFixture {
protected:
    // Makes the repository and its record; errors are presented on repositoryWindow().
    void SetUp() override
    {
        ModelFixture::SetUp();
        // The refs area with the working copy's, which a test of this executable needs: installed
        // for the process before the first test, not by whichever test happens to run first.
        WorkingCopyWindowFixture::installAreas();
        // The working copy's tests reload the status for themselves and take that back after.
        VLGitReloadRepositoryAction::setPartReloader(VLGitReloadRepositoryOption::WorkingTreeStatus, nullptr);
        // Reloads bring the refs, as the application's refs area has them do.
        VLGitRefsManagers::install();
        VLGitRemotesManagers::install();
        folders.makeRepository();
        record = makeRecord("repo");
        VLGitActionController::setPresenter(std::make_shared<VLGitActionErrorPresenter>(
            [this](const std::shared_ptr<VLGitRepository>&) { return repositoryWindow(); }));
    }

    void TearDown() override
    {
        VLGitActionController::setPresenter(nullptr);
        ModelFixture::TearDown();
    }

    virtual QWidget* repositoryWindow() = 0;

    std::shared_ptr<VLGitRepositoryController> controller() const
    {
        return VLGitRepositoryController::sharedControllerForRepository(record);
    }
    VLRefsRepositoryCommands& commands() const
    {
        return VLRefsRepositoryCommands::forController(*controller());
    }
    VLUndoController& undoController() const { return *controller()->undoController(); }
    void undo() const { undoController().undo(); }
    void redo() const { undoController().redo(); }

    // Waits for the running action to end first: undo and redo do nothing while it holds the undo lock.
    void settle(int rounds = 2)
    {
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !undoController().isLocked(); }));
        for (int i = 0; i < rounds; ++i) {
            bool reloaded = false;
            controller()->reloadWithOptions(VLGitReloadRepositoryOptionsAll,
                                            [&](const ErrorPtr&) { reloaded = true; });
            ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
            drainMainQueue();
        }
    }

    // The window-modal sheet or alert shown on the window; null when none comes.
    QWidget* shownSheet()
    {
        QWidget* sheet = nullptr;
        pumpMainQueueUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != repositoryWindow() && top->isVisible() &&
                    top->windowModality() == Qt::WindowModal && top->findChild<QAbstractButton*>())
                    sheet = top;
            return sheet != nullptr;
        });
        return sheet;
    }

    // What the sheet's labels say, a line each.
    static QString textOf(QWidget* sheet)
    {
        QString text;
        for (const QLabel* label : sheet->findChildren<QLabel*>())
            text += label->text() + QLatin1Char('\n');
        return text;
    }

    static QPushButton* buttonTitled(QWidget* sheet, const QString& title)
    {
        for (QPushButton* button : sheet->findChildren<QPushButton*>())
            if (button->text() == title)
                return button;
        return nullptr;
    }

    void click(QWidget* sheet, const QString& title)
    {
        QPushButton* button = buttonTitled(sheet, title);
        ASSERT_TRUE(button) << title.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        drainMainQueue();
    }

    // Empty for a ref that does not exist.
    QString hashOf(const QString& fullRefName) const
    {
        return QString::fromLatin1(
            folders.git({"for-each-ref", "--format=%(objectname)", fullRefName}, "repo").trimmed());
    }

    std::shared_ptr<VLGitRepository> record;
    ModalDialogFailure modalDialogFailure;
};

// The same in a plain window of its own.
class RefsSheetFixture : public RefsWindowFixture {
protected:
    void SetUp() override
    {
        RefsWindowFixture::SetUp();
        window.resize(700, 500);
        window.show();
        settle();
    }

    QWidget* repositoryWindow() override { return &window; }

    QWidget window;
};
