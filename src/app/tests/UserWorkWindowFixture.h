#pragma once

#include "MainQueuePump.h"
#include "RepositoryFingerprint.h"
#include "RepositoryWindowFixture.h"
#include "VLAreaInitializers.h"
#include "VLGitRepositoryController.h"
#include "VLGitRepositoryQueue.h"
#include "VLGitWorkingTree.h"
#include "VLMainContentViewController.h"
#include "VLMainMenuController.h"
#include "VLMergeRepositoryCommands.h"
#include "VLRefsRepositoryCommands.h"
#include "VLRepositoryViewController.h"
#include "VLRewriteRepositoryCommands.h"
#include "VLUndoController.h"
#include "VLWorkingCopyContainerViewController.h"
#include "VLWorkingCopyFileListModel.h"
#include "VLWorkingCopyFileListViewController.h"
#include "VLWorkingCopyOutlineView.h"
#include "VLWorkingCopyRepositoryCommands.h"
#include "VLWorkingCopyViewController.h"
#include "VLWorkingTreeMenuGenerator.h"
#include "ZODivMergeManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

// The application's main window, every area installed as at start, over a repository made by git,
// its commands driven through the window's commands and sheets. Commits are dated by the fixture,
// so that a commit made again by a redo is the same object.
class UserWorkWindowFixture : public RepositoryWindowFixture {
public:
    // The rows of a table reach what the fixture made.
    using ModelFixture::folders;
    using RepositoryWindowFixture::record;

    static void SetUpTestSuite()
    {
        static const bool installed = [] {
            VLAreaInitializers::install();
            VLMainMenuController::installInMainWindows();
            return true;
        }();
        (void)installed;
    }

protected:
    void SetUp() override
    {
        RepositoryWindowFixture::SetUp();
        qputenv("GIT_AUTHOR_DATE", "1700000000 +0000");
        qputenv("GIT_COMMITTER_DATE", "1700000000 +0000");
        // The editor rebases and rewords run with sits beside the application, as installed.
        ZODivMergeManager::setEditorToolPath(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("velto-git-editor")));
    }

    // The user's work in each of its forms, in "work" on main: a.txt changed and staged, b.txt
    // changed and not staged, notes.txt untracked. Beside main, "feature" adds d.txt, "clash"
    // changes c.txt as main's last two commits do, "other" changes b.txt on top of main.
    void openUserWork()
    {
        makeUserWork();
        openWindow(QStringLiteral("work"));
    }
    // The same work, with no window on it yet.
    void makeUserWork()
    {
        folders.makeRepository(QStringLiteral("work"));
        git({"config", "user.name", "Worker"});
        git({"config", "user.email", "worker@example.com"});
        commit({{"a.txt", "a\n"}, {"b.txt", "b\n"}, {"c.txt", "c\n"}}, "Base");
        git({"switch", "-q", "-c", "feature"});
        commit({{"d.txt", "d\n"}}, "Feature d");
        git({"switch", "-q", "-c", "clash", "main"});
        commit({{"c.txt", "c of clash\n"}}, "Clash c");
        git({"switch", "-q", "main"});
        commit({{"c.txt", "c second\n"}}, "Second");
        commit({{"c.txt", "c third\n"}}, "Third");
        git({"switch", "-q", "-c", "other"});
        commit({{"b.txt", "b of other\n"}}, "Other b");
        git({"switch", "-q", "main"});
        write("a.txt", "a staged\n");
        git({"add", "a.txt"});
        write("b.txt", "b changed\n");
        write("notes.txt", "notes\n");
    }

    // The record of the repository in the folder, shown in the window once its status loaded.
    void openWindow(const QString& relative)
    {
        m_folder = relative;
        record = makeRecord(relative);
        presentErrorsOnWindow();
        showWindow(QSize(1000, 700));
        settle();
    }

    void TearDown() override
    {
        closeShownDialogs();
        if (record)
            settleRepositoryQueue();
        ZODivMergeManager::setEditorToolPath({});
        qunsetenv("GIT_AUTHOR_DATE");
        qunsetenv("GIT_COMMITTER_DATE");
        RepositoryWindowFixture::TearDown();
    }

public:
    QString path() const { return folders.path(m_folder); }
    RepositoryFingerprint fingerprint() const { return RepositoryFingerprint::of(path()); }

    QByteArray git(const QStringList& arguments) const { return folders.git(arguments, m_folder); }
    QString hashOf(const QString& revision) const
    {
        return QString::fromLatin1(git({"rev-parse", "--verify", "--end-of-options", revision}).trimmed());
    }
    void write(const QString& relative, const QByteArray& contents) const
    {
        folders.writeFile(m_folder + QLatin1Char('/') + relative, contents);
    }
    void commit(const QList<std::pair<QString, QByteArray>>& files, const QString& message) const
    {
        for (const auto& [name, contents] : files)
            write(name, contents);
        folders.commitAll(m_folder, message);
    }

    VLGitRepositoryController& controller() const
    {
        return *VLGitRepositoryController::sharedControllerForRepository(record);
    }
    // The record's folder removed and the window reloaded: it shows the record as not valid.
    void removeRepositoryFolder()
    {
        ASSERT_TRUE(QDir(path()).removeRecursively());
        bool reloaded = false;
        controller().reloadWithOptions(VLGitReloadRepositoryOptionsAll,
                                       [&](const ErrorPtr&) { reloaded = true; });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded && !record->isValid(); }));
        drainMainQueue();
    }
    VLUndoController& undoController() const { return *controller().undoController(); }
    VLWorkingCopyRepositoryCommands& workingCopy() const
    {
        return VLWorkingCopyRepositoryCommands::forController(controller());
    }
    VLRefsRepositoryCommands& refs() const { return VLRefsRepositoryCommands::forController(controller()); }
    VLMergeRepositoryCommands& merging() const
    {
        return VLMergeRepositoryCommands::forController(controller());
    }
    VLRewriteRepositoryCommands& rewriting() const
    {
        return VLRewriteRepositoryCommands::forController(controller());
    }

    // The status's entry of the path (in the category, when given) as the file list shows it.
    VLGitWorkingTreeEntry entry(const QByteArray& filePath) const
    {
        const auto found = record->workingTree().workingTreeEntryForPath(filePath);
        EXPECT_TRUE(found) << filePath.constData();
        return found.value_or(VLGitWorkingTreeEntry());
    }
    VLGitWorkingTreeEntry entry(VLGitWorkingTreeEntryCategory category, const QByteArray& filePath) const
    {
        const auto found = record->workingTree().workingTreeEntryForPath(category, filePath);
        EXPECT_TRUE(found) << filePath.constData();
        return found.value_or(VLGitWorkingTreeEntry());
    }

    // Until git work is over and its answers have reached the main thread: three looks in a row
    // with nothing queued and the undo lock free, since an answer may queue more. A working copy
    // that gave way to its progress view while a change ran shows itself again too.
    void settleRepositoryQueue()
    {
        int quiet = 0;
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            const bool idle = VLGitRepositoryQueue::sharedGitRepositoryQueue().operationCount() == 0 &&
                              !(record && undoController().isLocked()) && !showsWorkingCopyProgress();
            quiet = idle ? quiet + 1 : 0;
            return quiet >= 3;
        }));
    }

    // The progress view stands in for the working copy from a moment after a change began until a
    // moment after it ended.
    bool showsWorkingCopyProgress() const
    {
        const VLRepositoryViewController* repositoryView =
            window ? window->mainContentViewController().repositoryViewController() : nullptr;
        auto* workingCopy =
            repositoryView ? dynamic_cast<VLWorkingCopyViewController*>(repositoryView->detailViewController())
                           : nullptr;
        return workingCopy && workingCopy->currentViewController() &&
               workingCopy->currentViewController() != workingCopy->workingCopyContainerViewController();
    }

    // Until the running command ended, then reloaded as the window does after a change.
    void settle()
    {
        settleRepositoryQueue();
        for (int i = 0; i < 2; ++i) {
            bool reloaded = false;
            controller().reloadWithOptions(VLGitReloadRepositoryOptionsAll,
                                           [&](const ErrorPtr&) { reloaded = true; });
            ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
            settleRepositoryQueue();
        }
    }

    // Edit ▸ Undo or Redo as chosen from the menu once it opened; false when the item is off.
    bool edit(const char* action)
    {
        QMenu* menu = window->mainWindow()->findChild<QMenu*>(QStringLiteral("editMenu"));
        EXPECT_TRUE(menu);
        if (!menu)
            return false;
        Q_EMIT menu->aboutToShow();
        QAction* item = menu->findChild<QAction*>(QString::fromLatin1(action));
        if (!item || !item->isEnabled())
            return false;
        item->trigger();
        return true;
    }
    QString undoTitle() const { return undoController().undoMenuItemTitle(); }

    // The dialogue shown over the window (a sheet or an alert), once it is; null when none comes
    // within the time given.
    static QDialog* shownDialog(int timeoutMilliseconds = 30000)
    {
        QDialog* shown = nullptr;
        pumpMainQueueUntil(
            [&] {
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (auto* dialog = qobject_cast<QDialog*>(top);
                        dialog && dialog->isVisible() && dialog->findChild<QAbstractButton*>())
                        shown = dialog;
                return shown != nullptr;
            },
            timeoutMilliseconds);
        return shown;
    }
    static QString buttonText(const QAbstractButton* button)
    {
        return button->text().remove(QLatin1Char('&'));
    }
    // Everything the dialogue says: its labels and its details.
    static QString textOf(QWidget* dialog)
    {
        QStringList texts;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                texts.append(label->text());
        for (const QPlainTextEdit* details : dialog->findChildren<QPlainTextEdit*>())
            texts.append(details->toPlainText());
        for (const QTextEdit* details : dialog->findChildren<QTextEdit*>())
            texts.append(details->toPlainText());
        return texts.join(QLatin1Char(' '));
    }
    // Clicks the button of the dialogue shown, after `fill` filled it in; fails naming the buttons
    // there are when none has the title.
    void answer(const QString& title, const std::function<void(QDialog*)>& fill = {})
    {
        QPointer<QDialog> dialog = shownDialog();
        ASSERT_TRUE(dialog) << "no dialogue to answer with " << title.toStdString();
        if (fill)
            fill(dialog);
        QStringList titles;
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            if (buttonText(button) == title && button->isVisible()) {
                ASSERT_TRUE(button->isEnabled()) << title.toStdString();
                QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
                ASSERT_TRUE(pumpMainQueueUntil([&] { return !dialog || !dialog->isVisible(); }))
                    << title.toStdString();
                return;
            }
            titles.append(buttonText(button));
        }
        FAIL() << "no button " << title.toStdString()
               << " in: " << titles.join(QStringLiteral(", ")).toStdString() << "; "
               << textOf(dialog).toStdString();
    }
    // The text of the alert shown after a command, closed once read; empty when none comes soon.
    QString takeAlertText(int timeoutMilliseconds = 2000)
    {
        QDialog* dialog = shownDialog(timeoutMilliseconds);
        if (!dialog)
            return {};
        const QString text = textOf(dialog);
        dialog->done(0);
        drainMainQueue();
        return text;
    }
    static void closeShownDialogs()
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible())
                dialog->done(0);
        drainMainQueue();
    }

    // Right-clicks the file's row of the working copy's list, as a person does: the menu it pops up.
    static QMenu* rightClickFileRow(VLWorkingCopyFileListViewController& list, const QString& file)
    {
        QModelIndex row;
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            row = list.model()->indexForIdentifier(QStringLiteral("file:") + file);
            return row.isValid();
        })) << file.toStdString();
        QWidget* viewport = list.outlineView()->viewport();
        const QPoint point = list.outlineView()->visualRect(row.siblingAtColumn(1)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
        QApplication::sendEvent(viewport, &event);
        return list.menuGenerator()->menu();
    }

private:
    QString m_folder = QStringLiteral("work");
};
