#include "Appearances.h"
#include "HeldGitLog.h"
#include "HeldHook.h"
#include "KDViewController.h"
#include "LabelGaps.h"
#include "MainQueuePump.h"
#include "MergeWindowAreas.h"
#include "PaintedTextRecorder.h"
#include "RepositoryFingerprint.h"
#include "ScopedUserDefaultsStorage.h"
#include "ShownAlert.h"
#include "TemporaryGPGHome.h"
#include "UserDefaults.h"
#include "VLApplyRevisionsDialogueViewController.h"
#include "VLCollapsableView.h"
#include "VLCommitMessageDraft.h"
#include "VLCompareToolController.h"
#include "VLCompareToolLoader.h"
#include "VLDialogueWindowController.h"
#include "VLElidingLabel.h"
#include "VLFileStatusViewStyles.h"
#include "VLGPGBinary.h"
#include "VLGPGBinaryManager.h"
#include "VLGPGKeyManager.h"
#include "VLGitBranch.h"
#include "VLGitCommit.h"
#include "VLGitHistoryManager.h"
#include "VLGitMergeProcessInfoManager.h"
#include "VLGitNotificationManager.h"
#include "VLGitRefsManagers.h"
#include "VLGitRemoteManager.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitRevisionPasteboardItem.h"
#include "VLGitUser.h"
#include "VLGitWorkingTree.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowControllerManager.h"
#include "VLMainWindowNavigationBarViewController.h"
#include "VLMergeRepositoryCommands.h"
#include "VLMergeView.h"
#include "VLPathControl.h"
#include "VLRepositorySidebarViewController.h"
#include "VLRepositoryViewController.h"
#include "VLRepositoryViewStyles.h"
#include "VLSingleLineText.h"
#include "VLTransferRepositoryCommands.h"
#include "VLUndoController.h"
#include "VLViewStyles.h"
#include "VLWindowRestorationController.h"
#include "VLWorkingCopyFileListModel.h"
#include "VLWorkingCopyFileListViewController.h"
#include "VLWorkingCopyProgressViewController.h"
#include "VLWorkingCopyRepositoryCommands.h"
#include "WorkingCopyWindowFixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHash>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QSplitter>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <signal.h>
#include <tuple>

namespace {

// A repository whose "feature" branch conflicts with main in a.txt and b.txt, in a window whose
// Edit menu undoes, with the status following each command as in the application.
class MergeCommandsTest : public WorkingCopyWindowFixture {
protected:
    void SetUp() override
    {
        WorkingCopyWindowFixture::SetUp();
        VLGitRefsManagers::install();
        installMergeWindowAreas();
        folders.makeRepository(QStringLiteral("shop"));
        git({"config", "user.name", "Merger"});
        git({"config", "user.email", "merger@example.com"});
        commit({{"a.txt", "base a\n"}, {"b.txt", "base b\n"}, {"c.txt", "base c\n"}}, "Base");
        git({"switch", "-q", "-c", "feature"});
        commit({{"a.txt", "feature a\n"}}, "Feature a");
        commit({{"b.txt", "feature b\n"}}, "Feature b");
        git({"switch", "-q", "main"});
        commit({{"a.txt", "main a\n"}, {"b.txt", "main b\n"}}, "Main a and b");
        openWindow("shop");
        reloadUntil([&] { return record->workingTree().hasLoadedStatus() && record->headBranch(); });
    }
    void commit(const QList<std::pair<QString, QByteArray>>& files, const QString& message)
    {
        for (const auto& [name, contents] : files)
            folders.writeFile(QStringLiteral("shop/") + name, contents);
        folders.commitAll(QStringLiteral("shop"), message);
    }
    QByteArray git(const QStringList& arguments) const
    {
        return folders.git(arguments, QStringLiteral("shop"));
    }
    QByteArray head() const { return git({"rev-parse", "HEAD"}); }
    QByteArray contents(const QString& name) const
    {
        QFile file(folders.path(QStringLiteral("shop/") + name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // What undo and redo must bring back exactly: HEAD, the index with its stages, the files.
    // Answers an alert the user sees with the button of that title.
    static void clickAlertButton(QMessageBox* alert, const QString& title)
    {
        for (QAbstractButton* button : alert->buttons())
            if (button->text() == title)
                button->click();
        drainMainQueue();
    }
    QByteArray state() const
    {
        return head() + git({"ls-files", "-s"}) + contents("a.txt") + contents("b.txt") + contents("c.txt");
    }
    // The same for a replayed rebase, whose commits are made anew: their subjects and trees.
    QByteArray rebasedState() const
    {
        return git({"log", "--format=%s %T", "-3"}) + git({"ls-files", "-s"}) + contents("a.txt") +
               contents("b.txt") + contents("c.txt");
    }
    VLGitRepositoryController& controller() const
    {
        return *VLGitRepositoryController::sharedControllerForRepository(record);
    }
    VLUndoController& undoController() const { return *controller().undoController(); }
    VLMergeRepositoryCommands& commands() const { return VLMergeRepositoryCommands::forRepository(record); }
    // Until the reload asked for here has ended: a load that began while git was still writing (the
    // watcher's) may show the condition already, with the rest of git's state not yet in it.
    void reloadUntil(const std::function<bool()>& condition)
    {
        const auto reloaded = std::make_shared<bool>(false);
        controller().reloadWithOptions(VLGitReloadRepositoryOptionsAll,
                                       [reloaded](const ErrorPtr&) { *reloaded = true; });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return *reloaded && condition(); }));
    }
    // "feature" checked out and rebased onto main through the window, to the rebase's first stop;
    // answers feature's commit before.
    QByteArray rebaseTheFeatureOntoMain()
    {
        git({"switch", "-q", "feature"});
        const QByteArray featureHead = head();
        reloadUntil([&] {
            return record->headBranch() &&
                   record->headBranch()->commitHash().toLatin1() + '\n' == featureHead;
        });
        commands().rebaseWithRevision("main", 0);
        settle(true);
        return featureHead;
    }
    // Until the command that runs has ended (its undo lock released) and the model shows what git
    // has: `merging`, HEAD's commit and the unmerged paths.
    void settle(bool merging)
    {
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            if (undoController().isLocked() || record->workingTree().isMerging() != merging)
                return false;
            QSet<QByteArray> unmerged;
            for (const VLGitWorkingTreeEntry& entry : record->workingTree().allUnmergedWorkingTreeEntries())
                unmerged.insert(entry.filePath());
            // Unquoted, as the model holds them: git quotes a name with a double quote on lines.
            const QList<QByteArray> paths = git({"ls-files", "-u", "-z", "--format=%(path)"}).split('\0');
            return unmerged == QSet<QByteArray>(paths.begin(), paths.end() - 1) && record->headBranch() &&
                   record->headBranch()->commitHash().toLatin1() + '\n' == head();
        })) << "undo lock \"" << undoController().lockIdentifier().toStdString() << "\", model merging "
            << record->workingTree().isMerging() << " for " << merging << ", model HEAD "
            << (record->headBranch() ? record->headBranch()->commitHash().toStdString() : "none") << ", git HEAD "
            << head().toStdString() << git({"status", "--porcelain"}).toStdString();
        drainMainQueue();
    }
    RepositoryFingerprint fingerprint() const { return RepositoryFingerprint::of(folders.path("shop")); }
    // "series.mbox": two patches by another author off Base, the first conflicting with main in
    // a.txt, the second applying cleanly to c.txt; main checked out again.
    void writePatchSeries()
    {
        git({"switch", "-q", "-c", "patches", "main~1"});
        for (const auto& [name, contents, subject] :
             {std::tuple{"a.txt", "patch a\n", "Patch a"}, std::tuple{"c.txt", "patch c\n", "Patch c"}}) {
            folders.writeFile(QStringLiteral("shop/") + name, contents);
            git({"commit", "-q", "-a", "--author=Patch Author <patch@example.com>", "-m", subject});
        }
        folders.writeFile(QStringLiteral("series.mbox"), git({"format-patch", "-2", "--stdout", "patches"}));
        git({"switch", "-q", "main"});
    }
    // The working copy's status header title, once the window has made it.
    // The working copy's view is made on a later turn; a loaded machine shows it later still.
    QSplitter* workingCopySplitInAUsualWindow()
    {
        window->window()->resize(1580, 960);
        QSplitter* split = nullptr;
        if (!pumpMainQueueUntil([&] {
                split = window->window()->findChild<QSplitter*>(QStringLiteral("workingCopySplitView"));
                return split && split->width() > 1000;
            }))
            return nullptr;
        return split;
    }
    // A branch whose merge line is as wide as the column, whatever the font: no room beside Abort.
    QString renameFeatureToAsWideAsTheColumn(int column)
    {
        QString branch = QStringLiteral("feature");
        const QFontMetrics metrics(headerTitle()->font());
        while (metrics.horizontalAdvance("Merging " + branch + " into main") < column)
            branch += QStringLiteral("-report");
        git({"branch", "-m", "feature", branch});
        return branch;
    }
    QLabel* headerTitle()
    {
        QLabel* header = nullptr;
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            header = window->window()->findChild<QLabel*>(QStringLiteral("headerTitle"));
            return header != nullptr;
        }));
        return header;
    }
    // Until the alert is shown; its texts, closed once read.
    QString waitForAlertText()
    {
        QString text;
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            text = takeAlertText();
            return !text.isEmpty();
        }));
        return text;
    }
    // The alert of a merge (or the process git's command names) that stopped without committing,
    // once it showed; the process is still in progress, HEAD where it was, and is aborted afterwards
    // for the next case.
    QString alertOfAMergeLeftInProgressBy(const std::function<void()>& merge,
                                          const QString& gitCommand = QStringLiteral("merge"))
    {
        const QByteArray before = head();
        merge();
        const QString shown = waitForAlertText();
        settle(true);
        EXPECT_EQ(head(), before);
        const QString headFile = gitCommand.toUpper().replace(u'-', u'_') + QStringLiteral("_HEAD");
        EXPECT_EQ(folders.gitStatus({"rev-parse", "-q", "--verify", headFile}, "shop"), 0)
            << headFile.toStdString();
        git({gitCommand, "--abort"});
        reloadUntil([&] { return !record->workingTree().isMerging(); });
        return shown;
    }
    // Until a question is shown; its texts, once the named button was clicked.
    QString answerAlert(const QString& buttonTitle)
    {
        QMessageBox* alert = nullptr;
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                    alert = box;
            for (QMessageBox* box : window->window()->findChildren<QMessageBox*>())
                if (box->isVisible())
                    alert = box;
            return alert != nullptr;
        }));
        if (!alert)
            return {};
        const QString text = alert->text() + ' ' + alert->informativeText();
        QPushButton* chosen = button(alert, buttonTitle);
        EXPECT_TRUE(chosen) << buttonTitle.toStdString();
        if (chosen)
            QTest::mouseClick(chosen, Qt::LeftButton);
        return text;
    }
    // Merger's key, which expired in 2020 (made then, for a day); answers its fingerprint.
    static QString makeExpiredKey(const TemporaryGPGHome& gnupg)
    {
        const QByteArray created =
            gnupg.gpg({"--passphrase", "", "--faked-system-time", "20200101T000000!", "--status-fd", "1",
                       "--quick-gen-key", "Merger <merger@example.com>", "ed25519", "sign", "1d"});
        return QString::fromLatin1(created.mid(created.indexOf("KEY_CREATED P ") + 14, 40));
    }
    // The Repository menu's item of the command, validated as the menu does on opening.
    QAction* repositoryMenuItem(const char* command) const
    {
        QMenu* menu = window->mainWindow()->findChild<QMenu*>(QStringLiteral("repositoryMenu"));
        Q_EMIT menu->aboutToShow();
        return menu->findChild<QAction*>(QString::fromLatin1(command));
    }
    // The Merge or Rebase sheet once shown; null when none came.
    QDialog* shownRevisionSheet()
    {
        QDialog* sheet = nullptr;
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            for (QDialog* dialog : window->window()->findChildren<QDialog*>())
                if (dialog->isVisible() && dialog->findChild<QComboBox*>("revisionField"))
                    sheet = dialog;
            return sheet != nullptr;
        }));
        return sheet;
    }
    // Merge ▸ the revision typed into the sheet, stopped on the conflicts it brings.
    void mergeFromSheet(const QString& revision)
    {
        VLRepositoryViewController::performRepositoryCommand("merge:", record, nullptr);
        QDialog* sheet = shownRevisionSheet();
        ASSERT_TRUE(sheet);
        sheet->findChild<QComboBox*>("revisionField")->setCurrentText(revision);
        for (QPushButton* button : sheet->findChildren<QPushButton*>())
            if (button->text() == "Merge")
                QTest::mouseClick(button, Qt::LeftButton);
        settle(true);
    }
    void resolve(const QString& name, const QByteArray& resolution)
    {
        folders.writeFile(QStringLiteral("shop/") + name, resolution);
        git({"add", name});
        reloadUntil([&] {
            return !record->workingTree().workingTreeEntryForPath(VLGitWorkingTreeEntryCategory::Unmerged,
                                                                  name.toUtf8());
        });
    }
    // The texts of the alert shown (a sheet of the window or a dialogue of its own), closed once
    // read; empty when none is shown.
    QString takeAlertText()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            if (!dialog || !dialog->isVisible())
                continue;
            QStringList texts;
            for (const QLabel* label : dialog->findChildren<QLabel*>())
                texts.append(label->text());
            for (const QPlainTextEdit* details : dialog->findChildren<QPlainTextEdit*>())
                texts.append(details->toPlainText());
            for (const QTextEdit* details : dialog->findChildren<QTextEdit*>())
                texts.append(details->toPlainText());
            dialog->done(0);
            return texts.join(QLatin1Char(' '));
        }
        return {};
    }
    // Until an alert is shown: the texts the user reads without opening git's output, closed once read.
    QString waitForAlertMessage()
    {
        QString text;
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QDialog*>(widget);
                if (!dialog || !dialog->isVisible())
                    continue;
                QStringList texts;
                for (const QLabel* label : dialog->findChildren<QLabel*>())
                    texts.append(label->text());
                text = texts.join(QLatin1Char(' '));
                dialog->done(0);
                return true;
            }
            return false;
        }));
        return text;
    }
    // The sheet shown with the named control, once its commits have loaded.
    QDialog* sheetWith(const char* control)
    {
        QDialog* sheet = nullptr;
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            for (QDialog* dialog : window->window()->findChildren<QDialog*>())
                if (dialog->isVisible() && dialog->findChild<QWidget*>(QString::fromLatin1(control)))
                    sheet = dialog;
            return sheet != nullptr;
        }));
        return sheet;
    }
    // Whether the mainline's label stands whole before its field and the sheet's text has all its lines.
    bool showsWhole(QDialog* sheet) const
    {
        const QStringList gaps = labelGaps(sheet);
        const auto* message = sheet->findChild<QLabel*>("messageText");
        return std::any_of(gaps.cbegin(), gaps.cend(),
                           [](const QString& gap) { return gap.startsWith("Mainline parent:"); }) &&
               std::all_of(gaps.cbegin(), gaps.cend(),
                           [](const QString& gap) { return gap.section(u' ', -1).toInt() > 0; }) &&
               message->height() >= message->heightForWidth(message->width());
    }
    QStringList labelTexts(QWidget* sheet) const
    {
        QStringList texts;
        for (QLabel* label : sheet->findChildren<QLabel*>())
            if (label->isVisibleTo(sheet) && !label->text().isEmpty())
                texts.append(label->text());
        return texts;
    }
    QPushButton* button(QWidget* sheet, const QString& title) const
    {
        for (QPushButton* button : sheet->findChildren<QPushButton*>())
            if (button->text() == title)
                return button;
        return nullptr;
    }
    // A submodule "lib" that "libs" and main each moved to a commit of their own: their merge
    // conflicts there. Answers main's and libs' commits of the submodule.
    std::pair<QByteArray, QByteArray> makeConflictingSubmodule()
    {
        const auto [base, theirs, mine] = folders.makeDivergedRepository(QStringLiteral("lib"));
        const auto pointLibAt = [&](const QByteArray& commit, const QString& message) {
            folders.git({"checkout", "-q", QString::fromLatin1(commit)}, QStringLiteral("shop/lib"));
            git({"add", "lib"});
            git({"commit", "-q", "-m", message});
        };
        git({"-c", "protocol.file.allow=always", "submodule", "add", "-q", folders.path("lib"), "lib"});
        pointLibAt(base, "Add lib");
        git({"switch", "-q", "-c", "libs"});
        pointLibAt(theirs, "Their lib");
        git({"switch", "-q", "main"});
        pointLibAt(mine, "My lib");
        return {mine, theirs};
    }
    // Merges "feature", which conflicts with main in a.txt and b.txt, and gives a.txt's merge view.
    VLMergeView* aTxtsViewOfTheFeatureMerge()
    {
        commands().mergeWithRevision("feature", 0);
        settle(true);
        return mergeViewFor("a.txt");
    }
    // The text of a merge view's second version ("theirs"), where the keyboard chooses it.
    static QPlainTextEdit* theirVersionText(VLMergeView* view)
    {
        return view->sourceItemViews()[1]->findChild<QPlainTextEdit*>("itemPreview");
    }
    // The merge view of the unmerged file, selected in the file list as a click on its row does, once
    // its versions have loaded.
    VLMergeView* mergeViewFor(const QByteArray& path)
    {
        VLWorkingCopyFileListViewController* fileList = nullptr;
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            for (QWidget* widget : window->window()->findChildren<QWidget*>())
                if (auto* list = qobject_cast<VLWorkingCopyFileListViewController*>(
                        KDViewController::viewControllerForView(widget));
                    list && list->model() && list->model()->rowCount() > 0)
                    fileList = list;
            return fileList != nullptr;
        }));
        if (!fileList)
            return nullptr;
        fileList->selectEntryWithPath(path);
        VLMergeView* view = nullptr;
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            view = window->window()->findChild<VLMergeView*>("mergeView");
            return view && view->isVisible() && view->sourceItemViews().size() == 2 &&
                   // A side that keeps the file under its old name shows that one.
                   (view->sourceItems().at(0).file == QFileInfo(QString::fromUtf8(path)).fileName() ||
                    view->sourceItems().at(1).file == QFileInfo(QString::fromUtf8(path)).fileName());
        }));
        return view;
    }
    // A box's title, whole, once it is seen to fit: shortened to the box's width, it is whole in
    // its tool tip.
    static QString titleOf(QWidget* box)
    {
        auto* field = box->findChild<QLabel*>(QStringLiteral("itemTitle"));
        if (!field || !field->isVisibleTo(box))
            return QStringLiteral("<hidden>");
        EXPECT_LE(field->fontMetrics().horizontalAdvance(field->text()), field->width())
            << "cut off: " << field->text().toStdString();
        if (field->toolTip().isEmpty())
            return field->text();
        EXPECT_TRUE(field->text().endsWith(QChar(0x2026))) << field->text().toStdString();
        EXPECT_TRUE(field->toolTip().startsWith(field->text().chopped(1))) << field->text().toStdString();
        return field->toolTip();
    }
    static QString shownText(QWidget* box, const char* label)
    {
        auto* field = box->findChild<QLabel*>(QString::fromLatin1(label));
        return field && field->isVisibleTo(box) ? field->text() : QStringLiteral("<hidden>");
    }
    // Drags the data over the sidebar's Working Copy row and drops it there, as a drag from History
    // would (Shift: the alternate drop); whether the drop was taken.
    bool dropOnWorkingCopy(const QMimeData& data, Qt::KeyboardModifiers modifiers = {})
    {
        VLAbstractRepositorySidebarViewController* sidebar =
            window->mainContentViewController().repositoryViewController()->sidebarViewController();
        QAbstractItemView* outline = sidebar->outlineView();
        // The row as the user sees it: the sidebar fills its rows once it has read the refs.
        QRect row;
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            row = outline->visualRect(
                sidebar->indexForSelectionType(VLRepositorySidebarSelectionType::WorkingCopy));
            return row.isValid() && outline->viewport()->rect().contains(row);
        }));
        const QPoint position = row.center();
        QDragEnterEvent enter(position, Qt::CopyAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(outline->viewport(), &enter);
        QDragMoveEvent move(position, Qt::CopyAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(outline->viewport(), &move);
        if (!move.isAccepted())
            return false;
        QDropEvent drop(position, Qt::CopyAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(outline->viewport(), &drop);
        drainMainQueue();
        return drop.isAccepted();
    }
    // History's item for the commits, as its menu makes it.
    std::unique_ptr<QAction> historyItem(const QString& command, const QStringList& revisions) const
    {
        auto item = std::make_unique<QAction>();
        item->setObjectName(command);
        QList<VLGitCommit> commits;
        for (const QString& revision : revisions)
            commits.append(*VLGitHistoryManager::managerWithRepository(record)->loadCommitForRevision(
                revision, false, nullptr));
        item->setData(QVariant::fromValue(commits));
        return item;
    }
};

} // namespace

TEST_F(MergeCommandsTest, aMergeFromItsSheetStopsOnConflictsAndUndoAndRedoBringBackEitherSideExactly)
{
    const QByteArray before = state();
    ASSERT_TRUE(VLRepositoryViewController::isRepositoryCommandEnabled("merge:", *record));
    ASSERT_NO_FATAL_FAILURE(mergeFromSheet("feature"));
    EXPECT_EQ(git({"ls-files", "-u", "--format=%(path)"}), "a.txt\na.txt\na.txt\nb.txt\nb.txt\nb.txt\n");
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Merge");

    // One conflict resolved, the other left: that is the stop as the user left it.
    resolve("a.txt", "both a\n");
    const QByteArray stopped = state();
    edit("undo:");
    settle(false);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(git({"status", "--porcelain"}), "");
    EXPECT_EQ(undoController().redoMenuItemTitle(), "Redo Merge");

    edit("redo:");
    settle(true);
    EXPECT_EQ(state(), stopped);
    EXPECT_EQ(contents("a.txt"), "both a\n");

    // Resolved and continued, the merge commit is made; undoing Continue returns to the stop.
    // Stage All leaves the conflict left alone: staging it would mark it resolved, markers and all.
    folders.writeFile(QStringLiteral("shop/c.txt"), "my own c\n");
    reloadUntil([&] { return record->workingTree().numberOfChangedWorkingTreeEntries() == 3; });
    VLWorkingCopyRepositoryCommands::forRepository(record).stageAllEntries();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return git({"diff", "--cached", "--name-only"}).contains("c.txt");
    }));
    settle(true);
    EXPECT_EQ(git({"ls-files", "-u", "--format=%(path)"}), "b.txt\nb.txt\nb.txt\n");

    // Resolved and committed from the composer, the merge commit is made with the message typed;
    // undoing it returns to the stop.
    resolve("b.txt", "both b\n");
    const QByteArray resolved = state();
    VLWorkingCopyRepositoryCommands::forRepository(record).commitWithMessage("Merge the feature", 0);
    settle(false);
    EXPECT_EQ(git({"log", "-1", "--format=%s"}), "Merge the feature\n");
    EXPECT_EQ(git({"rev-list", "--parents", "-n", "1", "HEAD"}).split(' ').size(), 3);
    EXPECT_EQ(git({"show", "HEAD:b.txt"}), "both b\n");
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Continue Merge");
    edit("undo:");
    settle(true);
    EXPECT_EQ(state(), resolved);
    edit("redo:");
    settle(false);
    EXPECT_EQ(git({"show", "HEAD:a.txt"}), "both a\n");
    EXPECT_EQ(git({"show", "HEAD:c.txt"}), "my own c\n");
    EXPECT_EQ(git({"status", "--porcelain"}), "");
}

// A branch's menu gives the sheet the branch's full name; the message the composer proposes names
// the branch as the user knows it, and a tag of the same name is not what gets merged.
TEST_F(MergeCommandsTest, aBranchMergedByItsFullNameIsNamedInTheMessageAsTheUserKnowsIt)
{
    const struct {
        bool tagOfTheSameName;
        const char* subject;
    } cases[] = {{false, "Merge branch 'feature'"}, {true, "Merge branch 'heads/feature'"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subject);
        if (c.tagOfTheSameName)
            git({"tag", "feature", "main~1"});
        ASSERT_NO_FATAL_FAILURE(mergeFromSheet("refs/heads/feature"));
        EXPECT_EQ(git({"rev-parse", "MERGE_HEAD"}), git({"rev-parse", "refs/heads/feature"}));
        resolve("a.txt", "both a\n");
        resolve("b.txt", "both b\n");
        auto* subject = window->window()->findChild<QLineEdit*>("commitSubjectTextField");
        ASSERT_TRUE(subject);
        EXPECT_TRUE(pumpMainQueueUntil([&] { return subject->isVisible() && !subject->text().isEmpty(); }));
        EXPECT_EQ(subject->text(), QString::fromLatin1(c.subject));
        git({"merge", "--abort"});
        reloadUntil([&] { return !record->workingTree().isMerging(); });
        settle(false);
    }
}

// The branch's menu gives the sheet the full name; the field reads the name the user knows, as its
// list does, unless a tag goes by that name too.
TEST_F(MergeCommandsTest, theSheetOpenedOnABranchsFullNameShowsTheShortNameUnlessATagSharesIt)
{
    for (const bool tagOfTheSameName : {false, true}) {
        SCOPED_TRACE(tagOfTheSameName ? "a tag of the same name" : "the branch alone");
        if (tagOfTheSameName) {
            git({"tag", "feature", "main~1"});
            reloadUntil([&] { return record->allRefsSortedByRelevance().size() == 3; });
        }
        QAction branchEntry;
        branchEntry.setData(QStringLiteral("refs/heads/feature"));
        VLRepositoryViewController::performRepositoryCommand("mergeRevision:", record, &branchEntry);
        QDialog* sheet = shownRevisionSheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->findChild<QComboBox*>("revisionField")->currentText(),
                  tagOfTheSameName ? "refs/heads/feature" : "feature");
        // The preset is a suggestion: what is typed replaces it.
        auto* field = sheet->findChild<QComboBox*>("revisionField");
        QTest::keyClicks(field->lineEdit(), "ma");
        EXPECT_TRUE(field->currentText().startsWith("ma")) << field->currentText().toStdString();
        for (QPushButton* button : sheet->findChildren<QPushButton*>())
            if (button->text() == "Cancel")
                QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet->isVisible(); }));
    }
}

// Refs that share a name are listed by their full names, and the one picked is the one merged: git
// takes a bare name for a tag before a branch, and for a local branch before a remote one.
TEST_F(MergeCommandsTest, theSheetListsRefsOfOneNameByTheirFullNamesAndMergesThePickedOne)
{
    const QString origin = folders.makeBareRepository(QStringLiteral("origin.git"));
    git({"remote", "add", "origin", origin});
    git({"push", "-q", "origin", "feature"});
    git({"branch", "origin/feature", "main~1"});
    git({"tag", "feature", "main~1"});
    reloadUntil([&] { return record->allRefsSortedByRelevance().size() == 5; });
    const struct {
        const char* listed;
        const char* namesake;
    } cases[] = {{"refs/heads/feature", "refs/tags/feature"},
                 {"refs/remotes/origin/feature", "refs/heads/origin/feature"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listed);
        VLRepositoryViewController::performRepositoryCommand("merge:", record, nullptr);
        QDialog* sheet = shownRevisionSheet();
        ASSERT_TRUE(sheet);
        auto* field = sheet->findChild<QComboBox*>("revisionField");
        QStringList listed;
        for (int i = 0; i < field->count(); ++i)
            listed.append(field->itemText(i));
        EXPECT_TRUE(listed.contains(c.namesake)) << listed.join(", ").toStdString();
        EXPECT_FALSE(listed.contains("feature") || listed.contains("origin/feature"))
            << listed.join(", ").toStdString();
        const int index = field->findText(c.listed);
        ASSERT_GE(index, 0) << listed.join(", ").toStdString();
        field->setCurrentIndex(index);
        for (QPushButton* button : sheet->findChildren<QPushButton*>())
            if (button->text() == "Merge")
                QTest::mouseClick(button, Qt::LeftButton);
        settle(true);
        EXPECT_EQ(git({"rev-parse", "MERGE_HEAD"}), git({"rev-parse", c.listed}));
        git({"merge", "--abort"});
        reloadUntil([&] { return !record->workingTree().isMerging(); });
        settle(false);
    }
}

// A name the sheet refused is said under the field until the user types another: retyped to a
// branch, the sheet no longer says the old name names no commit, and merges the branch.
TEST_F(MergeCommandsTest, theSheetsRefusalOfATypedNameGoesOnceTheNameIsRetyped)
{
    VLRepositoryViewController::performRepositoryCommand("merge:", record, nullptr);
    QDialog* sheet = shownRevisionSheet();
    ASSERT_TRUE(sheet);
    auto* field = sheet->findChild<QComboBox*>("revisionField");
    auto* message = sheet->findChild<QLabel*>("errorMessage");
    ASSERT_TRUE(message);
    VLCollapsableView* errorArea = nullptr;
    for (QWidget* w = message; w && !errorArea; w = w->parentWidget())
        errorArea = qobject_cast<VLCollapsableView*>(w);
    ASSERT_TRUE(errorArea);
    const auto clickMerge = [&] {
        for (QPushButton* button : sheet->findChildren<QPushButton*>())
            if (button->text() == "Merge")
                QTest::mouseClick(button, Qt::LeftButton);
    };
    field->lineEdit()->selectAll();
    QTest::keyClicks(field->lineEdit(), "feeture");
    clickMerge();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return errorArea->isExpanded(); }));
    EXPECT_EQ(message->text(), "“feeture” names no commit of this repository.");

    field->lineEdit()->selectAll();
    QTest::keyClicks(field->lineEdit(), "feature");
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !errorArea->isExpanded(); })) << "the refusal stays";
    clickMerge();
    settle(true);
    EXPECT_EQ(git({"rev-parse", "MERGE_HEAD"}), git({"rev-parse", "feature"}));
}

// Return in the sheet opened on a branch's menu merges that branch: the field's first item, the
// branch the list names first, took its place.
TEST_F(MergeCommandsTest, returnInTheSheetOpenedOnABranchMergesThatBranch)
{
    git({"switch", "-q", "-c", "work"});
    reloadUntil([&] { return record->headBranch() && record->headBranch()->refName() == "work"; });
    QAction branchEntry;
    branchEntry.setData(QStringLiteral("refs/heads/feature"));
    VLRepositoryViewController::performRepositoryCommand("mergeRevision:", record, &branchEntry);
    QDialog* sheet = shownRevisionSheet();
    ASSERT_TRUE(sheet);
    auto* field = sheet->findChild<QComboBox*>("revisionField");
    ASSERT_EQ(field->currentText(), "feature");
    // Typed keys reach the box, which holds the keyboard for its line.
    const QPointer<QComboBox> shown = field;
    QTest::keyClick(field, Qt::Key_Return);
    if (shown) {
        EXPECT_EQ(shown->currentText(), "feature") << "the list's first branch took its place";
    }
    settle(true);
    EXPECT_EQ(git({"rev-parse", "MERGE_HEAD"}), git({"rev-parse", "feature"}));
}

TEST_F(MergeCommandsTest, anAbortedMergeComesBackWithItsResolutionAndAnAbortAgainEndsIt)
{
    commands().mergeWithRevision("feature", 0);
    settle(true);
    resolve("a.txt", "both a\n");
    const QByteArray stopped = state();
    ASSERT_TRUE(VLRepositoryViewController::isRepositoryCommandEnabled("abortMerge:", *record));
    VLRepositoryViewController::performRepositoryCommand("abortMerge:", record, nullptr);
    settle(false);
    EXPECT_EQ(git({"status", "--porcelain"}), "");
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Abort Merge");

    edit("undo:");
    settle(true);
    EXPECT_EQ(state(), stopped);
    edit("redo:");
    settle(false);
    EXPECT_EQ(git({"status", "--porcelain"}), "");
    EXPECT_EQ(contents("a.txt"), "main a\n");
}

// A merge aborted in a terminal leaves its record behind: a cherry-pick begun there next is no step
// of it, and skipping it neither goes without the question nor leaves an undo that would put the
// branch back on the merge.
TEST_F(MergeCommandsTest, aProcessBegunInATerminalAfterOneAbortedThereIsNoStepOfTheAbortedOne)
{
    commands().mergeWithRevision("feature", 0);
    settle(true);
    const QByteArray mainHead = head();
    git({"merge", "--abort"});
    EXPECT_NE(folders.gitStatus({"cherry-pick", "feature~1"}, "shop"), 0);
    reloadUntil([&] {
        const auto& status = record->workingTree().mergeStatus();
        return status && status->mergeMode() == VLGitMergeMode::VLGitMergeModeCherryPick;
    });
    commands().skipMergeStep();
    EXPECT_TRUE(
        answerAlert("Skip").startsWith("Are you sure you want to skip this step of the cherry-pick?"));
    settle(false);
    EXPECT_EQ(head(), mainHead);
    EXPECT_EQ(git({"status", "--porcelain"}), "");
    EXPECT_NE(undoController().undoMenuItemTitle(), "Undo Skip Commit");

    // Nor is a merge of another branch begun there: the composer offers git's message for it.
    git({"switch", "-q", "-c", "other", "main~1"});
    commit({{"a.txt", "other a\n"}}, "Other a");
    EXPECT_NE(folders.gitStatus({"merge", "feature"}, "shop"), 0);
    reloadUntil([&] { return record->workingTree().isMerging(); });
    auto* subject = window->window()->findChild<QLineEdit*>("commitSubjectTextField");
    ASSERT_TRUE(subject);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return subject->text() == "Merge branch 'feature' into other"; }))
        << subject->text().toStdString();
}

// A merge stop committed in a terminal and reset away there, then the same merge begun again in the
// terminal: the composer offers git's message for the new stop, not the one typed at the old, and
// Abort's undo brings back the new stop, not the old record's.
TEST_F(MergeCommandsTest, theSameMergeBegunAgainAfterItsStopEndedInATerminalIsNoStopOfTheOldRecord)
{
    commands().mergeWithRevision("feature", 0);
    settle(true);
    resolve("a.txt", "both a\n");
    resolve("b.txt", "both b\n");
    auto* subject = window->window()->findChild<QLineEdit*>("commitSubjectTextField");
    ASSERT_TRUE(subject);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return subject->isVisible() && !subject->text().isEmpty(); }));
    subject->setFocus();
    subject->selectAll();
    QTest::keyClicks(subject, "Typed at the first stop");
    // Leaving the field stores the message for the stop, where the terminal's commit takes it.
    window->window()->findChild<QWidget*>("workingCopyOutlineView")->setFocus();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return contents(".git/MERGE_MSG").startsWith("Typed at the first stop"); }));
    const QByteArray mainHead = head();
    git({"commit", "-q", "--no-edit"});
    reloadUntil([&] { return !record->workingTree().isMerging(); });
    git({"reset", "-q", "--hard", QString::fromLatin1(mainHead.trimmed())});
    reloadUntil([&] { return record->headBranch()->commitHash().toLatin1() + '\n' == mainHead; });
    EXPECT_NE(folders.gitStatus({"merge", "feature"}, "shop"), 0);
    reloadUntil([&] { return record->workingTree().isMerging(); });
    settle(true);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return subject->text() == "Merge branch 'feature'"; }))
        << subject->text().toStdString();

    git({"checkout", "--theirs", "--", "a.txt"});
    git({"add", "a.txt"});
    reloadUntil([&] {
        return !record->workingTree().workingTreeEntryForPath(VLGitWorkingTreeEntryCategory::Unmerged,
                                                              "a.txt");
    });
    const QByteArray stopped = state();
    VLRepositoryViewController::performRepositoryCommand("abortMerge:", record, nullptr);
    settle(false);
    ASSERT_EQ(editMenuItem("undo:"), "Undo Abort Merge");
    edit("undo:");
    settle(true);
    EXPECT_EQ(state(), stopped);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return subject->text() == "Merge branch 'feature'"; }))
        << subject->text().toStdString();
}

// Ctrl+Return in the message commits the resolved merge. Refused by a hook, the keyboard stays in
// the message for another try; once the commit goes through the list has it, as after any commit,
// not the emptied message, where the next keys would start another.
TEST_F(MergeCommandsTest, aMergeCommittedFromTheMessageGivesTheKeyboardToTheFileList)
{
    commands().mergeWithRevision("feature", 0);
    settle(true);
    resolve("a.txt", "both a\n");
    resolve("b.txt", "both b\n");
    QWidget* main = window->window();
    auto* subject = main->findChild<QLineEdit*>("commitSubjectTextField");
    auto* body = main->findChild<QPlainTextEdit*>("commitBodyTextField");
    auto* list = main->findChild<QWidget*>("workingCopyOutlineView");
    ASSERT_TRUE(subject && body && list);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return subject->isVisible() && !subject->text().isEmpty(); }));
    const QString hook = folders.path(QStringLiteral("shop/.git/hooks/commit-msg"));
    folders.writeFile(QStringLiteral("shop/.git/hooks/commit-msg"),
                      "#!/bin/sh\necho 'no ticket id' >&2\nexit 1\n");
    QFile::setPermissions(hook, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    subject->setFocus();
    QTest::keyClick(subject, Qt::Key_Tab);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return main->focusWidget() == body; }));
    QTest::keyClick(body, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(waitForAlertText().contains("no ticket id"));
    settle(true);
    EXPECT_EQ(main->focusWidget(), body);

    QFile::remove(hook);
    QTest::keyClick(body, Qt::Key_Return, Qt::ControlModifier);
    settle(false);
    EXPECT_EQ(git({"rev-list", "--parents", "-n", "1", "HEAD"}).split(' ').size(), 3);
    EXPECT_EQ(main->focusWidget(), list)
        << (main->focusWidget() ? main->focusWidget()->objectName().toStdString() : "none");
}

// A stop Velto left and the user then ended in a terminal is gone: the Edit menu's step that goes
// back from it changes nothing (no commit made there reset away, no process begun since aborted, no
// process brought back), says why and is spent.
TEST_F(MergeCommandsTest, aStepOfAStopEndedInATerminalChangesNothingAndSaysWhy)
{
    const QByteArray mainHead = head();
    const auto mergeStop = [&] {
        commands().mergeWithRevision("feature", 0);
        settle(true);
    };
    const auto abortedAndUndone = [&] {
        mergeStop();
        VLRepositoryViewController::performRepositoryCommand("abortMerge:", record, nullptr);
        settle(false);
        edit("undo:");
        settle(true);
    };
    const auto rebaseContinuedToItsSecondStop = [&] {
        rebaseTheFeatureOntoMain();
        resolve("a.txt", "both a\n");
        commands().continueMerge();
        settle(true);
    };
    const auto committed = [&] {
        resolve("a.txt", "both a\n");
        resolve("b.txt", "both b\n");
        git({"commit", "-q", "--no-edit"});
    };
    const auto aborted = [&] { git({"merge", "--abort"}); };
    const auto abortedThenCherryPickBegun = [&] {
        git({"merge", "--abort"});
        EXPECT_NE(folders.gitStatus({"cherry-pick", "feature~1"}, "shop"), 0);
    };
    const struct {
        const char* ended;
        std::function<void()> stop;
        const char* item;
        const char* title;
        std::function<void()> end;
    } cases[] = {
        {"merge committed", mergeStop, "undo:", "Undo Merge", committed},
        {"merge aborted", mergeStop, "undo:", "Undo Merge", aborted},
        {"merge aborted, a cherry-pick begun", mergeStop, "undo:", "Undo Merge", abortedThenCherryPickBegun},
        {"abort undone, then aborted, a cherry-pick begun", abortedAndUndone, "redo:", "Redo Abort Merge",
         abortedThenCherryPickBegun},
        {"rebase aborted", rebaseContinuedToItsSecondStop, "undo:", "Undo Continue Rebase",
         [&] {
             git({"rebase", "--abort"});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ended);
        c.stop();
        ASSERT_EQ(editMenuItem(c.item).toStdString(), c.title);
        c.end();
        const bool merging =
            folders.gitStatus({"rev-parse", "-q", "--verify", "CHERRY_PICK_HEAD"}, "shop") == 0;
        reloadUntil([&] { return record->workingTree().isMerging() == merging; });
        settle(merging);
        const RepositoryFingerprint ended = fingerprint();

        edit(c.item);
        const QString shown = waitForAlertText();
        EXPECT_TRUE(shown.contains("outside Velto")) << shown.toStdString();
        settle(merging);
        const RepositoryFingerprint after = fingerprint();
        EXPECT_EQ(after, ended) << after.differences(ended).join('\n').toStdString();
        EXPECT_NE(editMenuItem("undo:").toStdString(), c.title);
        EXPECT_NE(editMenuItem("redo:").toStdString(), c.title);

        if (merging)
            git({"cherry-pick", "--abort"});
        git({"switch", "-q", "main"});
        git({"reset", "-q", "--hard", QString::fromLatin1(mainHead.trimmed())});
        reloadUntil([&] {
            return !record->workingTree().isMerging() && record->headBranch() &&
                   record->headBranch()->refName() == "main";
        });
        settle(false);
    }
}

// A resolution made in the conflict view at a stop that was then committed in a terminal is no
// longer the stop's: Undo puts no conflict back over the commit, says why and is spent.
TEST_F(MergeCommandsTest, undoOfAResolutionAfterItsStopWasCommittedInATerminalChangesNothingAndSaysWhy)
{
    const QByteArray mainHead = head();
    // Their version, which HEAD lacks: the commit in the terminal has something to commit.
    const auto resolveInTheView = [&](const QByteArray& path) {
        VLMergeView* view = mergeViewFor(path);
        ASSERT_TRUE(view);
        // The view keeps the choice made for the file at the stop before: a click would undo it.
        if (view->selectedSourceItemIndices() != VLMergeViewIndexSet{1})
            QTest::mouseClick(view->sourceItemViews()[1], Qt::LeftButton);
        QTest::mouseClick(view->actionBar()->resolveButton(), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return git({"ls-files", "-u", "--format=%(path)", "--", QString::fromUtf8(path)}).isEmpty();
        }));
        settle(true);
    };
    const struct {
        const char* stop;
        std::function<void()> stopAt;
        std::function<void()> resolveAll;
        const char* process;
    } cases[] = {
        {"merge",
         [&] {
             commands().mergeWithRevision("feature", 0);
             settle(true);
         },
         [&] {
             resolve("b.txt", "both b\n");
             resolveInTheView("a.txt");
         },
         "merge"},
        {"squash merge",
         [&] {
             commands().mergeWithRevision("feature", 2);
             settle(true);
         },
         [&] {
             resolve("b.txt", "both b\n");
             resolveInTheView("a.txt");
         },
         "merge"},
        {"cherry-pick",
         [&] {
             EXPECT_NE(folders.gitStatus({"cherry-pick", "feature~1"}, "shop"), 0);
             reloadUntil([&] { return record->workingTree().isMerging(); });
             settle(true);
         },
         [&] { resolveInTheView("a.txt"); }, "cherry-pick"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stop);
        c.stopAt();
        c.resolveAll();
        ASSERT_EQ(editMenuItem("undo:"), "Undo Resolve Entries");
        git({"commit", "-q", "--no-edit"});
        reloadUntil([&] {
            return record->headBranch() && record->headBranch()->commitHash().toLatin1() + '\n' == head() &&
                   !record->workingTree().isMerging();
        });
        settle(false);
        const RepositoryFingerprint committed = fingerprint();

        edit("undo:");
        const QString shown = waitForAlertText();
        EXPECT_TRUE(shown.contains("The " + QString::fromLatin1(c.process) +
                                   " was committed or aborted outside Velto"))
            << shown.toStdString();
        settle(false);
        const RepositoryFingerprint after = fingerprint();
        EXPECT_EQ(after, committed) << after.differences(committed).join('\n').toStdString();
        EXPECT_NE(editMenuItem("undo:"), "Undo Resolve Entries");
        EXPECT_NE(editMenuItem("redo:"), "Redo Resolve Entries");

        git({"reset", "-q", "--hard", QString::fromLatin1(mainHead.trimmed())});
        reloadUntil([&] {
            return !record->workingTree().isMerging() && record->headBranch() &&
                   record->headBranch()->refName() == "main";
        });
        settle(false);
    }
}

// A rebase step committed in a terminal without its continue leaves git at the same step: Undo puts
// no conflict back over the commit, says why and is spent.
TEST_F(MergeCommandsTest, undoOfAResolutionAfterItsRebaseStepWasCommittedInATerminalChangesNothingAndSaysWhy)
{
    rebaseTheFeatureOntoMain();
    VLMergeView* view = mergeViewFor("a.txt");
    ASSERT_TRUE(view);
    // The feature's version, which HEAD lacks: the commit in the terminal has something to commit.
    QTest::mouseClick(view->sourceItemViews()[0], Qt::LeftButton);
    QTest::mouseClick(view->actionBar()->resolveButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return git({"ls-files", "-u", "--", "a.txt"}).isEmpty(); }));
    settle(true);
    ASSERT_EQ(editMenuItem("undo:"), "Undo Resolve Entries");

    git({"commit", "-q", "--no-edit"});
    reloadUntil([&] {
        return record->headBranch() && record->headBranch()->commitHash().toLatin1() + '\n' == head();
    });
    settle(true);
    const RepositoryFingerprint committed = fingerprint();
    edit("undo:");
    const QString shown = waitForAlertText();
    EXPECT_TRUE(shown.contains("The rebase was committed or aborted outside Velto")) << shown.toStdString();
    settle(true);
    const RepositoryFingerprint after = fingerprint();
    EXPECT_EQ(after, committed) << after.differences(committed).join('\n').toStdString();
    EXPECT_NE(editMenuItem("undo:"), "Undo Resolve Entries");
}

TEST_F(MergeCommandsTest, theUndoOfAnAbortedRebaseIsNamedAfterTheRebase)
{
    rebaseTheFeatureOntoMain();
    const QByteArray stopped = rebasedState();
    VLRepositoryViewController::performRepositoryCommand("abortMerge:", record, nullptr);
    settle(false);
    EXPECT_EQ(editMenuItem("undo:"), "Undo Abort Rebase");
    edit("undo:");
    settle(true);
    EXPECT_EQ(rebasedState(), stopped);
    EXPECT_EQ(editMenuItem("redo:"), "Redo Abort Rebase");
}

// A merge that ended here and a merge begun since in a terminal: the undo of the first would abort
// the second and reset the branch, throwing its resolution away. It refuses, changing nothing.
TEST_F(MergeCommandsTest, anUndoOverAMergeBegunSinceRefusesAndLeavesItInProgress)
{
    git({"switch", "-q", "-c", "clash", "main~1"});
    commit({{"a.txt", "clash a\n"}}, "Clash a");
    git({"switch", "-q", "-c", "side", "main~1"});
    commit({{"c.txt", "side c\n"}}, "Side c");
    git({"switch", "-q", "main"});
    reloadUntil([&] { return record->headBranch() && record->headBranch()->refName() == "main"; });
    const struct {
        const char* ended;
        std::function<void()> endCommand;
        const char* undo;
    } cases[] = {
        {"a merge without conflicts",
         [&] {
             commands().mergeWithRevision("side", 0);
             settle(false);
         },
         "Undo Merge"},
        {"the continue of a stopped merge",
         [&] {
             commands().mergeWithRevision("feature", 0);
             settle(true);
             resolve("a.txt", "both a\n");
             resolve("b.txt", "both b\n");
             commands().continueMerge();
             settle(false);
         },
         "Undo Continue Merge"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ended);
        c.endCommand();
        ASSERT_EQ(editMenuItem("undo:").toStdString(), c.undo);
        folders.gitStatus({"merge", "-q", "clash"}, "shop");
        git({"checkout", "-q", "--theirs", "--", "a.txt"});
        git({"add", "a.txt"});
        reloadUntil([&] { return record->workingTree().isMerging(); });
        const RepositoryFingerprint begun = fingerprint();

        edit("undo:");
        const QString shown = waitForAlertText();
        EXPECT_TRUE(shown.contains("A merge begun after commit")) << shown.toStdString();
        settle(true);
        const RepositoryFingerprint after = fingerprint();
        EXPECT_EQ(after, begun) << after.differences(begun).join('\n').toStdString();
        EXPECT_EQ(editMenuItem("undo:").toStdString(), c.undo);
        git({"merge", "--abort"});
        git({"reset", "-q", "--hard", "HEAD~1"});
        reloadUntil([&] { return !record->workingTree().isMerging(); });
    }
}

// While git rebases, HEAD is detached on the step's commit: the path bar names the branch being
// rebased, and once the rebase is aborted the branch again.
TEST_F(MergeCommandsTest, thePathBarNamesTheBranchBeingRebased)
{
    VLPathControl* path = window->mainContentViewController().navigationBarViewController().pathControl();
    const auto shownRepository = [&] {
        for (int i = 0; i < path->numberOfItems(); ++i)
            if (path->titleOfItemAtIndex(i).startsWith("shop"))
                return path->titleOfItemAtIndex(i);
        return QString();
    };
    rebaseTheFeatureOntoMain();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return shownRepository() == "shop (rebasing feature)"; }))
        << shownRepository().toStdString();
    VLRepositoryViewController::performRepositoryCommand("abortMerge:", record, nullptr);
    settle(false);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return shownRepository() == "shop (feature)"; }))
        << shownRepository().toStdString();
}

// git refuses to merge again without a name: the undo of the abort changed nothing, says why and stays
// on the Edit menu, and once a name is set it brings the stop back with its resolution.
TEST_F(MergeCommandsTest, anUndoOfAnAbortThatGitRefusesToRunStaysToBeUndoneAgain)
{
    commands().mergeWithRevision("feature", 0);
    settle(true);
    resolve("a.txt", "both a\n");
    const QByteArray stopped = state();
    VLRepositoryViewController::performRepositoryCommand("abortMerge:", record, nullptr);
    settle(false);
    git({"config", "user.name", ""});
    const RepositoryFingerprint aborted = fingerprint();

    edit("undo:");
    const QString shown = waitForAlertText();
    EXPECT_TRUE(shown.contains("empty ident name")) << shown.toStdString();
    settle(false);
    const RepositoryFingerprint after = fingerprint();
    EXPECT_EQ(after, aborted) << after.differences(aborted).join('\n').toStdString();
    EXPECT_EQ(editMenuItem("undo:"), "Undo Abort Merge");

    git({"config", "user.name", "Merger"});
    edit("undo:");
    settle(true);
    EXPECT_EQ(state(), stopped);
}

// git refuses to merge again without a name once the undo of a continue has gone back to the start:
// the merge commit is put back, HEAD on it as before, the alert says why and the step stays on the
// Edit menu; once a name is set it brings the stop back with its resolution.
TEST_F(MergeCommandsTest, anUndoOfAContinueWhoseReplayGitRefusesPutsTheMergeCommitBack)
{
    commands().mergeWithRevision("feature", 0);
    settle(true);
    resolve("a.txt", "both a\n");
    resolve("b.txt", "both b\n");
    const QByteArray resolved = state();
    commands().continueMerge();
    settle(false);
    git({"config", "user.name", ""});
    const RepositoryFingerprint merged = fingerprint();

    edit("undo:");
    const QString shown = waitForAlertText();
    EXPECT_TRUE(shown.contains("empty ident name")) << shown.toStdString();
    settle(false);
    const RepositoryFingerprint after = fingerprint();
    EXPECT_EQ(after, merged) << after.differences(merged).join('\n').toStdString();
    EXPECT_EQ(editMenuItem("undo:"), "Undo Continue Merge");

    git({"config", "user.name", "Merger"});
    edit("undo:");
    settle(true);
    EXPECT_EQ(state(), resolved);
}

// A merge whose message was emptied is not committed: Velto says why itself, no git having run.
TEST_F(MergeCommandsTest, aMergeContinuedWithoutAMessageSaysWhyAndStaysWhereItStopped)
{
    commands().mergeWithRevision("feature", 0);
    settle(true);
    resolve("a.txt", "both a\n");
    resolve("b.txt", "both b\n");
    folders.writeFile(QStringLiteral("shop/.git/MERGE_MSG"), "");
    reloadUntil([&] {
        return record->workingTree().mergeStatus()->mergeCommitMessage().value_or(QString()).isEmpty();
    });
    const RepositoryFingerprint before = fingerprint();

    commands().continueMerge();
    const QString shown = waitForAlertText();
    EXPECT_TRUE(shown.contains("The merge cannot be committed without a commit message."))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains("(No error message given)")) << shown.toStdString();
    settle(true);
    const RepositoryFingerprint after = fingerprint();
    EXPECT_EQ(after, before) << after.differences(before).join('\n').toStdString();
}

// In a window of a usual width the status column makes room for the whole line beside Abort and
// Continue, and gives it back once the process is over.
TEST_F(MergeCommandsTest, theBannerOfAStopShowsWholeInAWindowOfAUsualWidth)
{
    commit({{"c.txt", "main c\n"}}, "Main c");
    QSplitter* split = workingCopySplitInAUsualWindow();
    ASSERT_TRUE(split);
    const int columnBefore = split->sizes().first();
    const QString branch = renameFeatureToAsWideAsTheColumn(columnBefore);
    const QString stopped = QString::fromLatin1(git({"rev-parse", "--short=7", "main~1"}).trimmed());
    const struct {
        QStringList start;
        QStringList abort;
        QString whole;
    } cases[] = {
        {{"-c", "sequence.editor=sed -i 1s/^pick/edit/", "rebase", "-q", "-i", "main~2"},
         {"rebase", "--abort"},
         "Rebase stopped at " + stopped + " (1 of 2)"},
        {{"merge", "-q", branch}, {"merge", "--abort"}, "Merging " + branch + " into main"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.whole.toStdString());
        folders.gitStatus(c.start, "shop");
        reloadUntil([&] { return record->workingTree().isMerging(); });
        auto* header = qobject_cast<VLElidingLabel*>(headerTitle());
        ASSERT_TRUE(header);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return header->isVisible() && header->text() == c.whole; }))
            << header->text().toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        drainMainQueue();
        EXPECT_EQ(header->elidedText().toStdString(), c.whole.toStdString())
            << "the header is " << header->width() << " wide";
        for (auto* button : {window->window()->findChild<QPushButton*>("headerAbortButton"),
                             window->window()->findChild<QPushButton*>("headerContinueButton")}) {
            if (button->isVisible()) {
                EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
            }
        }
        folders.git(c.abort, "shop");
        reloadUntil([&] { return !record->workingTree().isMerging(); });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return split->sizes().first() == columnBefore; }))
            << split->sizes().first() << " for " << columnBefore;
    }
}

// Ended while another part of the window shows, the merge still gives the column back.
TEST_F(MergeCommandsTest, aStopThatEndsWhileHistoryShowsGivesTheStatusColumnItsWidthBack)
{
    QSplitter* split = workingCopySplitInAUsualWindow();
    ASSERT_TRUE(split);
    const int columnBefore = split->sizes().first();
    const QString branch = renameFeatureToAsWideAsTheColumn(columnBefore);
    folders.gitStatus({"merge", "-q", branch}, "shop");
    reloadUntil([&] { return record->workingTree().isMerging(); });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return split->sizes().first() > columnBefore; }));

    auto* repositoryView = window->mainContentViewController().repositoryViewController();
    repositoryView->showHistory();
    drainMainQueue();
    git({"merge", "--abort"});
    reloadUntil([&] { return !record->workingTree().isMerging(); });
    drainMainQueue();
    repositoryView->showWorkingCopy();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return split->sizes().first() == columnBefore; }))
        << split->sizes().first() << " for " << columnBefore;
}

// The line above a rebase's stop names the commit it stopped at, as git does: the one to edit, or
// the one that did not apply, while HEAD is still the commit below it.
TEST_F(MergeCommandsTest, theBannerOfARebaseStopNamesTheCommitItStoppedAt)
{
    const auto shortHash = [&](const char* revision) {
        return QString::fromLatin1(git({"rev-parse", "--short=7", revision}).trimmed());
    };
    const struct {
        QString branch;
        QStringList start;
        QString whole;
    } cases[] = {
        {"main",
         {"-c", "sequence.editor=sed -i 1s/^pick/edit/", "rebase", "-q", "-i", "main~1"},
         "Rebase stopped at " + shortHash("main") + " (1 of 1)"},
        {"feature",
         {"-c", "sequence.editor=true", "rebase", "-q", "-i", "main"},
         "Rebase stopped at " + shortHash("feature~1") + " (1 of 2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.whole.toStdString());
        git({"switch", "-q", c.branch});
        folders.gitStatus(c.start, "shop");
        reloadUntil([&] { return record->workingTree().isMerging(); });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return headerTitle()->text() == c.whole; }))
            << headerTitle()->text().toStdString();
        git({"rebase", "--abort"});
        reloadUntil([&] { return !record->workingTree().isMerging(); });
    }
}

// git holds HEAD detached while it rebases a branch: the title names the branch being rebased, as
// git's status does; a rebase of a detached HEAD still reads as that.
TEST_F(MergeCommandsTest, theWindowTitleOfARebaseStopNamesTheBranchBeingRebased)
{
    for (const QString checkout : {"feature", "feature^0"}) {
        SCOPED_TRACE(checkout.toStdString());
        git({"checkout", "-q", checkout});
        EXPECT_NE(folders.gitStatus({"rebase", "-q", "main"}, "shop"), 0);
        reloadUntil([&] { return record->workingTree().isMerging(); });
        const QString detached = QString::fromLatin1(git({"rev-parse", "--short=7", "HEAD"}).trimmed());
        const QString title = "shop \u2013 Working Copy (" +
                              (checkout == "feature" ? "rebasing feature" : detached + " (detached)") +
                              " \u2013 1 Changed File)";
        EXPECT_TRUE(pumpMainQueueUntil([&] { return window->window()->windowTitle() == title; }))
            << window->window()->windowTitle().toStdString();
        git({"rebase", "--abort"});
        reloadUntil([&] { return !record->workingTree().isMerging(); });
    }
}

// A rebase killed half-way (here by its own exec or post-rewrite hook) is read from git's files:
// its steps as git counts them, exec lines included, and the branch git named as the one it
// rewrites, though git had moved that branch already.
TEST_F(MergeCommandsTest, theBannerOfAKilledRebaseCountsGitsStepsAndNamesItsBranch)
{
    git({"switch", "-q", "-c", "topic", "main~1"});
    commit({{"c.txt", "topic c\n"}}, "Topic c");
    commit({{"d.txt", "topic d\n"}}, "Topic d");
    const QString firstCommit = QString::fromLatin1(git({"rev-parse", "--short=7", "topic~1"}).trimmed());
    const QString hook = folders.path(QStringLiteral("shop/.git/hooks/post-rewrite"));
    const struct {
        bool killedByHook;
        QStringList start;
        QString whole;
    } cases[] = {
        {false,
         {"rebase", "-q", "--exec", "kill -9 $PPID", "main"},
         "Rebase stopped: \u201ckill -9 $PPID\u201d failed (2 of 4). Continue runs the rest"},
        {true, {"rebase", "-q", "main"}, "Rebasing topic onto main"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.whole.toStdString());
        if (c.killedByHook) {
            folders.writeFile(QStringLiteral("shop/.git/hooks/post-rewrite"), "#!/bin/sh\nkill -9 $PPID\n");
            QFile::setPermissions(hook, QFile::permissions(hook) | QFileDevice::ExeOwner);
        }
        EXPECT_NE(folders.gitStatus(c.start, "shop"), 0);
        reloadUntil([&] { return record->workingTree().isMerging(); });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return headerTitle()->text() == c.whole; }))
            << headerTitle()->text().toStdString();
        QFile::remove(hook);
        git({"rebase", "--abort"});
        reloadUntil([&] { return !record->workingTree().isMerging(); });
    }
}

// A rebase stopped by the user's exec line, or before its first step (Velto or git killed), says
// so from git's files, and what Continue does; before git checked out the new base, its continue
// would pick the commits onto the branch itself, so only Abort is offered.
TEST_F(MergeCommandsTest, theBannerOfARebaseStoppedByAnExecOrBeforeItsFirstStepSaysWhatContinueDoes)
{
    git({"switch", "-q", "-c", "topic", "main~1"});
    commit({{"c.txt", "topic c\n"}}, "Topic c");
    commit({{"d.txt", "topic d\n"}}, "Topic d");
    const QString hook = folders.path(QStringLiteral("shop/.git/hooks/post-checkout"));
    const struct {
        bool killedAtCheckout;
        QStringList start;
        QString whole;
        bool continues;
    } cases[] = {
        {false,
         {"rebase", "-q", "--exec", "exit 3", "main"},
         "Rebase stopped: \u201cexit 3\u201d failed (2 of 4). Continue runs the rest",
         true},
        {true,
         {"-c", "sequence.editor=true", "rebase", "-q", "-i", "main"},
         "Rebase of \u201ctopic\u201d onto main has not started a step: Continue or Abort",
         true},
        {false,
         {"-c", "sequence.editor=kill -9 $PPID #", "rebase", "-q", "-i", "main"},
         "Rebase of \u201ctopic\u201d onto main has not started: Abort leaves the branch as it was",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.whole.toStdString());
        if (c.killedAtCheckout) {
            folders.writeFile(QStringLiteral("shop/.git/hooks/post-checkout"), "#!/bin/sh\nkill -9 $PPID\n");
            QFile::setPermissions(hook, QFile::permissions(hook) | QFileDevice::ExeOwner);
        }
        EXPECT_NE(folders.gitStatus(c.start, "shop"), 0);
        QFile::remove(hook);
        reloadUntil([&] { return record->workingTree().isMerging(); });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return headerTitle()->text() == c.whole; }))
            << headerTitle()->text().toStdString();
        EXPECT_EQ(window->window()->findChild<QPushButton*>("headerContinueButton")->isEnabled(),
                  c.continues);
        git({"rebase", "--abort"});
        reloadUntil([&] { return !record->workingTree().isMerging(); });
        EXPECT_EQ(git({"rev-parse", "HEAD"}), git({"rev-parse", "topic"}));
    }
}

// A merge whose commit cannot be signed with a key gpg lists as expired says so, and that the merge
// is still in progress, whether it stops at its start or at its Continue after a conflict.
TEST_F(MergeCommandsTest, aMergeThatCannotSignWithAnExpiredKeySaysWhyAndThatItIsStillInProgress)
{
    TemporaryGPGHome gnupg;
    const QString expired = makeExpiredKey(gnupg);
    auto& binaries = VLGPGBinaryManager::sharedManager();
    binaries.setDefaultGPGBinary(VLGPGBinary::binaryWithPath(gnupg.gpgPath()));
    const auto forgetGPG = qScopeGuard([&] { binaries.setDefaultGPGBinary(nullptr); });
    ASSERT_TRUE(VLGPGKeyManager::sharedManager().reload(nullptr));
    git({"switch", "-q", "-c", "side", "main~1"});
    commit({{"c.txt", "side c\n"}}, "Side c");
    git({"switch", "-q", "main"});
    git({"config", "user.signingkey", expired});
    git({"config", "commit.gpgsign", "true"});
    reloadUntil([&] { return record->user() && record->user()->gpgKeyFingerprint() == expired; });
    const QString why = "GPG Key Expired: Merger <merger@example.com> (" + expired.right(8) +
                        "). gpg does not sign with it: choose another signing key, or turn signing off, in "
                        "the repository settings or the Git Config preferences.";
    const QString inProgress =
        " The merge stopped and is still in progress. Continue it, or abort the merge.";
    const struct {
        const char* name;
        std::function<void()> merge;
        QString shown;
    } cases[] = {
        {"at its start", [&] { commands().mergeWithRevision("side", 4); }, why + inProgress},
        {"at its Continue",
         [&] {
             commands().mergeWithRevision("feature", 0);
             settle(true);
             resolve("a.txt", "both a\n");
             resolve("b.txt", "both b\n");
             VLRepositoryViewController::performRepositoryCommand("continueMerge:", record, nullptr);
         },
         why + inProgress},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString shown = alertOfAMergeLeftInProgressBy(c.merge);
        EXPECT_TRUE(shown.contains(c.shown)) << shown.toStdString();
        EXPECT_FALSE(shown.contains("GPG signing is active")) << "gpg's reason replaces the general one";
    }
}

// A merge that cannot sign because gpg.program names no program says so, and that the merge is still
// in progress, at its start and at a Continue from the composer; so do a cherry-pick's and a revert's
// stop committed from the composer.
TEST_F(MergeCommandsTest, aMergeWithoutItsGPGProgramSaysSoAndThatItIsStillInProgress)
{
    git({"switch", "-q", "-c", "side", "main~1"});
    commit({{"c.txt", "side c\n"}}, "Side c");
    git({"switch", "-q", "main"});
    git({"config", "gpg.program", folders.path("no-such-gpg")});
    git({"config", "commit.gpgsign", "true"});
    const QString featureA = QString::fromLatin1(git({"rev-parse", "feature~1"}).trimmed());
    // The stop's conflicts resolved, then committed from the composer.
    const auto committedFromTheComposer = [&](std::function<void()> start, QStringList conflicted) {
        return [&, start, conflicted] {
            start();
            settle(true);
            for (const QString& name : conflicted)
                resolve(name, "both\n");
            settle(true);
            VLWorkingCopyRepositoryCommands::forRepository(record).commitWithMessage("Typed", 0);
        };
    };
    const struct {
        const char* name;
        std::function<void()> start;
        const char* gitCommand;
    } cases[] = {
        {"at its start", [&] { commands().mergeWithRevision("side", 4); }, "merge"},
        {"at its Continue",
         committedFromTheComposer([&] { commands().mergeWithRevision("feature", 0); }, {"a.txt", "b.txt"}),
         "merge"},
        {"a cherry-pick's stop",
         committedFromTheComposer([&] { commands().cherryPickRevisions({featureA}, 0, 0); }, {"a.txt"}),
         "cherry-pick"},
        {"a revert's stop",
         committedFromTheComposer([&] { commands().revertRevisions({featureA}, 0, 0); }, {"a.txt"}),
         "revert"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString process = QString::fromLatin1(c.gitCommand);
        const QString shown = alertOfAMergeLeftInProgressBy(c.start, process);
        EXPECT_TRUE(shown.contains("The GPG binary could not be found.")) << shown.toStdString();
        EXPECT_TRUE(shown.contains(
            QStringLiteral("The %1 stopped and is still in progress. Continue it, or abort the %1.")
                .arg(process)))
            << shown.toStdString();
    }
}

// git keeps a rebase's signing as it began, whatever the settings say later: a Continue that
// cannot sign says so, though signing is off now, and offers Abort, which puts the branch back.
TEST_F(MergeCommandsTest, aRebaseThatSignsAsItBeganSaysSoWhenItCannotSignAndOffersAbort)
{
    git({"switch", "-q", "-c", "topic", "main~1"});
    commit({{"c.txt", "topic c\n"}}, "Topic c");
    const QByteArray topic = git({"rev-parse", "topic"});
    TemporaryGPGHome gnupg;
    auto& binaries = VLGPGBinaryManager::sharedManager();
    const auto forgetGPG = qScopeGuard([&] { binaries.setDefaultGPGBinary(nullptr); });
    const struct {
        const char* name;
        std::function<QString()> breakSigning; // answers what the alert names of gpg's refusal
    } cases[] = {
        {"a signer that always fails",
         [&] {
             git({"config", "gpg.program", "false"});
             return QString();
         }},
        // git passes on nothing of gpg's: the key listing tells why.
        {"an expired key",
         [&] {
             git({"config", "--unset", "gpg.program"});
             const QString expired = makeExpiredKey(gnupg);
             binaries.setDefaultGPGBinary(VLGPGBinary::binaryWithPath(gnupg.gpgPath()));
             EXPECT_TRUE(VLGPGKeyManager::sharedManager().reload(nullptr));
             git({"config", "user.signingkey", expired});
             reloadUntil([&] { return record->user() && record->user()->gpgKeyFingerprint() == expired; });
             return "GPG Key Expired: Merger <merger@example.com> (" + expired.right(8) +
                    "). gpg does not sign with it: choose another signing key in the repository settings or "
                    "the Git Config preferences. ";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString named = c.breakSigning();
        // Signing asked for at the start only.
        EXPECT_NE(folders.gitStatus({"rebase", "-q", "-S", "main"}, "shop"), 0);
        reloadUntil([&] { return record->workingTree().isMerging(); });
        VLRepositoryViewController::performRepositoryCommand("continueMerge:", record, nullptr);
        QMessageBox* alert = shownAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->text(), "The rebase could not sign the commit.");
        EXPECT_TRUE(alert->informativeText().startsWith(named + "This rebase signs every commit it makes, as "
                                                                "signing was on when it began"))
            << alert->informativeText().toStdString();
        clickAlertButton(alert, "Abort Rebase");
        reloadUntil([&] { return !record->workingTree().isMerging(); });
        EXPECT_EQ(git({"rev-parse", "HEAD"}), topic);
        EXPECT_EQ(git({"symbolic-ref", "HEAD"}), "refs/heads/topic\n");
    }
}

// Quit and started again during a merge, the window comes back with the status column as wide as it
// was and the line above it whole.
TEST_F(MergeCommandsTest, aRestartDuringAMergeKeepsTheColumnWidthAndTheWholeBanner)
{
    // A restored window keeps to its screen, so the window's width needs a screen as wide.
    if (window->window()->screen()->availableGeometry().width() < 1580)
        GTEST_SKIP() << "the screen is narrower than the window; the usual screen's run has room";
    window->window()->resize(1580, 960);
    // The working copy's view is made on a later turn; a loaded machine shows it later still.
    QSplitter* split = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        split = window->window()->findChild<QSplitter*>(QStringLiteral("workingCopySplitView"));
        return split && split->width() > 1000;
    }));
    // A branch whose line is as wide as the column, whatever the font: no room beside Abort.
    QString branch = QStringLiteral("feature");
    const QFontMetrics metrics(headerTitle()->font());
    while (metrics.horizontalAdvance("Merging " + branch + " into main") < split->sizes().first())
        branch += QStringLiteral("-report");
    git({"branch", "-m", "feature", branch});
    const QString whole = "Merging " + branch + " into main";
    folders.gitStatus({"merge", "-q", branch}, "shop");
    reloadUntil([&] { return record->workingTree().isMerging(); });
    const auto settledHeader = [&] {
        auto* header = qobject_cast<VLElidingLabel*>(headerTitle());
        EXPECT_TRUE(header && pumpMainQueueUntil([&] { return header->isVisible() && header->text() == whole; }))
            << (header ? header->text().toStdString() : "no header");
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            drainMainQueue();
        }
        return header;
    };
    VLElidingLabel* header = settledHeader();
    ASSERT_TRUE(header);
    ASSERT_EQ(header->elidedText().toStdString(), whole.toStdString());
    const int columnBefore = split->sizes().first();

    const QString state = folders.path(QStringLiteral("WindowState.json"));
    ASSERT_TRUE(VLWindowRestorationController::saveWindowState(state));
    settleRepositoryQueue();
    window.reset();
    VLMainWindowControllerManager::sharedManager().closeAllWindows();
    VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
    drainMainQueue();
    ASSERT_EQ(VLWindowRestorationController::restoreWindows(state), 1);
    window = VLMainWindowControllerManager::sharedManager().mainWindowControllers().first();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
    split = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        split = window->window()->findChild<QSplitter*>(QStringLiteral("workingCopySplitView"));
        return split && split->isVisible();
    }));
    header = settledHeader();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->elidedText().toStdString(), whole.toStdString()) << "the header is " << header->width() << " wide";
    EXPECT_EQ(split->sizes().first(), columnBefore);
}

// Branch ▸ Rebase makes the branch's commits again, signed only where signing is on: signing off,
// it says first that their signatures go, and Cancel leaves the branch where it was.
TEST_F(MergeCommandsTest, aRebaseOfSignedCommitsWithSigningOffWarnsFirst)
{
    TemporaryGPGHome gpg;
    git({"config", "user.signingkey", gpg.makeKey(QStringLiteral("Merger <merger@example.com>"))});
    git({"switch", "-q", "-c", "signed", "main~1"});
    folders.writeFile(QStringLiteral("shop/d.txt"), "signed d\n");
    git({"add", "d.txt"});
    git({"commit", "-q", "-S", "-m", "Signed d"});
    const QByteArray signedHead = head();
    const struct {
        const char* signing;
        QString button; // of the warning; none shown when empty
        QByteArray result;
    } cases[] = {
        {"false", "Cancel", "Signed d G\n"},
        {"false", "Rebase", "Signed d N\n"},
        {"true", "", "Signed d G\n"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.signing + (' ' + testCase.button).toStdString());
        git({"reset", "-q", "--hard", QString::fromLatin1(signedHead.trimmed())});
        git({"config", "commit.gpgsign", testCase.signing});
        reloadUntil([&] {
            return record->headBranch() && record->headBranch()->commitHash().toLatin1() + '\n' == signedHead;
        });
        VLRepositoryViewController::performRepositoryCommand("rebase:", record, nullptr);
        QDialog* sheet = shownRevisionSheet();
        ASSERT_TRUE(sheet);
        sheet->findChild<QComboBox*>("revisionField")->setCurrentText("main");
        for (QPushButton* button : sheet->findChildren<QPushButton*>())
            if (button->text() == "Rebase")
                QTest::mouseClick(button, Qt::LeftButton);
        if (!testCase.button.isEmpty()) {
            EXPECT_EQ(
                answerAlert(testCase.button),
                "The rebased revisions will not be signed. Are you sure you want to rebase these revisions? "
                "Signing is off for this repository, so the signed revisions that are made again lose "
                "their signatures. Turn on Sign Commits to sign them with your key.");
        }
        const bool rebases = testCase.button != "Cancel";
        if (rebases) {
            ASSERT_TRUE(pumpMainQueueUntil([&] { return head() != signedHead; }));
        }
        settle(false);
        EXPECT_EQ(git({"log", "-1", "--format=%s %G?"}), testCase.result);
        EXPECT_EQ(git({"rev-parse", "HEAD~1"}), git({"rev-parse", rebases ? "main" : "main~1"}));
    }

    // A signed commit whose change main has already is left out by git, not made again: no warning.
    git({"config", "commit.gpgsign", "false"});
    git({"switch", "-q", "main"});
    git({"cherry-pick", QString::fromLatin1(signedHead.trimmed())});
    git({"switch", "-q", "signed"});
    git({"reset", "-q", "--hard", QString::fromLatin1(signedHead.trimmed())});
    reloadUntil([&] {
        return record->headBranch() && record->headBranch()->refName() == "signed" &&
               record->headBranch()->commitHash().toLatin1() + '\n' == signedHead;
    });
    VLRepositoryViewController::performRepositoryCommand("rebase:", record, nullptr);
    QDialog* sheet = shownRevisionSheet();
    ASSERT_TRUE(sheet);
    sheet->findChild<QComboBox*>("revisionField")->setCurrentText("main");
    QTest::mouseClick(button(sheet, "Rebase"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return head() == git({"rev-parse", "main"});
    })) << "rebased without a question";
    settle(false);
}

TEST_F(MergeCommandsTest, aRebaseWithTwoStopsIsContinuedUndoneToItsSecondStopAndRedone)
{
    const QByteArray featureHead = rebaseTheFeatureOntoMain();
    EXPECT_EQ(git({"ls-files", "-u", "--format=%(path)"}), "a.txt\na.txt\na.txt\n");
    const auto pane = [&] { return window->window()->findChild<QWidget*>("mergeStatusPane"); };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return pane() && pane()->isVisible(); }));
    const QString picked = QString::fromLatin1(git({"rev-parse", "--short=7", "feature~1"}).trimmed());
    EXPECT_EQ(pane()->findChild<QLabel*>("mergeStatusTitle")->text(), "1 Unresolved Conflict");
    EXPECT_EQ(pane()->findChild<QLabel*>("mergeStatusText")->text(),
              "Please resolve all conflicts and click continue to resolve the merge conflict.");
    EXPECT_EQ(pane()->findChild<QLabel*>("mergeStepText")->text(), "Rebasing " + picked + " (1 of 2)");
    auto* progress = pane()->findChild<QProgressBar*>("rebaseProgressBar");
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(progress->value(), 1);
    EXPECT_EQ(progress->maximum(), 2);
    auto* continueButton = pane()->findChild<QPushButton*>("continueMergeButton");
    EXPECT_FALSE(continueButton->isEnabled()) << "a conflict is left";
    resolve("a.txt", "rebased a\n");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return continueButton->isEnabled(); }));
    EXPECT_EQ(pane()->findChild<QLabel*>("mergeStatusTitle")->text(), "No Unresolved Conflicts");
    EXPECT_EQ(pane()->findChild<QLabel*>("mergeStatusText")->text(),
              "No conflicts are left: click Continue to go on with the rebase.");
    QTest::mouseClick(continueButton, Qt::LeftButton);
    settle(true);
    EXPECT_EQ(git({"ls-files", "-u", "--format=%(path)"}), "b.txt\nb.txt\nb.txt\n");
    resolve("b.txt", "rebased b\n");
    const QByteArray secondStop = rebasedState();
    commands().continueMerge();
    settle(false);
    EXPECT_EQ(git({"log", "--format=%s", "-3"}), "Feature b\nFeature a\nMain a and b\n");
    EXPECT_EQ(git({"symbolic-ref", "--short", "HEAD"}), "feature\n");

    // Undo replays the rebase up to the stop the last Continue left, its resolution in place.
    edit("undo:");
    settle(true);
    EXPECT_EQ(rebasedState(), secondStop);
    edit("redo:");
    settle(false);
    EXPECT_EQ(git({"log", "--format=%s", "-3"}), "Feature b\nFeature a\nMain a and b\n");
    EXPECT_EQ(git({"show", "HEAD:b.txt"}), "rebased b\n");

    // Undoing both Continues and the Rebase itself gives the branch back as it was.
    for (int undo = 0; undo < 3; ++undo) {
        edit("undo:");
        settle(undo < 2);
    }
    EXPECT_EQ(head(), featureHead);
    EXPECT_EQ(git({"symbolic-ref", "--short", "HEAD"}), "feature\n");
    EXPECT_EQ(git({"status", "--porcelain"}), "");
}

// git's continue makes a stop's commit only from what is staged: resolved to HEAD's version, the
// commit would leave the branch without a word. A commit the user made at the stop is no such loss.
TEST_F(MergeCommandsTest, aRebaseStopResolvedToNothingAsksBeforeContinueLeavesItsCommitOut)
{
    rebaseTheFeatureOntoMain();
    const auto pane = [&] { return window->window()->findChild<QWidget*>("mergeStatusPane"); };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return pane() && pane()->isVisible(); }));
    auto* continueButton = pane()->findChild<QPushButton*>("continueMergeButton");
    const QString picked = QString::fromLatin1(git({"rev-parse", "--short=7", "feature~1"}).trimmed());
    resolve("a.txt", "main a\n");
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return pane()->findChild<QLabel*>("mergeStatusText")->text() ==
               "Nothing is left to commit of this step: Continue leaves its commit out of the rebase.";
    })) << pane()->findChild<QLabel*>("mergeStatusText")->text().toStdString();
    const RepositoryFingerprint stop = fingerprint();
    QTest::mouseClick(continueButton, Qt::LeftButton);
    EXPECT_EQ(answerAlert("Cancel"),
              "Continue the rebase without commit " + picked +
                  " “Feature a”? With its conflicts resolved as they are, the commit changes nothing, so "
                  "continuing leaves it out of the rebased branch. To keep its changes, choose Cancel, undo "
                  "the resolution and resolve its files using Mine.");
    drainMainQueue();
    const RepositoryFingerprint cancelled = fingerprint();
    EXPECT_EQ(cancelled, stop) << cancelled.differences(stop).join('\n').toStdString();

    // A change left unstaged holds git's continue up, so the commit is not said to be left out.
    folders.writeFile(QStringLiteral("shop/a.txt"), "mine again\n");
    reloadUntil(
        [&] { return record->workingTree().hasWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Unstaged); });
    EXPECT_EQ(pane()->findChild<QLabel*>("mergeStatusText")->text(),
              "No conflicts are left: click Continue to go on with the rebase.");
    QTest::mouseClick(continueButton, Qt::LeftButton);
    const QString refusal = waitForAlertText();
    EXPECT_TRUE(refusal.contains("Changes that are not staged hold up the rebase")) << refusal.toStdString();
    settle(true);
    git({"checkout", "--", "a.txt"});
    reloadUntil([&] {
        return !record->workingTree().hasWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Unstaged);
    });

    QTest::mouseClick(continueButton, Qt::LeftButton);
    answerAlert("Continue Without It");
    settle(true);
    EXPECT_EQ(git({"ls-files", "-u", "--format=%(path)"}), "b.txt\nb.txt\nb.txt\n");
    EXPECT_EQ(git({"log", "--format=%s", "-2"}), "Main a and b\nBase\n");

    // Committed in a terminal, the stop's commit is on the branch: Continue asks nothing.
    resolve("b.txt", "main b\n");
    git({"commit", "-q", "--allow-empty", "-m", "Kept by hand"});
    reloadUntil([&] { return record->headBranch()->commitHash().toLatin1() + '\n' == head(); });
    commands().continueMerge();
    settle(false);
    EXPECT_EQ(git({"log", "--format=%s", "-2"}), "Kept by hand\nMain a and b\n");
    EXPECT_EQ(git({"symbolic-ref", "--short", "HEAD"}), "feature\n");
}

// A stop replayed by Undo Continue is git's own stop again: a step resolved to nothing is still
// to be committed there, and Continue asks before it leaves the commit out, as it did at git's stop.
TEST_F(MergeCommandsTest, aReplayedRebaseStopAsksAgainBeforeContinueLeavesItsCommitOut)
{
    rebaseTheFeatureOntoMain();
    const auto pane = [&] { return window->window()->findChild<QWidget*>("mergeStatusPane"); };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return pane() && pane()->isVisible(); }));
    const QString leftOut =
        "Nothing is left to commit of this step: Continue leaves its commit out of the rebase.";
    const QString question = "Continue the rebase without commit " +
                             QString::fromLatin1(git({"rev-parse", "--short=7", "feature"}).trimmed()) +
                             " “Feature b”?";
    resolve("a.txt", "rebased a\n");
    commands().continueMerge();
    settle(true);
    resolve("b.txt", "main b\n");
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return pane()->findChild<QLabel*>("mergeStatusText")->text() == leftOut; }));
    const QByteArray preparedMessage = git({"show", "REBASE_HEAD", "--format=%B", "--no-patch"});
    const auto message = [&] {
        QFile file(QString::fromLocal8Bit(
            git({"rev-parse", "--path-format=absolute", "--git-path", "MERGE_MSG"}).trimmed()));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };
    const QByteArray gitsStop = message();
    EXPECT_TRUE(gitsStop.startsWith(preparedMessage.trimmed())) << gitsStop.toStdString();
    QTest::mouseClick(pane()->findChild<QPushButton*>("continueMergeButton"), Qt::LeftButton);
    EXPECT_TRUE(answerAlert("Continue Without It").startsWith(question));
    settle(false);
    EXPECT_EQ(git({"log", "--format=%s", "-2"}), "Feature a\nMain a and b\n");

    // The replay makes the first step's commit anew; another committer makes it another commit for
    // sure (a later second would too), so the replay moves the second stop back onto the user's.
    git({"config", "user.email", "replay@example.com"});
    edit("undo:");
    settle(true);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return pane()->findChild<QLabel*>("mergeStatusText")->text() == leftOut;
    })) << pane()->findChild<QLabel*>("mergeStatusText")->text().toStdString();
    EXPECT_EQ(message(), gitsStop);
    const RepositoryFingerprint replayed = fingerprint();
    QTest::mouseClick(pane()->findChild<QPushButton*>("continueMergeButton"), Qt::LeftButton);
    EXPECT_TRUE(answerAlert("Cancel").startsWith(question));
    drainMainQueue();
    const RepositoryFingerprint cancelled = fingerprint();
    EXPECT_EQ(cancelled, replayed) << cancelled.differences(replayed).join('\n').toStdString();
}

// The pane that goes when the last Continue ends the rebase had the keyboard; it stays in the
// working copy's commit area instead of passing to the toolbar's search field.
TEST_F(MergeCommandsTest, theKeyboardStaysInTheCommitAreaWhenTheLastContinueEndsARebase)
{
    rebaseTheFeatureOntoMain();
    const auto pane = [&] { return window->window()->findChild<QWidget*>("mergeStatusPane"); };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return pane() && pane()->isVisible(); }));
    auto* continueButton = pane()->findChild<QPushButton*>("continueMergeButton");
    resolve("a.txt", "rebased a\n");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return continueButton->isEnabled(); }));
    QTest::mouseClick(continueButton, Qt::LeftButton);
    settle(true);
    resolve("b.txt", "rebased b\n");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return continueButton->isEnabled(); }));
    QApplication::setActiveWindow(window->window());
    continueButton->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QApplication::focusWidget() == continueButton; }));
    QTest::mouseClick(continueButton, Qt::LeftButton);
    settle(false);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !pane()->isVisible(); }));
    const QWidget* focused = QApplication::focusWidget();
    EXPECT_TRUE(focused && pane()->parentWidget()->isAncestorOf(focused))
        << (focused ? focused->metaObject()->className() : "no widget") << " "
        << (focused ? focused->objectName().toStdString() : "");
}

// The Commit button had the keyboard: turned off while the commit runs, it stays in the working copy
// instead of passing to the toolbar's search field, for a plain commit and for the one that ends a
// merge.
TEST_F(MergeCommandsTest, theKeyboardStaysInTheWorkingCopyWhenTheCommitButtonCommits)
{
    for (const bool endsMerge : {false, true}) {
        SCOPED_TRACE(endsMerge ? "the commit that ends a merge" : "a plain commit");
        if (endsMerge) {
            commands().mergeWithRevision("feature", 0);
            settle(true);
            resolve("a.txt", "both a\n");
            resolve("b.txt", "both b\n");
        } else {
            folders.writeFile(QStringLiteral("shop/c.txt"), "changed c\n");
            git({"add", "c.txt"});
            reloadUntil([&] {
                return record->workingTree().hasWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Staged);
            });
        }
        auto* commitButton = window->window()->findChild<QPushButton*>("commitButton");
        auto* subject = window->window()->findChild<QLineEdit*>("commitSubjectTextField");
        ASSERT_TRUE(commitButton && subject);
        if (!endsMerge)
            QTest::keyClicks(subject, "Change c");
        ASSERT_TRUE(
            pumpMainQueueUntil([&] { return commitButton->isVisible() && commitButton->isEnabled(); }));
        QApplication::setActiveWindow(window->window());
        commitButton->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return QApplication::focusWidget() == commitButton; }));
        const QByteArray before = head();
        QTest::mouseClick(commitButton, Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return head() != before; }));
        settle(false);
        const QWidget* focused = QApplication::focusWidget();
        bool isInToolbar = false;
        for (const QWidget* widget = focused; widget; widget = widget->parentWidget())
            isInToolbar = isInToolbar || qobject_cast<const QToolBar*>(widget);
        EXPECT_TRUE(focused && focused->isVisible() && !isInToolbar)
            << (focused ? focused->metaObject()->className() : "no widget") << " "
            << (focused ? focused->objectName().toStdString() : "");
    }
}

// Abort pressed in the header goes with the rebase; the keyboard stays in the header instead of
// passing to the toolbar's search field.
TEST_F(MergeCommandsTest, theKeyboardStaysInTheHeaderWhenItsAbortEndsARebase)
{
    rebaseTheFeatureOntoMain();
    auto* abortButton = window->window()->findChild<QPushButton*>("headerAbortButton");
    ASSERT_TRUE(abortButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return abortButton->isVisible() && abortButton->isEnabled(); }));
    QWidget* header = abortButton->parentWidget();
    QApplication::setActiveWindow(window->window());
    abortButton->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QApplication::focusWidget() == abortButton; }));
    QTest::mouseClick(abortButton, Qt::LeftButton);
    settle(false);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !abortButton->isVisible(); }));
    EXPECT_FALSE(QFileInfo::exists(folders.path("shop/.git/rebase-merge"))) << "the rebase ended";
    const QWidget* focused = QApplication::focusWidget();
    EXPECT_TRUE(focused && (focused == header || header->isAncestorOf(focused)))
        << (focused ? focused->metaObject()->className() : "no widget") << " "
        << (focused ? focused->objectName().toStdString() : "");
}

// Undo of the last Continue replays to the second stop with its resolution; that resolution undone
// too, the stop is as the Continue before left it, which is no later edit: that Continue is undone.
TEST_F(MergeCommandsTest, aStopsResolutionUndoneAfterAReplayLetsTheContinueBeforeItBeUndone)
{
    const QByteArray featureHead = rebaseTheFeatureOntoMain();
    resolve("a.txt", "rebased a\n");
    const QByteArray firstStop = rebasedState();
    commands().continueMerge();
    settle(true);
    ASSERT_EQ(git({"ls-files", "-u", "--format=%(path)"}), "b.txt\nb.txt\nb.txt\n");
    const QByteArray secondStop = rebasedState();
    VLMergeView* view = mergeViewFor("b.txt");
    ASSERT_TRUE(view);
    QTest::mouseClick(view->sourceItemViews()[1], Qt::LeftButton);
    QTest::mouseClick(view->actionBar()->resolveButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return git({"ls-files", "-u"}).isEmpty(); }));
    settle(true);
    commands().continueMerge();
    // Resolved to HEAD's version, the commit goes, as the user is told.
    answerAlert("Continue Without It");
    settle(false);
    ASSERT_EQ(git({"symbolic-ref", "--short", "HEAD"}), "feature\n");

    edit("undo:");
    settle(true);
    ASSERT_EQ(editMenuItem("undo:"), "Undo Resolve Entries");
    edit("undo:");
    settle(true);
    ASSERT_EQ(rebasedState(), secondStop);
    ASSERT_EQ(editMenuItem("undo:"), "Undo Continue Rebase");
    edit("undo:");
    settle(true);
    EXPECT_EQ(takeAlertText().toStdString(), "");
    EXPECT_EQ(rebasedState(), firstStop);
    EXPECT_EQ(editMenuItem("undo:"), "Undo Rebase");
}

// Undo of Continue is two actions, a return to the commit the merge began on and a replay to its
// stop: the Edit menu's Undo, read whenever the undo lock or the steps change, is offered again only
// once git is back at the stop, never between the two. A refused one offers its step again.
TEST_F(MergeCommandsTest, undoOfContinueOffersNoUndoBetweenItsTwoActionsAndARefusedOneOffersItsStepAgain)
{
    commands().mergeWithRevision("feature", 0);
    settle(true);
    resolve("a.txt", "both a\n");
    resolve("b.txt", "both b\n");
    const QByteArray resolved = state();
    commands().continueMerge();
    settle(false);
    ASSERT_EQ(editMenuItem("undo:"), "Undo Continue Merge");

    // HEAD moved on in a terminal (no file changed, which the check of later edits would refuse
    // first): the return refuses, nothing changes, and the lock goes with it.
    const QByteArray merged = head();
    git({"commit", "-q", "--allow-empty", "-m", "Later"});
    reloadUntil([&] { return record->headBranch()->commitHash().toLatin1() + '\n' == head(); });
    const QByteArray later = state();
    edit("undo:");
    const QString refusal = waitForAlertText();
    EXPECT_TRUE(refusal.contains("HEAD is no longer at commit " + QString::fromLatin1(merged.left(7))))
        << refusal.toStdString();
    settle(false);
    EXPECT_EQ(state(), later);
    EXPECT_EQ(editMenuItem("undo:"), "Undo Continue Merge");
    git({"reset", "-q", "--hard", "HEAD~1"});
    reloadUntil([&] { return record->headBranch()->commitHash().toLatin1() + '\n' == merged; });

    const QString mergeHead = folders.path(QStringLiteral("shop/.git/MERGE_HEAD"));
    QStringList offeredAway;
    int offered = 0;
    const auto observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLUndoControllerDidChangeNotification), &undoController(), [&](const Notification&) {
            const QString item = editMenuItem("undo:");
            if (item.endsWith(" (disabled)"))
                return;
            ++offered;
            if (!QFile::exists(mergeHead))
                offeredAway.append(item + " with HEAD at " + QString::fromLatin1(head().left(7)));
        });
    edit("undo:");
    settle(true);
    EXPECT_EQ(state(), resolved);
    EXPECT_EQ(offeredAway.join('\n').toStdString(), "") << "offered before the replay was back at the stop";
    EXPECT_GT(offered, 0);
    EXPECT_EQ(editMenuItem("undo:"), "Undo Merge");
    EXPECT_EQ(editMenuItem("redo:"), "Redo Continue Merge");
}

// While an undo of Continue takes the merge commit back, a record in the Git directory names the
// branch, that commit and the one it goes back to, so that the window of a Velto killed then puts
// the branch back; it goes once the replay is back at the stop, and a refused undo leaves none.
TEST_F(MergeCommandsTest, anUndoOfContinueKeepsARecordOfTheBranchFromItsResetUntilTheStopIsBack)
{
    const QByteArray start = head();
    commands().mergeWithRevision("feature", 0);
    settle(true);
    resolve("a.txt", "both a\n");
    resolve("b.txt", "both b\n");
    const QByteArray resolved = state();
    commands().continueMerge();
    settle(false);
    const QByteArray merged = head();
    const QString recordPath = folders.path(QStringLiteral("shop/.git/velto-return"));

    git({"commit", "-q", "--allow-empty", "-m", "Later"});
    reloadUntil([&] { return record->headBranch()->commitHash().toLatin1() + '\n' == head(); });
    edit("undo:");
    EXPECT_TRUE(waitForAlertText().contains("HEAD is no longer at commit")) << "refused";
    settle(false);
    EXPECT_FALSE(QFile::exists(recordPath)) << "a refused undo leaves no record";
    git({"reset", "-q", "--hard", "HEAD~1"});
    reloadUntil([&] { return record->headBranch()->commitHash().toLatin1() + '\n' == merged; });

    {
        const HeldGitLog reset(folders.path(""), QStringLiteral("reset*--keep"));
        edit("undo:");
        ASSERT_TRUE(pumpMainQueueUntil([&] { return reset.hasHeld(); }));
        QFile file(recordPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no record while the reset runs";
        EXPECT_EQ(file.readAll(), "refs/heads/main\n" + merged + start);
        reset.release();
        settle(true);
    }
    EXPECT_EQ(state(), resolved);
    EXPECT_EQ(editMenuItem("undo:"), "Undo Merge");
    EXPECT_FALSE(QFile::exists(recordPath)) << "the undo ended";
}

// Its step learns the merge commit as the reload after the merge ends: offered sooner, an undo
// would not know to refuse once HEAD moved on, and would reset the commits made since.
TEST_F(MergeCommandsTest, undoOfAMergeIsOfferedOnceTheReloadAfterItHasEnded)
{
    git({"switch", "-q", "-c", "side", "main~1"});
    commit({{"c.txt", "side c\n"}}, "Side c");
    git({"switch", "-q", "main"});
    reloadUntil([&] { return record->workingTree().hasLoadedStatus(); });
    const QByteArray before = head();
    // The status of the reload once the merge moved HEAD, not the merge's own reads.
    const HeldGitLog status(folders.path(""), QStringLiteral("--renames"),
                            QString::fromLatin1(before.trimmed()));
    commands().mergeWithRevision("side", 4);
    // The merge commit is in the model while the reload still reads the status.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        const QByteArray now = head();
        return status.hasHeld() && now != before && record->headBranch() &&
               record->headBranch()->commitHash().toLatin1() + '\n' == now;
    }));
    EXPECT_EQ(editMenuItem("undo:"), "Undo Merge (disabled)") << "the merge's status is still being read";
    status.release();
    settle(false);
    EXPECT_EQ(editMenuItem("undo:"), "Undo Merge");
}

// A commit made in a terminal just before, which the window's branches do not show yet: git starts
// the command from it, and so does its undo, which keeps the commit on the branch.
TEST_F(MergeCommandsTest, anUndoGoesBackToACommitMadeOutsideJustBeforeTheCommand)
{
    git({"switch", "-q", "-c", "side", "main~1"});
    commit({{"c.txt", "side c\n"}}, "Side c");
    git({"switch", "-q", "main"});
    reloadUntil([&] { return record->workingTree().hasLoadedStatus(); });
    const QString side = QString::fromLatin1(git({"rev-parse", "side"}).trimmed());
    const QString mainAB = QString::fromLatin1(head().trimmed());
    const struct {
        const char* name;
        std::function<void()> command;
        QString undoTitle;
    } cases[] = {
        {"merge", [&] { commands().mergeWithRevision("side", 4); }, "Undo Merge"},
        {"rebase", [&] { commands().rebaseWithRevision("side", 0); }, "Undo Rebase"},
        {"cherry-pick", [&] { commands().cherryPickRevisions({side}, 0, 0); }, "Undo Cherry-Pick Revision"},
        {"revert", [&] { commands().revertRevisions({mainAB}, 0, 0); }, "Undo Revert Revision"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        git({"reset", "-q", "--hard", mainAB});
        reloadUntil([&] { return record->headBranch()->commitHash() == mainAB; });
        // No turn of the main queue between the commit and the command: no reload has seen it.
        commit({{"d.txt", QByteArray(c.name) + " terminal d\n"}}, "Terminal");
        const QByteArray terminal = head();
        const RepositoryFingerprint before = fingerprint();
        c.command();
        // A rebase checks its commits' signatures before git starts: the model can catch up with the
        // terminal's commit in between, which would look settled.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return head() != terminal; }));
        settle(false);
        EXPECT_EQ(editMenuItem("undo:"), c.undoTitle);

        edit("undo:");
        settle(false);
        EXPECT_EQ(head().toStdString(), terminal.toStdString());
        const RepositoryFingerprint undone = fingerprint();
        EXPECT_EQ(undone, before) << undone.differences(before).join('\n').toStdString();
    }
}

TEST_F(MergeCommandsTest, undoIsRefusedOnceHEADMovedOnAndAFailedMergeLeavesNothingToUndo)
{
    const QByteArray before = head();
    // A clean merge commit, then work of the user's own on top.
    git({"switch", "-q", "-c", "side", "main~1"});
    commit({{"c.txt", "side c\n"}}, "Side c");
    git({"switch", "-q", "main"});
    reloadUntil([&] { return record->workingTree().hasLoadedStatus(); });
    commands().mergeWithRevision("side", 4);
    settle(false);
    const QByteArray merged = head();
    ASSERT_NE(merged, before);
    commit({{"c.txt", "later c\n"}}, "Later");
    reloadUntil([&] { return record->headBranch()->commitHash().toLatin1() + '\n' == head(); });
    const QByteArray later = state();
    edit("undo:");
    QString alert;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        alert = takeAlertText();
        return !alert.isEmpty();
    }));
    EXPECT_TRUE(alert.contains("HEAD is no longer at commit " + QString::fromLatin1(merged.left(7))))
        << alert.toStdString();
    settle(false);
    EXPECT_EQ(state(), later);
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Merge") << "the refused step stays";

    commands().mergeWithRevision("no-such-branch", 0);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        alert = takeAlertText();
        return !alert.isEmpty();
    }));
    EXPECT_TRUE(alert.contains("no-such-branch")) << alert.toStdString();
    settle(false);
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Merge") << "the failed merge registered nothing";
    EXPECT_EQ(state(), later);
}

// A merge already pushed comes back with the next pull once undone: the undo asks first, naming the
// remote branch that keeps the commits; one not pushed yet is undone without a word.
// A commit made in the composer and pushed: its undo asks first too, and Cancel keeps it.
TEST_F(MergeCommandsTest, undoOfACommitThatWasPushedAsksFirst)
{
    const QString origin = folders.makeBareRepository(QStringLiteral("origin.git"));
    git({"remote", "add", "origin", origin});
    git({"push", "-q", "-u", "origin", "main"});
    reloadUntil([&] { return record->headBranch()->trackedRef() != nullptr; });
    folders.writeFile("shop/c.txt", "composer c\n");
    git({"add", "c.txt"});
    reloadUntil([&] { return record->workingTree().hasLoadedStatus(); });
    auto* subject = window->window()->findChild<QLineEdit*>("commitSubjectTextField");
    auto* commitButton = window->window()->findChild<QPushButton*>("commitButton");
    ASSERT_TRUE(subject && commitButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return subject->isVisible(); }));
    QTest::keyClicks(subject, "Composer c");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return commitButton->isEnabled(); }));
    const QByteArray before = head();
    QTest::mouseClick(commitButton, Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return head() != before; }));
    settle(false);
    const QByteArray committed = head();
    git({"push", "-q", "origin", "main"});
    reloadUntil([&] {
        return record->headBranch()->trackedRef()->commitHash() == record->headBranch()->commitHash();
    });
    ASSERT_EQ(editMenuItem("undo:"), "Undo Commit");
    edit("undo:");
    QMessageBox* alert = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                alert = box;
        return alert != nullptr;
    }));
    EXPECT_EQ(alert->text(),
              "\u201corigin/main\u201d has commits that Undo Commit takes off \u201cmain\u201d.");
    for (QAbstractButton* button : alert->buttons())
        if (button->text() == "Cancel")
            button->click();
    drainMainQueue();
    settle(false);
    EXPECT_EQ(head(), committed);
    EXPECT_EQ(editMenuItem("undo:"), "Undo Commit") << "cancelled, the step stays";
}

TEST_F(MergeCommandsTest, undoOfAMergeThatWasPushedAsksFirstAndCancelLeavesItToBeUndone)
{
    const QString origin = folders.makeBareRepository(QStringLiteral("origin.git"));
    git({"remote", "add", "origin", origin});
    git({"push", "-q", "-u", "origin", "main"});
    git({"switch", "-q", "-c", "side", "main~1"});
    commit({{"c.txt", "side c\n"}}, "Side c");
    git({"switch", "-q", "main"});
    reloadUntil([&] { return record->headBranch()->trackedRef() != nullptr; });
    const QByteArray before = state();

    commands().mergeWithRevision("side", 4);
    settle(false);
    QByteArray merged = state();
    const QByteArray mergedTree = git({"rev-parse", "HEAD^{tree}"});
    edit("undo:");
    settle(false);
    EXPECT_EQ(state(), before) << "not pushed: undone at once";
    EXPECT_EQ(takeAlertText(), "");

    edit("redo:");
    // The redone merge is a commit made anew (its hash follows the clock), after a signature check
    // that runs with nothing locked.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return git({"rev-parse", "HEAD^{tree}"}) == mergedTree &&
               git({"rev-parse", "-q", "--verify", "HEAD^2"}) != "";
    }));
    settle(false);
    merged = state();
    git({"push", "-q", "origin", "main"});
    reloadUntil([&] {
        return record->headBranch()->trackedRef()->commitHash() == record->headBranch()->commitHash();
    });
    edit("undo:");
    QMessageBox* alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(),
              "\u201corigin/main\u201d has commits that Undo Merge takes off \u201cmain\u201d.");
    EXPECT_EQ(alert->informativeText(), "The remote keeps them: \u201cmain\u201d will then be behind "
                                        "\u201corigin/main\u201d, and the next pull brings them back.");
    clickAlertButton(alert, "Cancel");
    settle(false);
    EXPECT_EQ(state(), merged);
    EXPECT_EQ(editMenuItem("undo:"), "Undo Merge") << "cancelled, the step stays";

    edit("undo:");
    alert = shownAlert();
    ASSERT_TRUE(alert);
    clickAlertButton(alert, "Undo");
    settle(false);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(editMenuItem("redo:"), "Redo Merge");
    EXPECT_EQ(git({"rev-parse", "origin/main"}), merged.left(41)) << "nothing is pushed or fetched";
}

// The answer to that question holds when another command withdraws or renames its own step
// meanwhile; a step that came since is undone first, so the answer undoes nothing and says so.
TEST_F(MergeCommandsTest, undoAnsweredAfterAnotherStepChangedUndoesTheMergeUnlessANewerStepCame)
{
    const QString origin = folders.makeBareRepository(QStringLiteral("origin.git"));
    git({"remote", "add", "origin", origin});
    git({"push", "-q", "-u", "origin", "main"});
    git({"switch", "-q", "-c", "side", "main~1"});
    commit({{"c.txt", "side c\n"}}, "Side c");
    git({"switch", "-q", "main"});
    reloadUntil([&] { return record->headBranch()->trackedRef() != nullptr; });
    const QByteArray before = state();
    const auto otherCommand = std::make_shared<int>(0);
    const auto earlier = undoController().registerUndoWithTarget(otherCommand, [](int&) {});
    undoController().setUndoActionName(QStringLiteral("Earlier"));
    commands().mergeWithRevision("side", 4);
    settle(false);
    git({"push", "-q", "origin", "main"});
    reloadUntil([&] {
        return record->headBranch()->trackedRef()->commitHash() == record->headBranch()->commitHash();
    });

    edit("undo:");
    QMessageBox* alert = shownAlert();
    ASSERT_TRUE(alert);
    undoController().invalidateUndoAction(earlier);
    clickAlertButton(alert, "Undo");
    settle(false);
    EXPECT_EQ(state(), before);
    EXPECT_EQ(editMenuItem("redo:"), "Redo Merge");

    edit("redo:");
    settle(false);
    const QByteArray redone = state();
    ASSERT_NE(redone, before);
    // The redone merge is a new commit: pushed too, its undo asks again.
    git({"push", "-q", "-f", "origin", "main"});
    reloadUntil([&] {
        return record->headBranch()->trackedRef()->commitHash() == record->headBranch()->commitHash();
    });
    edit("undo:");
    alert = shownAlert();
    ASSERT_TRUE(alert);
    undoController().registerUndoWithTarget(otherCommand, [](int&) {});
    undoController().setUndoActionName(QStringLiteral("Newer"));
    clickAlertButton(alert, "Undo");
    const QString told = waitForAlertText().trimmed();
    EXPECT_TRUE(
        told.startsWith("Merge was not undone Another command changed the repository while you were "
                        "asked, so nothing was undone. The Edit menu shows what Undo takes back now."))
        << told.toStdString();
    EXPECT_EQ(state(), redone);
    EXPECT_EQ(editMenuItem("undo:"), "Undo Newer");
}

// A backport resolved, continued and pushed: its undo would take the pushed commit off the branch
// and go back to the stop, so it asks first; Cancel keeps it, Undo brings the stop back.
TEST_F(MergeCommandsTest, undoOfAContinueThatWasPushedAsksFirst)
{
    const QString origin = folders.makeBareRepository(QStringLiteral("origin.git"));
    git({"remote", "add", "origin", origin});
    git({"push", "-q", "-u", "origin", "main"});
    reloadUntil([&] { return record->headBranch()->trackedRef() != nullptr; });
    commands().cherryPickRevisions({QString::fromLatin1(git({"rev-parse", "feature~1"}).trimmed())}, 0, 0);
    settle(true);
    resolve("a.txt", "main and feature a\n");
    const QByteArray resolved = state();
    commands().continueMerge();
    settle(false);
    const QByteArray continued = state();
    ASSERT_NE(continued, resolved);
    git({"push", "-q", "origin", "main"});
    reloadUntil([&] {
        return record->headBranch()->trackedRef()->commitHash() == record->headBranch()->commitHash();
    });
    ASSERT_EQ(editMenuItem("undo:"), "Undo Continue Cherry-Pick");

    edit("undo:");
    QMessageBox* alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(
        alert->text(),
        "\u201corigin/main\u201d has commits that Undo Continue Cherry-Pick takes off \u201cmain\u201d.");
    clickAlertButton(alert, "Cancel");
    settle(false);
    EXPECT_EQ(state(), continued);
    EXPECT_EQ(editMenuItem("undo:"), "Undo Continue Cherry-Pick") << "cancelled, the step stays";

    edit("undo:");
    alert = shownAlert();
    ASSERT_TRUE(alert);
    clickAlertButton(alert, "Undo");
    settle(true);
    EXPECT_EQ(state(), resolved);
    EXPECT_EQ(editMenuItem("redo:"), "Redo Continue Cherry-Pick");
}

// A hook that refuses the merge commit leaves git's merge in progress, whichever hook it is: the
// user reads the hook's words, Abort is offered, and Undo Merge puts back the repository with the
// local changes stashed for it.
TEST_F(MergeCommandsTest, aMergeCommitARefusingHookHeldUpStaysInProgressAndIsUndoneExactly)
{
    git({"switch", "-q", "-c", "side", "main~1"});
    commit({{"c.txt", "side c\n"}}, "Side c");
    git({"switch", "-q", "main"});
    const QString hooks = folders.path(QStringLiteral("shop/.git/hooks/"));
    for (const char* hook : {"pre-merge-commit", "prepare-commit-msg", "commit-msg"}) {
        SCOPED_TRACE(hook);
        const QString hookPath = hooks + QString::fromLatin1(hook);
        folders.writeFile(QStringLiteral("shop/.git/hooks/") + QString::fromLatin1(hook),
                          "#!/bin/sh\necho 'hook: the merge names no ticket' >&2\nexit 1\n");
        QFile::setPermissions(hookPath, QFile::permissions(hookPath) | QFileDevice::ExeOwner);
        folders.writeFile(QStringLiteral("shop/a.txt"), "local a\n");
        reloadUntil([&] { return !record->workingTree().allChangedWorkingTreeEntries().isEmpty(); });
        const RepositoryFingerprint before = fingerprint();

        commands().mergeWithRevision("side", 4);
        QDialog* question = sheetWith("stashMessageField");
        ASSERT_TRUE(question && button(question, "Stash Changes"));
        QTest::mouseClick(button(question, "Stash Changes"), Qt::LeftButton);
        const QString shown = waitForAlertMessage();
        EXPECT_TRUE(shown.contains("The merge stopped and is still in progress.")) << shown.toStdString();
        EXPECT_TRUE(shown.contains("hook: the merge names no ticket")) << shown.toStdString();
        settle(true);
        EXPECT_EQ(editMenuItem("undo:"), "Undo Merge");
        const QAction* abort = repositoryMenuItem("abortMerge:");
        EXPECT_TRUE(abort && abort->isEnabled());

        edit("undo:");
        settle(false);
        const RepositoryFingerprint undone = fingerprint();
        EXPECT_EQ(undone, before) << undone.differences(before).join('\n').toStdString();
        EXPECT_EQ(contents("a.txt"), "local a\n");
        QFile::remove(hookPath);
        git({"checkout", "-q", "--", "a.txt"});
    }
}

// A hook that refuses the commit of a pull's merge leaves the merge in progress: the user reads the
// hook's words and where the merge stands, not git's fetch report and its advice to commit in a
// terminal; Abort puts the branch back, the fetched commits kept on the remote branch.
TEST_F(MergeCommandsTest, aPullWhoseMergeCommitAHookRefusesSaysTheMergeIsStillInProgress)
{
    git({"switch", "-q", "-c", "side", "main~1"});
    commit({{"c.txt", "side c\n"}}, "Side c");
    git({"switch", "-q", "main"});
    const QString remote = folders.makeBareRepository("origin.git");
    git({"remote", "add", "origin", remote});
    git({"push", "-q", "origin", "main"});
    git({"fetch", "-q", "origin"});
    git({"branch", "-q", "--set-upstream-to=origin/main", "main"});
    git({"push", "-q", "origin", "+side:main"});
    const QString mergedSide = QString::fromLatin1(git({"rev-parse", "side"}).trimmed());
    reloadUntil([&] { return record->headBranch() && record->headBranch()->trackedRef(); });
    const RepositoryFingerprint before = fingerprint();
    const QString hooks = folders.path(QStringLiteral("shop/.git/hooks/"));
    for (const char* hook : {"pre-merge-commit", "commit-msg"}) {
        SCOPED_TRACE(hook);
        const QString hookPath = hooks + QString::fromLatin1(hook);
        folders.writeFile(QStringLiteral("shop/.git/hooks/") + QString::fromLatin1(hook),
                          "#!/bin/sh\necho 'hook: the merge names no ticket' >&2\nexit 1\n");
        QFile::setPermissions(hookPath, QFile::permissions(hookPath) | QFileDevice::ExeOwner);

        VLTransferRepositoryCommands::forRepository(record).quickPull();
        const QString shown = waitForAlertMessage();
        EXPECT_TRUE(shown.contains("hook: the merge names no ticket")) << shown.toStdString();
        EXPECT_TRUE(
            shown.contains("The merge stopped and is still in progress. Continue it, or abort the merge."))
            << shown.toStdString();
        EXPECT_FALSE(shown.contains("origin/main") || shown.contains("git commit")) << shown.toStdString();
        settle(true);
        const RepositoryFingerprint stopped = fingerprint();
        EXPECT_EQ(stopped.head, before.head);
        EXPECT_EQ(stopped.refs.value("refs/heads/main"), before.refs.value("refs/heads/main"));
        EXPECT_EQ(stopped.operationsInProgress, QStringList{"merge"});
        EXPECT_TRUE(repositoryMenuItem("abortMerge:")->isEnabled());
        EXPECT_TRUE(repositoryMenuItem("continueMerge:")->isEnabled());

        QFile::remove(hookPath);
        VLRepositoryViewController::performRepositoryCommand("abortMerge:", record, nullptr);
        settle(false);
        RepositoryFingerprint pulledOnlyOnTheRemoteBranch = before;
        pulledOnlyOnTheRemoteBranch.refs.insert("refs/remotes/origin/main", mergedSide);
        const RepositoryFingerprint aborted = fingerprint();
        EXPECT_EQ(aborted, pulledOnlyOnTheRemoteBranch)
            << aborted.differences(pulledOnlyOnTheRemoteBranch).join('\n').toStdString();
        git({"update-ref", "refs/remotes/origin/main", before.refs.value("refs/remotes/origin/main")});
    }
}

// A git ended by a signal while the pre-merge-commit hook checks the merge's commit has written the
// merged files and index but no merge state: the merge asked for here, or a pull's, is in progress
// again and the alert says so. At commit-msg git has written its state already: the merge stopped,
// as after a refusal. Abort gives the repository back exactly, the user's own unstaged edit
// included; Continue commits the merge.
TEST_F(MergeCommandsTest, aMergeWhoseGitIsEndedAtItsCommitHookIsInProgressAgainAndAbortsExactly)
{
    git({"switch", "-q", "-c", "side", "main~1"});
    commit({{"c.txt", "side c\n"}}, "Side c");
    git({"switch", "-q", "main"});
    const QString remote = folders.makeBareRepository("origin.git");
    git({"remote", "add", "origin", remote});
    git({"push", "-q", "origin", "main"});
    git({"fetch", "-q", "origin"});
    git({"branch", "-q", "--set-upstream-to=origin/main", "main"});
    git({"push", "-q", "origin", "+side:main"});
    // In a file the merge leaves alone: it stays beside the merge, not stashed.
    folders.writeFile(QStringLiteral("shop/a.txt"), "local a\n");
    reloadUntil([&] {
        return record->headBranch() && record->headBranch()->trackedRef() &&
               !record->workingTree().allChangedWorkingTreeEntries().isEmpty();
    });
    const RepositoryFingerprint before = fingerprint();
    const QString side = QString::fromLatin1(git({"rev-parse", "side"}).trimmed());
    const QString putBack = "The merge is in progress again: commit to finish it, or abort the merge to get "
                            "back to where you were before it";
    const struct {
        const char* hook;
        bool pulls;
        bool commits;
        QString says;
    } cases[] = {
        {"pre-merge-commit", false, false,
         "git was ended while it was making the merge “Merge branch 'side'”"},
        {"pre-merge-commit", true, false,
         "git was ended while it was making the merge “Merge branch 'main' of "},
        {"commit-msg", false, false, "The merge stopped and is still in progress."},
        {"pre-merge-commit", false, true, putBack},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.hook) + (row.pulls ? " pull" : " merge"));
        const QString hookPath =
            folders.path(QStringLiteral("shop/.git/hooks/") + QString::fromLatin1(row.hook));
        // A folder of each row's own: a held hook's files outlast it.
        const QTemporaryDir held;
        std::optional<HeldHook> hook(std::in_place, hookPath, held.path());
        if (row.pulls)
            VLTransferRepositoryCommands::forRepository(record).quickPull();
        else
            commands().mergeWithRevision("side", 0);
        QDialog* question = sheetWith("stashMessageField");
        ASSERT_TRUE(question && button(question, "Do Not Stash"));
        QTest::mouseClick(button(question, "Do Not Stash"), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return hook->hasStarted(); }));
        // git first: a hook that ends first is a refusal, after which git writes the merge's state.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(hook->processID()));
        ASSERT_TRUE(stat.open(QIODevice::ReadOnly));
        const QByteArray fields = stat.readAll();
        ::kill(pid_t(fields.mid(fields.lastIndexOf(')') + 2).split(' ').value(1).toInt()), SIGKILL);
        ::kill(pid_t(hook->processID().toInt()), SIGKILL);
        const QString shown = waitForAlertMessage();
        EXPECT_TRUE(shown.contains(row.says)) << shown.toStdString();
        EXPECT_EQ(shown.contains(putBack), QLatin1String(row.hook) == QLatin1String("pre-merge-commit"))
            << shown.toStdString();
        hook.reset();
        QFile::remove(hookPath);
        settle(true);
        EXPECT_EQ(fingerprint().operationsInProgress, QStringList{"merge"});
        EXPECT_EQ(git({"status", "--porcelain"}), " M a.txt\nM  c.txt\n");
        EXPECT_TRUE(repositoryMenuItem("abortMerge:")->isEnabled());
        ASSERT_TRUE(repositoryMenuItem("continueMerge:")->isEnabled());
        EXPECT_FALSE(QFile::exists(folders.path("shop/.git/velto-merge")));

        if (row.commits) {
            VLRepositoryViewController::performRepositoryCommand("continueMerge:", record, nullptr);
            settle(false);
            EXPECT_EQ(git({"log", "-1", "--format=%P%n%s"}), before.refs.value("refs/heads/main").toLatin1() +
                                                                 ' ' + side.toLatin1() +
                                                                 "\nMerge branch 'side'\n");
            EXPECT_EQ(git({"status", "--porcelain"}), " M a.txt\n");
            continue;
        }
        VLRepositoryViewController::performRepositoryCommand("abortMerge:", record, nullptr);
        settle(false);
        RepositoryFingerprint expected = before;
        if (row.pulls)
            expected.refs.insert("refs/remotes/origin/main", side);
        const RepositoryFingerprint aborted = fingerprint();
        EXPECT_EQ(aborted, expected) << aborted.differences(expected).join('\n').toStdString();
        git({"update-ref", "refs/remotes/origin/main", before.refs.value("refs/remotes/origin/main")});
    }
}

// Once a pull has fetched, git merges: ended while a hook checked the merge's commit, it left the
// pulled changes staged as if they were the user's own, with no merge in progress. From there the
// working copy's Cancel is off and the pull runs to its end.
TEST_F(MergeCommandsTest, aPullsCancelIsOffOnceGitMergesAndThePullRunsToItsEnd)
{
    git({"switch", "-q", "-c", "side", "main~1"});
    commit({{"c.txt", "side c\n"}}, "Side c");
    git({"switch", "-q", "main"});
    const QString remote = folders.makeBareRepository("origin.git");
    git({"remote", "add", "origin", remote});
    git({"push", "-q", "origin", "side:main"});
    git({"fetch", "-q", "origin"});
    git({"branch", "-q", "--set-upstream-to=origin/main", "main"});
    reloadUntil([&] { return record->headBranch() && record->headBranch()->trackedRef(); });
    const HeldHook hook(folders.path("shop/.git/hooks/pre-merge-commit"), folders.path(""));
    // The panel the working copy shows while the pull runs.
    VLWorkingCopyProgressViewController progress(record);
    progress.view()->show();
    QPushButton* cancel = button(progress.view(), "Cancel");

    VLTransferRepositoryCommands::forRepository(record).quickPull();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return hook.hasStarted(); }));
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !cancel->isEnabled(); }));
    QStringList shown;
    for (const QLabel* label : progress.view()->findChildren<QLabel*>())
        shown.append(label->text());
    EXPECT_TRUE(shown.contains("Merging what was pulled from 'origin'…")) << shown.join('|').toStdString();
    QTest::mouseClick(cancel, Qt::LeftButton);
    // The activity log cancels the pull's run itself.
    const auto remotes = VLGitRemoteManager::managerWithRepository(record);
    const QStringList runs = remotes->allRemoteOperationUUIDs();
    EXPECT_EQ(runs.size(), 1);
    for (const QString& run : runs)
        remotes->cancelRemoteOperationWithUUID(run);
    drainMainQueue();
    hook.release();
    settle(false);
    EXPECT_EQ(git({"rev-list", "--parents", "-n", "1", "HEAD"}).split(' ').size(), 3) << "the merge commit";
    EXPECT_EQ(git({"status", "--porcelain"}), "");
    EXPECT_EQ(contents("c.txt"), "side c\n");
}

// A pre-rebase hook refuses before git moves anything: its words are the alert's, as a refused
// commit's are, whether the rebase was asked for or a pull's; the user's work is where it was.
TEST_F(MergeCommandsTest, aRebaseAPreRebaseHookRefusesSaysTheHooksWordsAndChangesNothing)
{
    const ScopedUserDefaultsStorage storage(folders.path(QStringLiteral("Velto.conf")));
    UserDefaults::standardUserDefaults().setValue(
        QString::fromLatin1(VLUserDefaultsDialogueOptionPullUseRebase), true);
    const QString remote = folders.makeBareRepository("origin.git");
    git({"remote", "add", "origin", remote});
    git({"push", "-q", "origin", "feature~1:refs/heads/main"});
    git({"fetch", "-q", "origin"});
    git({"branch", "-q", "--set-upstream-to=origin/main", "main"});
    const QString hookPath = folders.path(QStringLiteral("shop/.git/hooks/pre-rebase"));
    folders.writeFile(QStringLiteral("shop/.git/hooks/pre-rebase"),
                      "#!/bin/sh\necho 'pre-rebase: main is frozen until Friday' >&2\nexit 1\n");
    QFile::setPermissions(hookPath, QFile::permissions(hookPath) | QFileDevice::ExeOwner);
    reloadUntil([&] { return record->headBranch() && record->headBranch()->trackedRef(); });
    const RepositoryFingerprint before = fingerprint();
    const struct {
        const char* name;
        std::function<void()> rebase;
    } cases[] = {
        {"Rebase", [&] { commands().rebaseWithRevision("feature", 0); }},
        {"Pull with rebase", [&] { VLTransferRepositoryCommands::forRepository(record).quickPull(); }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        row.rebase();
        const QString shown = waitForAlertMessage();
        EXPECT_TRUE(
            shown.contains("pre-rebase: main is frozen until Friday\nThe pre-rebase hook refused to rebase."))
            << shown.toStdString();
        settle(false);
        const RepositoryFingerprint after = fingerprint();
        EXPECT_EQ(after, before) << after.differences(before).join('\n').toStdString();
    }
}

// A file resolved and edited again afterwards: git's abort refuses, since it would throw the edit
// away. The user reads git's refusal, not that the merge stopped on conflicts, and nothing changes.
TEST_F(MergeCommandsTest, anAbortGitRefusesSaysSoAndChangesNothing)
{
    commands().mergeWithRevision("feature", 0);
    settle(true);
    git({"checkout", "-q", "--theirs", "--", "a.txt"});
    git({"add", "a.txt"});
    folders.writeFile(QStringLiteral("shop/a.txt"), "feature a, edited after\n");
    reloadUntil([&] { return record->workingTree().allUnmergedWorkingTreeEntries().size() == 1; });
    const RepositoryFingerprint before = fingerprint();

    commands().abortMerge();
    const QString shown = waitForAlertText();
    EXPECT_TRUE(shown.contains("Git refused to abort the merge, for the reason it gives below. The merge "
                               "is still in progress."))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains("a.txt' not uptodate")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("stopped with conflicts")) << shown.toStdString();
    settle(true);
    const RepositoryFingerprint after = fingerprint();
    EXPECT_EQ(after, before) << after.differences(before).join('\n').toStdString();
}

TEST_F(MergeCommandsTest, abortAndContinueAreOfferedInTheMatchingStateFromTheRepositoryMenu)
{
    const auto menuItem = [&](const char* command) { return repositoryMenuItem(command); };
    EXPECT_FALSE(menuItem("abortMerge:")->isEnabled()) << "nothing in progress";
    EXPECT_FALSE(menuItem("continueMerge:")->isEnabled());

    commands().cherryPickRevisions({QString::fromLatin1(git({"rev-parse", "feature~1"}).trimmed())}, 0, 0);
    settle(true);
    EXPECT_TRUE(menuItem("abortMerge:")->isEnabled());
    EXPECT_FALSE(menuItem("continueMerge:")->isEnabled()) << "conflicts are left";
    resolve("a.txt", "picked a\n");
    ASSERT_TRUE(menuItem("continueMerge:")->isEnabled());
    menuItem("continueMerge:")->trigger();
    settle(false);
    EXPECT_EQ(git({"show", "HEAD:a.txt"}), "picked a\n");
    EXPECT_EQ(git({"log", "-1", "--format=%s"}), "Feature a\n");
    EXPECT_EQ(git({"status", "--porcelain"}), "");
}

// The items name the process git has in progress, and Abort ends that one where it began.
TEST_F(MergeCommandsTest, theRepositoryMenuNamesTheProcessInProgressAndItsAbortEndsIt)
{
    const auto menuItem = [&](const char* command) { return repositoryMenuItem(command); };
    const QString featureA = QString::fromLatin1(git({"rev-parse", "feature~1"}).trimmed());
    // Started on HEAD's commit, which the abort returns to.
    const auto startedOnHead = [&](std::function<void()> start) {
        return [&, start] {
            const QByteArray before = head();
            start();
            settle(true);
            return before;
        };
    };
    const struct {
        const char* process;
        std::function<QByteArray()> start; // answers the commit the abort returns to
    } processes[] = {
        {"Merge", startedOnHead([&] { commands().mergeWithRevision("feature", 0); })},
        {"Cherry-Pick", startedOnHead([&] { commands().cherryPickRevisions({featureA}, 0, 0); })},
        {"Revert", startedOnHead([&] { commands().revertRevisions({featureA}, 0, 0); })},
        {"Rebase", [&] { return rebaseTheFeatureOntoMain(); }},
    };
    for (const auto& process : processes) {
        SCOPED_TRACE(process.process);
        const QByteArray start = process.start();
        ASSERT_TRUE(record->workingTree().isMerging());
        EXPECT_EQ(menuItem("abortMerge:")->text(), QStringLiteral("Abort %1").arg(process.process));
        EXPECT_EQ(menuItem("continueMerge:")->text(), QStringLiteral("Continue %1").arg(process.process));
        ASSERT_TRUE(menuItem("abortMerge:")->isEnabled());
        menuItem("abortMerge:")->trigger();
        settle(false);
        EXPECT_EQ(head(), start);
        EXPECT_EQ(git({"status", "--porcelain"}), "");
        EXPECT_EQ(menuItem("abortMerge:")->text(), "Abort Merge") << "nothing in progress";
        EXPECT_FALSE(menuItem("abortMerge:")->isEnabled());
    }
    EXPECT_EQ(git({"branch", "--show-current"}), "feature\n") << "the rebase left on its branch";
}

// Merge… and Rebase… of the Repository menu open the sheets the sidebar's merge and rebase open,
// offered as those are.
TEST_F(MergeCommandsTest, mergeAndRebaseFromTheRepositoryMenuOpenTheirSheetsWhereTheSidebarOffersThem)
{
    const struct {
        const char* command;
        const char* title;
        const char* sidebarCommand;
        const char* button;
        const char* inProgress; // git's file once the sheet's command stopped on conflicts
    } cases[] = {
        {"merge:", "Merge…", "mergeRevision:", "Merge", "MERGE_HEAD"},
        {"rebase:", "Rebase…", "rebaseOnRevision:", "Rebase", "REBASE_HEAD"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.command);
        ASSERT_TRUE(repositoryMenuItem(row.command));
        EXPECT_EQ(repositoryMenuItem(row.command)->text(), row.title);
        ASSERT_TRUE(repositoryMenuItem(row.command)->isEnabled());
        EXPECT_TRUE(VLRepositoryViewController::isRepositoryCommandEnabled(row.sidebarCommand, *record));
        repositoryMenuItem(row.command)->trigger();
        QDialog* sheet = shownRevisionSheet();
        ASSERT_TRUE(sheet);
        sheet->findChild<QComboBox*>("revisionField")->setCurrentText("feature");
        ASSERT_TRUE(button(sheet, row.button));
        QTest::mouseClick(button(sheet, row.button), Qt::LeftButton);
        settle(true);
        EXPECT_TRUE(QFileInfo::exists(folders.path(QStringLiteral("shop/.git/") + row.inProgress)));
        EXPECT_FALSE(repositoryMenuItem(row.command)->isEnabled()) << "a process in progress";
        EXPECT_FALSE(VLRepositoryViewController::isRepositoryCommandEnabled(row.sidebarCommand, *record));
        commands().abortMerge();
        settle(false);
    }
}

TEST_F(MergeCommandsTest,
       aSequenceOfSeveralCommitsNamesTheOneAppliedAndHowManyFollowAndContinueStopsAtTheNext)
{
    const QString first = QString::fromLatin1(git({"rev-parse", "feature~1"}).trimmed());
    const QString second = QString::fromLatin1(git({"rev-parse", "feature"}).trimmed());
    const QByteArray start = head();
    // Picked onto main, both of feature's commits conflict; reverted there, so do their reverses.
    const struct {
        const char* verb;
        std::function<void()> run;
        const char* firstSubject;
        const char* process;
    } sequences[] = {
        {"Cherry-Picking",
         [&] {
             commands().cherryPickRevisions({first, second}, 0, 0);
         },
         "Feature a\n", "cherry-pick"},
        {"Reverting",
         [&] {
             commands().revertRevisions({first, second}, 0, 0);
         },
         "Revert \"Feature a\"\n", "revert"},
    };
    const auto pane = [&] { return window->window()->findChild<QWidget*>("mergeStatusPane"); };
    const auto text = [&](const char* name) { return pane()->findChild<QLabel*>(name)->text(); };
    for (const auto& sequence : sequences) {
        SCOPED_TRACE(sequence.verb);
        sequence.run();
        settle(true);
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return pane() && pane()->isVisible() && text("mergeStepText").startsWith(sequence.verb);
        }));
        EXPECT_EQ(text("mergeStatusTitle"), "1 Unresolved Conflict");
        EXPECT_EQ(text("mergeStatusText"),
                  "Please resolve all conflicts and click continue to resolve the merge conflict.");
        EXPECT_EQ(text("mergeStepText"),
                  QString::fromLatin1(sequence.verb) + ' ' + first.left(7) + " (1 more)");
        EXPECT_FALSE(pane()->findChild<QProgressBar*>("rebaseProgressBar")->isVisible());
        auto* continueButton = pane()->findChild<QPushButton*>("continueMergeButton");
        EXPECT_FALSE(continueButton->isEnabled()) << "a conflict is left";
        resolve("a.txt", "sequenced a\n");
        ASSERT_TRUE(pumpMainQueueUntil([&] { return continueButton->isEnabled(); }));
        EXPECT_EQ(text("mergeStatusTitle"), "No Unresolved Conflicts");
        EXPECT_EQ(text("mergeStatusText"), QStringLiteral("No conflicts are left: click Continue to go on "
                                                          "with the %1.")
                                               .arg(QString::fromLatin1(sequence.process)));
        QTest::mouseClick(continueButton, Qt::LeftButton);
        settle(true);
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return text("mergeStepText") == QString::fromLatin1(sequence.verb) + ' ' + second.left(7);
        })) << text("mergeStepText").toStdString();
        EXPECT_EQ(text("mergeStatusTitle"), "1 Unresolved Conflict");
        EXPECT_EQ(git({"ls-files", "-u", "--format=%(path)"}), "b.txt\nb.txt\nb.txt\n")
            << "the second commit stops";
        EXPECT_EQ(git({"show", "HEAD:a.txt"}), "sequenced a\n");
        // git's prepared message reaches the commit without its comment lines.
        EXPECT_EQ(git({"log", "-1", "--format=%s"}), sequence.firstSubject);
        EXPECT_FALSE(git({"log", "-1", "--format=%B"}).contains("# Conflicts"));

        VLRepositoryViewController::performRepositoryCommand("abortMerge:", record, nullptr);
        settle(false);
        EXPECT_EQ(head(), start) << "the abort goes back to where the sequence started";
    }
}

// git starts its comment lines with core.commentChar: under ";" a line of the message that starts
// with "#" is the message's own, and "; Conflicts:" is git's comment, which its commit would strip.
TEST_F(MergeCommandsTest, aStopsMessageUnderAnotherCommentCharacterKeepsItsHashLinesAndDropsGitsComments)
{
    git({"config", "core.commentChar", ";"});
    git({"switch", "-q", "-c", "ticket", "main~1"});
    folders.writeFile("shop/a.txt", "ticket a\n");
    git({"commit", "-q", "-a", "-m", "Ticket a", "-m", "#4 was the ticket"});
    const QString ticket = QString::fromLatin1(git({"rev-parse", "HEAD"}).trimmed());
    const QString featureA = QString::fromLatin1(git({"rev-parse", "feature~1"}).trimmed());
    git({"switch", "-q", "main"});
    const QByteArray start = head();
    reloadUntil([&] {
        return record->headBranch() && record->headBranch()->commitHash().toLatin1() + '\n' == start;
    });
    const struct {
        const char* process;
        std::function<void()> run;
        QByteArray message;
    } stops[] = {
        {"cherry-pick", [&] { commands().cherryPickRevisions({ticket}, 0, 0); },
         "Ticket a\n\n#4 was the ticket\n"},
        {"revert", [&] { commands().revertRevisions({featureA}, 0, 0); },
         "Revert \"Feature a\"\n\nThis reverts commit " + featureA.toLatin1() + ".\n"},
    };
    auto* body = window->window()->findChild<QPlainTextEdit*>("commitBodyTextField");
    ASSERT_TRUE(body);
    for (const auto& stop : stops) {
        SCOPED_TRACE(stop.process);
        stop.run();
        settle(true);
        ASSERT_FALSE(git({"ls-files", "-u"}).isEmpty());
        resolve("a.txt", "resolved a\n");
        const QByteArray shown = stop.message.mid(stop.message.indexOf("\n\n") + 2).trimmed();
        EXPECT_TRUE(pumpMainQueueUntil([&] { return body->toPlainText().trimmed().toUtf8() == shown; }))
            << body->toPlainText().toStdString();
        commands().continueMerge();
        settle(false);
        EXPECT_EQ(git({"log", "-1", "--format=%B"}), stop.message + "\n");
        git({"reset", "-q", "--hard", QString::fromLatin1(start.trimmed())});
        reloadUntil([&] { return record->headBranch()->commitHash().toLatin1() + '\n' == start; });
    }
}

TEST_F(MergeCommandsTest, aSequenceWhoseStopWasCommittedInATerminalGoesOnFromItsPane)
{
    const QString second = QString::fromLatin1(git({"rev-parse", "feature"}).trimmed());
    ASSERT_NE(folders.gitStatus({"cherry-pick", "feature~1", "feature"}, "shop"), 0);
    folders.writeFile("shop/a.txt", "picked a\n");
    git({"add", "a.txt"});
    git({"commit", "-q", "--no-edit"});
    // Nothing is stopped, but git's list still holds the commit that follows.
    const QByteArray committed = head();
    // A status read while git was still at work may be taken first: wait for the committed stop.
    reloadUntil([&] {
        return record->headBranch() && record->headBranch()->commitHash().toLatin1() + '\n' == committed &&
               record->workingTree().isMerging() &&
               record->workingTree().allUnmergedWorkingTreeEntries().isEmpty();
    });
    const auto pane = [&] { return window->window()->findChild<QWidget*>("mergeStatusPane"); };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return pane() && pane()->isVisible(); }));
    const auto text = [&](const char* name) { return pane()->findChild<QLabel*>(name)->text(); };
    EXPECT_EQ(text("mergeStatusTitle"), "No Unresolved Conflicts");
    QLabel* header = headerTitle();
    ASSERT_TRUE(header);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return header->text() == "Cherry-Picking Commits into main"; }))
        << header->text().toStdString();
    auto* continueButton = pane()->findChild<QPushButton*>("continueMergeButton");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return continueButton->isEnabled(); }));
    QTest::mouseClick(continueButton, Qt::LeftButton);
    settle(true);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return text("mergeStepText") == "Cherry-Picking " + second.left(7);
    })) << text("mergeStepText").toStdString();
    EXPECT_EQ(git({"ls-files", "-u", "--format=%(path)"}), "b.txt\nb.txt\nb.txt\n");
    EXPECT_EQ(git({"log", "-1", "--format=%s"}), "Feature a\n");
    resolve("b.txt", "picked b\n");
    QTest::mouseClick(continueButton, Qt::LeftButton);
    settle(false);
    EXPECT_EQ(git({"log", "-2", "--format=%s"}), "Feature b\nFeature a\n");
    EXPECT_EQ(git({"status", "--porcelain"}), "");
}

TEST_F(MergeCommandsTest, aMergeStopsPaneCountsTheConflictsUntilTheComposerConcludesIt)
{
    commands().mergeWithRevision("feature", 0);
    settle(true);
    const auto pane = [&] { return window->window()->findChild<QWidget*>("mergeStatusPane"); };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return pane() && pane()->isVisible(); }));
    const auto text = [&](const char* name) { return pane()->findChild<QLabel*>(name)->text(); };
    EXPECT_EQ(text("mergeStatusTitle"), "2 Unresolved Conflicts");
    EXPECT_EQ(text("mergeStatusText"),
              "Please resolve all conflicts and commit to resolve the merge conflict.");
    EXPECT_FALSE(pane()->findChild<QPushButton*>("continueMergeButton")->isVisible())
        << "a merge is concluded by committing";
    if (const QByteArray folder = qgetenv("VELTO_SCREENSHOT_DIR"); !folder.isEmpty())
        window->window()->grab().save(QDir(QString::fromLocal8Bit(folder)).filePath("merge-pane.png"));
    resolve("a.txt", "both a\n");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return text("mergeStatusTitle") == "1 Unresolved Conflict"; }));
    resolve("b.txt", "both b\n");
    // Nothing left to resolve: the composer takes the pane's place.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !pane()->isVisible(); }));
}

TEST_F(MergeCommandsTest, aCherryPickStopCommittedFromTheComposerKeepsTheMessageAndItsUndoBringsTheStopBack)
{
    const QByteArray before = state();
    commands().cherryPickRevisions({QString::fromLatin1(git({"rev-parse", "feature~1"}).trimmed())}, 0, 0);
    settle(true);
    resolve("a.txt", "picked a\n");
    const QByteArray resolved = state();
    VLWorkingCopyRepositoryCommands::forRepository(record).commitWithMessage("Picked by hand", 0);
    settle(false);
    EXPECT_EQ(git({"log", "-1", "--format=%s"}), "Picked by hand\n");
    EXPECT_EQ(git({"show", "HEAD:a.txt"}), "picked a\n");
    EXPECT_EQ(git({"rev-parse", "HEAD~1"}), before.left(41));
    EXPECT_FALSE(QFile::exists(folders.path("shop/.git/CHERRY_PICK_HEAD")));

    edit("undo:");
    settle(true);
    EXPECT_EQ(state(), resolved) << "the stop, resolved as it was committed";
    EXPECT_TRUE(QFile::exists(folders.path("shop/.git/CHERRY_PICK_HEAD")));
    edit("redo:");
    settle(false);
    EXPECT_EQ(git({"log", "-1", "--format=%s"}), "Picked by hand\n");
    EXPECT_EQ(git({"status", "--porcelain"}), "");
    edit("undo:");
    settle(true);
    edit("undo:");
    settle(false);
    EXPECT_EQ(state(), before) << "and the cherry-pick itself undone";
}

// The stop's resolution committed in a terminal just before the composer's Commit of a further change,
// which the window has not reloaded yet: the undo comes back to the terminal's commit, not before it.
TEST_F(MergeCommandsTest, undoOfAStopCommittedFromTheComposerRightAfterACommitInATerminalKeepsThatCommit)
{
    commands().cherryPickRevisions({QString::fromLatin1(git({"rev-parse", "feature~1"}).trimmed()),
                                    QString::fromLatin1(git({"rev-parse", "feature"}).trimmed())},
                                   0, 0);
    settle(true);
    resolve("a.txt", "picked a\n");
    git({"commit", "-q", "--no-edit"});
    const QByteArray terminalCommit = head();
    folders.writeFile("shop/c.txt", "c by hand\n");
    git({"add", "c.txt"});
    // No turn of the main queue between the terminal's commit and the composer's.
    VLWorkingCopyRepositoryCommands::forRepository(record).commitWithMessage("Picked by hand", 0);
    settle(true);
    ASSERT_EQ(git({"log", "-2", "--format=%s"}), "Picked by hand\nFeature a\n");
    ASSERT_EQ(git({"rev-parse", "HEAD~1"}), terminalCommit);

    edit("undo:");
    settle(true);
    EXPECT_EQ(head(), terminalCommit) << "the terminal's commit kept, not the commit stopped on";
    EXPECT_EQ(git({"show", ":c.txt"}), "c by hand\n");
}

// The message typed into the composer is part of the stop the user left: undoing the commit that
// concluded the merge brings it back there, not git's own proposal.
TEST_F(MergeCommandsTest, undoingAMergeCommittedFromTheComposerBringsBackTheMessageTyped)
{
    ASSERT_NO_FATAL_FAILURE(mergeFromSheet("feature"));
    resolve("a.txt", "both a\n");
    resolve("b.txt", "both b\n");
    auto* subject = window->window()->findChild<QLineEdit*>("commitSubjectTextField");
    auto* body = window->window()->findChild<QPlainTextEdit*>("commitBodyTextField");
    auto* commit = window->window()->findChild<QPushButton*>("commitButton");
    ASSERT_TRUE(subject && body && commit);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return subject->isVisible() && !subject->text().isEmpty(); }));
    subject->selectAll();
    QTest::keyClicks(subject, "Merge the feature by hand");
    body->selectAll();
    QTest::keyClicks(body, "Both sides kept.");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return commit->isEnabled(); }));
    QTest::mouseClick(commit, Qt::LeftButton);
    settle(false);
    ASSERT_EQ(git({"log", "-1", "--format=%B"}), "Merge the feature by hand\n\nBoth sides kept.\n\n");

    edit("undo:");
    settle(true);
    // The composer follows the model once it has read HEAD's commit again, in the background: the
    // first message it shows is the one to read.
    EXPECT_TRUE(pumpMainQueueUntil([&] { return subject->isVisible() && !subject->text().isEmpty(); }));
    EXPECT_EQ(subject->text(), "Merge the feature by hand");
    EXPECT_EQ(body->toPlainText(), "Both sides kept.");
    edit("redo:");
    settle(false);
    EXPECT_EQ(git({"log", "-1", "--format=%s"}), "Merge the feature by hand\n");
}

// The message typed at a merge's stop is kept where git keeps the one it prepared, a second after the
// last keystroke: a Velto that quits or is killed finds it there again, and so does a commit made in a
// terminal. The reload the file brings leaves the fields as typed. The undo of an abort brings it back,
// wherever the merge began.
TEST_F(MergeCommandsTest, aMessageTypedAtAMergeStopIsKeptWhereGitPreparedItsOwn)
{
    const auto mergedInATerminal = [&](const QByteArray& message) {
        return [&, message] {
            folders.gitStatus({"merge", "-q", "feature"}, "shop");
            // Typed before this Velto ran (by one that quit), or a terminal's own.
            if (!message.isEmpty())
                folders.writeFile(QStringLiteral("shop/.git/MERGE_MSG"), message);
            reloadUntil([&] { return record->workingTree().isMerging(); });
            settle(true);
        };
    };
    const struct {
        const char* name;
        std::function<void()> merge;
        bool types; // the message is typed here, else it is in MERGE_MSG already
    } cases[] = {
        {"merged in a terminal", mergedInATerminal({}), true},
        {"stored before Velto ran", mergedInATerminal("Merge the feature by hand\n\nBoth sides kept.\n"),
         false},
        {"merged here", [&] { mergeFromSheet("feature"); }, true},
    };
    auto* subject = window->window()->findChild<QLineEdit*>("commitSubjectTextField");
    auto* body = window->window()->findChild<QPlainTextEdit*>("commitBodyTextField");
    ASSERT_TRUE(subject && body);
    const QString preparedMessage = folders.path(QStringLiteral("shop/.git/MERGE_MSG"));
    const auto prepared = [&] {
        QFile file(preparedMessage);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };
    const QByteArray start = head();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(row.merge());
        resolve("a.txt", "both a\n");
        resolve("b.txt", "both b\n");
        ASSERT_TRUE(pumpMainQueueUntil([&] { return subject->isVisible() && !subject->text().isEmpty(); }));
        if (row.types) {
            subject->selectAll();
            QTest::keyClicks(subject, "Merge the feature by hand");
            body->selectAll();
            QTest::keyClicks(body, "Both sides kept.");
        }
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            return prepared() == "Merge the feature by hand\n\nBoth sides kept.\n";
        })) << prepared().toStdString();
        settle(true);
        EXPECT_EQ(subject->text(), "Merge the feature by hand");
        EXPECT_EQ(body->toPlainText(), "Both sides kept.");

        // The undo of an abort runs the merge again, and git writes its own proposal: the message
        // typed goes back where git keeps it, with the stop.
        VLRepositoryViewController::performRepositoryCommand("abortMerge:", record, nullptr);
        settle(false);
        ASSERT_EQ(editMenuItem("undo:"), "Undo Abort Merge");
        edit("undo:");
        settle(true);
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            return prepared() == "Merge the feature by hand\n\nBoth sides kept.\n";
        })) << prepared().toStdString();
        EXPECT_TRUE(pumpMainQueueUntil([&] { return subject->text() == "Merge the feature by hand"; }))
            << subject->text().toStdString();

        git({"commit", "-q", "--no-edit"});
        EXPECT_EQ(git({"log", "-1", "--format=%B"}), "Merge the feature by hand\n\nBoth sides kept.\n\n");
        git({"reset", "-q", "--hard", QString::fromLatin1(start.trimmed())});
        reloadUntil([&] { return !record->workingTree().isMerging() && head() == start; });
        settle(false);
        undoController().removeAllUndoActions();
        // The terminal's commit ended the merge unseen by its record, which the next merge of the
        // same commits would take for its own.
        while (VLGitMergeProcessInfoManager::sharedManager().popMergeProcessInfoForRepository(*record)) {
        }
    }
}

// A file name and a message longer than a version's box end in "…" where the box ends, as drawn, not
// cut off at its edge; the label keeps the whole text.
TEST_F(MergeCommandsTest, theMergeViewShortensALongFileNameAndMessageWithAnEllipsis)
{
    const QString name = QStringLiteral("a-file-name-long-enough-to-be-wider-than-either-box-of-the-view.txt");
    const QString subject = QStringLiteral("Change the file with a message long enough to be wider than the box");
    commit({{name, "base\n"}}, "Add the long file");
    git({"switch", "-q", "-c", "side"});
    commit({{name, "side\n"}}, "Side: " + subject);
    git({"switch", "-q", "main"});
    commit({{name, "main\n"}}, "Main: " + subject);
    commands().mergeWithRevision("side", 0);
    settle(true);
    VLMergeView* view = mergeViewFor(name.toUtf8());
    ASSERT_TRUE(view);
    const QList<VLMergeViewSourceItemView*> boxes = view->sourceItemViews();
    ASSERT_EQ(boxes.size(), 2);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return boxes[0]->width() > 0 && boxes[0]->x() + boxes[0]->width() <= boxes[1]->x();
    }));
    drainMainQueue();
    for (VLMergeViewSourceItemView* box : boxes) {
        for (const char* objectName : {"itemFile", "itemCommit"}) {
            auto* label = box->findChild<QLabel*>(QString::fromLatin1(objectName));
            ASSERT_TRUE(label && label->isVisibleTo(box)) << objectName;
            EXPECT_TRUE(label->text().endsWith(objectName == std::string("itemFile") ? name : subject));
            ASSERT_LT(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                << objectName << ": the box fits the whole text, the fixture shows nothing";
            PaintedTextRecorder recorder(label->size());
            label->render(&recorder);
            ASSERT_EQ(recorder.texts().size(), 1) << recorder.texts().join('|').toStdString();
            const QString drawn = recorder.texts().first();
            EXPECT_TRUE(drawn.endsWith(QChar(0x2026))) << objectName << ": " << drawn.toStdString();
            EXPECT_LE(label->fontMetrics().horizontalAdvance(drawn), label->width()) << drawn.toStdString();
        }
    }
}

// An author and a message in right-to-left scripts start at the left of their version's box, as the
// other version's Latin ones do, the message beside its hash; they stood at the far side of the box.
TEST_F(MergeCommandsTest, theMergeViewStartsARightToLeftAuthorAndMessageWhereALatinOneStarts)
{
    commit({{"a.txt", "base\n"}}, "Add a");
    git({"switch", "-q", "-c", "side"});
    folders.writeFile("shop/a.txt", "side\n");
    git({"commit", "-q", "-a", "--author=דוד כהן <david@example.com>", "-m", "إصلاح الملف"});
    git({"switch", "-q", "main"});
    folders.writeFile("shop/a.txt", "main\n");
    git({"commit", "-q", "-a", "--author=Ann Main <ann@example.com>", "-m", "Fix the file"});
    commands().mergeWithRevision("side", 0);
    settle(true);
    VLMergeView* view = mergeViewFor("a.txt");
    ASSERT_TRUE(view);
    const QList<VLMergeViewSourceItemView*> boxes = view->sourceItemViews();
    ASSERT_EQ(boxes.size(), 2);
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return boxes[0]->width() > 0 && boxes[0]->x() + boxes[0]->width() <= boxes[1]->x(); }));
    drainMainQueue();
    // Where a label's text starts painting, from the left of its box.
    const auto startInBox = [](VLMergeViewSourceItemView* box, const char* name) -> qreal {
        auto* label = box->findChild<QLabel*>(QString::fromLatin1(name));
        if (!label || !label->isVisibleTo(box))
            return -1;
        PaintedTextRecorder painted(label->size());
        label->render(&painted);
        if (painted.textSpans().isEmpty())
            return -1;
        return label->mapTo(box, QPoint(0, 0)).x() + painted.textSpans().first().first;
    };
    for (const char* name : {"itemAuthor", "itemCommit"}) {
        const qreal latin = startInBox(boxes[0], name);
        ASSERT_GE(latin, 0) << name;
        EXPECT_NEAR(startInBox(boxes[1], name), latin, 2.0) << name;
    }
    EXPECT_EQ(shownText(boxes[1], "itemAuthor"), "דוד כהן");
}

// A file name with a tab or a line break keeps the header, each version's file row and its menu in
// one line, its control characters shown as their pictures as the file list shows them.
TEST_F(MergeCommandsTest, theMergeViewShowsAFileNameWithATabOrALineBreakInOneLine)
{
    const QString name = QStringLiteral("tab\tand\nbreak.txt");
    // As the file list writes it, whichever way the font lets it show the tab and the line break.
    const QString shown = VLSingleLineText::fromPath(name);
    ASSERT_FALSE(shown.contains('\t') || shown.contains('\n')) << shown.toStdString();
    commit({{name, "base\n"}}, "Add the file");
    git({"switch", "-q", "-c", "side"});
    commit({{name, "side\n"}}, "Side");
    git({"switch", "-q", "main"});
    commit({{name, "main\n"}}, "Main");
    commands().mergeWithRevision("side", 0);
    settle(true);
    VLMergeView* view = mergeViewFor(name.toUtf8());
    ASSERT_TRUE(view);
    for (VLMergeViewSourceItemView* box : view->sourceItemViews())
        EXPECT_EQ(shownText(box, "itemFile"), shown);
    for (const char* header : {"fileName", "filePath"})
        EXPECT_EQ(shownText(window->window(), header), shown) << header;
    QMenu* menu = view->sourceItemViews()[0]->findChild<QToolButton*>("itemSettingsButton")->menu();
    ASSERT_TRUE(menu && menu->findChild<QAction*>("openVersion"));
    EXPECT_TRUE(menu->findChild<QAction*>("openVersion")
                    ->text()
                    .startsWith("Open “" + VLSingleLineText::fromText(name) + "” at Revision"))
        << menu->findChild<QAction*>("openVersion")->text().toStdString();
}

// An ampersand in the file's name is text in each version's menu, not the mark of a shortcut.
TEST_F(MergeCommandsTest, eachVersionsMenuShowsAnAmpersandInTheFileNameAsText)
{
    const QString name = QStringLiteral("R&D.txt");
    commit({{name, "base\n"}}, "Add the file");
    git({"switch", "-q", "-c", "side"});
    commit({{name, "side\n"}}, "Side");
    git({"switch", "-q", "main"});
    commit({{name, "main\n"}}, "Main");
    commands().mergeWithRevision("side", 0);
    settle(true);
    VLMergeView* view = mergeViewFor(name.toUtf8());
    ASSERT_TRUE(view);
    QMenu* menu = view->sourceItemViews()[1]->findChild<QToolButton*>("itemSettingsButton")->menu();
    ASSERT_TRUE(menu);
    QStringList shown;
    for (const char* item : {"openVersion", "openVersionWith", "exportVersion"})
        shown.append(menu->findChild<QAction*>(item) ? menu->findChild<QAction*>(item)->iconText()
                                                     : QString());
    const QString at = " at Revision " + QString::fromLatin1(git({"rev-parse", "--short", "side"}).trimmed());
    EXPECT_EQ(shown, QStringList({"Open “R&D.txt”" + at, "Open “R&D.txt”" + at + " With…",
                                  "Export “R&D.txt”" + at + "…"}))
        << shown.join(", ").toStdString();
}

// A merge of a branch with a long name says what it merges into, however narrow the column: the
// banner is cut in its middle with an ellipsis, and its tool tip is the whole text. A banner that
// fits is drawn whole, with no tool tip.
TEST_F(MergeCommandsTest, theBannerOfALongBranchsMergeIsCutInItsMiddleAndShownWholeInItsToolTip)
{
    const QString longName = "feature/quarterly-reporting-pipeline-rework-with-a-much-longer-name-than-fits";
    git({"branch", "-m", "feature", longName});
    const struct {
        QString branch;
        bool isCut;
    } cases[] = {{longName, true}, {"short", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.branch.toStdString());
        if (c.branch != longName)
            git({"branch", "-m", longName, c.branch});
        commands().mergeWithRevision(c.branch, 0);
        settle(true);
        QLabel* header = headerTitle();
        ASSERT_TRUE(header);
        const QString whole = "Merging " + c.branch + " into main";
        ASSERT_TRUE(pumpMainQueueUntil([&] { return header->isVisible() && header->text() == whole; }))
            << header->text().toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        drainMainQueue();
        ASSERT_EQ(header->width() < header->fontMetrics().horizontalAdvance(whole), c.isCut)
            << "the header is " << header->width() << " wide";
        PaintedTextRecorder recorder(header->size());
        header->render(&recorder);
        ASSERT_EQ(recorder.texts().size(), 1) << recorder.texts().join('|').toStdString();
        const QString drawn = recorder.texts().first();
        EXPECT_EQ(drawn.contains(QChar(0x2026)), c.isCut) << drawn.toStdString();
        EXPECT_TRUE(drawn.startsWith("Merging ") && drawn.endsWith(" into main")) << drawn.toStdString();
        // The tool tip shown now, once the last one has gone.
        QToolTip::hideText();
        ASSERT_TRUE(pumpMainQueueUntil([] { return !QToolTip::isVisible(); }));
        QHelpEvent help(QEvent::ToolTip, header->rect().center(),
                        header->mapToGlobal(header->rect().center()));
        QApplication::sendEvent(header, &help);
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), c.isCut ? whole : QString());
        VLRepositoryViewController::performRepositoryCommand("abortMerge:", record, nullptr);
        settle(false);
    }
}

TEST_F(MergeCommandsTest, theMergeViewShowsBothVersionsAndResolvesWithTheOneChosenByItsBoxOrArrowUntilUndone)
{
    VLMergeView* view = aTxtsViewOfTheFeatureMerge();
    ASSERT_TRUE(view);
    const QList<VLMergeViewSourceItemView*> boxes = view->sourceItemViews();
    ASSERT_EQ(boxes.size(), 2);
    // The detail's Staged/Unstaged switch has nothing to show of a conflict: it is hidden until resolved.
    const auto switchShows = [&] {
        const QWidget* top = window->window();
        return top->findChild<QToolButton*>("stagedDiffButton")->isVisible() ||
               top->findChild<QToolButton*>("unstagedDiffButton")->isVisible();
    };
    EXPECT_FALSE(switchShows());
    // Drawn as the user sees it (saved under VELTO_SCREENSHOT_DIR when set), not blank.
    // Laid out, not only shown: the arrows are clicked by their place below.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return view->isVisible() && view->processView()->width() > 40 && boxes[0]->height() > 0 &&
               boxes[1]->height() > 0 && boxes[0]->x() + boxes[0]->width() <= boxes[1]->x();
    }));
    drainMainQueue();
    const QImage shot = view->grab().toImage();
    if (const QByteArray folder = qgetenv("VELTO_SCREENSHOT_DIR"); !folder.isEmpty())
        shot.save(QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("merge-view.png")));
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 3)
        for (int x = 0; x < shot.width(); x += 3)
            colours.insert(shot.pixel(x, y));
    EXPECT_GT(colours.size(), 4) << "the merge view drew nothing";
    const struct {
        const char* title;
        const char* text;
        const char* commit;
    } sides[] = {{"MY VERSION from: main", "main a\n", "Main a and b"},
                 {"THEIR VERSION from: feature", "feature a\n", "Feature b"}};
    for (int index = 0; index < 2; ++index) {
        EXPECT_EQ(titleOf(boxes[index]), sides[index].title);
        EXPECT_EQ(shownText(boxes[index], "itemFile"), "a.txt");
        EXPECT_EQ(shownText(boxes[index], "itemFileStatus"), "MODIFIED");
        EXPECT_EQ(boxes[index]->findChild<QPlainTextEdit*>("itemPreview")->toPlainText(), sides[index].text);
        const QString commitLine = shownText(boxes[index], "itemCommit");
        EXPECT_TRUE(commitLine.contains(QString::fromLatin1(sides[index].commit)))
            << commitLine.toStdString();
        EXPECT_EQ(shownText(boxes[index], "itemAuthor") + '\n',
                  git({"log", "-1", "--format=%an", index == 0 ? "main" : "feature"}));
    }
    // Untouched, both sides changed: nothing chosen, the merge tool offered.
    QPushButton* resolveButton = view->actionBar()->resolveButton();
    EXPECT_TRUE(view->showsResultPlaceholder());
    EXPECT_EQ(resolveButton->text(), "Choose Merge Tool");
    QTest::keyPress(resolveButton, Qt::Key_Alt);
    EXPECT_EQ(resolveButton->text(), "Resolve in Text Editor");
    QTest::keyRelease(resolveButton, Qt::Key_Alt);
    EXPECT_EQ(resolveButton->text(), "Choose Merge Tool");

    QTest::mouseClick(boxes[1], Qt::LeftButton);
    EXPECT_EQ(titleOf(view->resultView()), "THEIR VERSION from: feature");
    EXPECT_EQ(view->resultView()->findChild<QPlainTextEdit*>("itemPreview")->toPlainText(), "feature a\n");
    EXPECT_EQ(resolveButton->text(), "Resolve Using Their Version");
    // Each arrow starts under its box: a click on the chosen one un-chooses it, on the other adds it.
    VLMergeViewMergeProcessView* arrows = view->processView();
    const QPoint underMine(arrows->width() / 4, 3);
    const QPoint underTheirs(arrows->width() * 3 / 4, 3);
    QTest::mouseClick(arrows, Qt::LeftButton, {}, underTheirs);
    EXPECT_TRUE(view->showsResultPlaceholder());
    QTest::mouseClick(arrows, Qt::LeftButton, {}, underMine);
    EXPECT_EQ(resolveButton->text(), "Resolve Using My Version");
    QTest::mouseClick(arrows, Qt::LeftButton, {}, underTheirs);
    EXPECT_EQ(titleOf(view->resultView()), "Resolve Using Both Versions");
    EXPECT_EQ(shownText(view->resultView(), "itemFileStatus"), "MERGE");
    EXPECT_EQ(resolveButton->text(), "Choose Merge Tool");
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, 3));
    EXPECT_TRUE(view->selectedSourceItemIndices().empty()) << "a click beside every arrow clears the choice";
    QTest::mouseClick(boxes[1], Qt::LeftButton);

    const QByteArray conflicted = state();
    QTest::mouseClick(resolveButton, Qt::LeftButton);
    EXPECT_TRUE(view->isResolving());
    QTest::mouseClick(boxes[0], Qt::LeftButton);
    EXPECT_EQ(view->selectedSourceItemIndices(), VLMergeViewIndexSet{1})
        << "the choice is fixed while resolving";
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return git({"ls-files", "-u", "--format=%(path)"}) == "b.txt\nb.txt\nb.txt\n";
    }));
    settle(true);
    EXPECT_EQ(contents("a.txt"), "feature a\n");
    EXPECT_EQ(git({"ls-files", "--format=%(stage) %(path)", "a.txt"}), "0 a.txt\n");
    EXPECT_TRUE(pumpMainQueueUntil(switchShows)) << "the resolved file's diff comes with its switch";
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Resolve Entries");
    edit("undo:");
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return git({"ls-files", "-u", "--format=%(path)"}) == "a.txt\na.txt\na.txt\nb.txt\nb.txt\nb.txt\n";
    }));
    settle(true);
    EXPECT_EQ(state(), conflicted);
}

// A version's status badge is drawn in its status's colour from the appearance's table, white on it,
// in a light appearance and in a dark one.
TEST_F(MergeCommandsTest, theMergeViewsStatusBadgesTakeTheAppearancesStatusColour)
{
    VLMergeView* view = aTxtsViewOfTheFeatureMerge();
    ASSERT_TRUE(view);
    const QPalette original = QApplication::palette();
    const auto restorePalette = qScopeGuard([&] { QApplication::setPalette(original); });
    for (const auto& [name, palette] : Appearances::lightAndDark()) {
        SCOPED_TRACE(name);
        QApplication::setPalette(palette);
        drainMainQueue();
        auto* badge = view->sourceItemViews().at(0)->findChild<QLabel*>("itemFileStatus");
        ASSERT_TRUE(badge);
        ASSERT_EQ(badge->text(), "MODIFIED");
        // The badge's commonest colour, as drawn, is its background.
        const QImage shot = badge->grab().toImage();
        QHash<QRgb, int> counts;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                ++counts[shot.pixel(x, y) & 0xffffff];
        const QRgb background = std::max_element(counts.cbegin(), counts.cend()).key();
        EXPECT_EQ(
            QColor(background).name(),
            VLViewStyles::repository().fileStatus().colorForFileStatus(VLGitFileStatus::Modified).name());
    }
}

// The versions' boxes are read, never typed into: with the keyboard in one, no caret stands in
// it, and its text is still selected and copied with the keys.
TEST_F(MergeCommandsTest, theMergeViewsVersionsShowNoCaretAndTheirTextIsCopiedWithTheKeys)
{
    VLMergeView* view = aTxtsViewOfTheFeatureMerge();
    ASSERT_TRUE(view);
    const QList<VLMergeViewSourceItemView*> boxes = view->sourceItemViews();
    ASSERT_EQ(boxes.size(), 2);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return view->isVisible() && boxes[0]->height() > 0; }));
    // A caret, where there is one, stays drawn rather than blinking.
    QStyleHints* hints = QGuiApplication::styleHints();
    const int flashTime = hints->cursorFlashTime();
    hints->setCursorFlashTime(0);
    for (VLMergeViewSourceItemView* box : boxes) {
        auto* text = box->findChild<QPlainTextEdit*>("itemPreview");
        ASSERT_TRUE(text);
        SCOPED_TRACE(text->toPlainText().toStdString());
        // Where the caret stands, the box looks the same with the keyboard in it as without: text
        // drawn beside the caret's place is in both pictures, a caret only in the first.
        text->moveCursor(QTextCursor::End);
        const QRect place = text->cursorRect().adjusted(-2, 0, 2, 0);
        QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(text, &focusIn);
        const QImage focused = text->viewport()->grab(place).toImage();
        QFocusEvent focusOut(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(text, &focusOut);
        const QImage unfocused = text->viewport()->grab(place).toImage();
        EXPECT_TRUE(focused == unfocused) << "a caret is drawn";
        QApplication::sendEvent(text, &focusIn);
        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), text->toPlainText());
    }
    hints->setCursorFlashTime(flashTime);
}

// A version's text shows no caret: with the keyboard brought there by Tab, its box shows the focus
// frame the style draws around any control that has the keyboard, and loses it with the keyboard.
TEST_F(MergeCommandsTest, aVersionWhoseTextTabReachesShowsTheFocusFrame)
{
    VLMergeView* view = aTxtsViewOfTheFeatureMerge();
    ASSERT_TRUE(view);
    const QList<VLMergeViewSourceItemView*> boxes = view->sourceItemViews();
    ASSERT_EQ(boxes.size(), 2);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return view->isVisible() && boxes[1]->height() > 0; }));
    auto* theirText = theirVersionText(view);
    ASSERT_TRUE(theirText);
    // The box as it paints itself around the text, the text's own picture left out.
    const auto boxAroundText = [&] {
        QImage image = boxes[1]->grab().toImage();
        QPainter(&image).fillRect(theirText->geometry(), Qt::black);
        return image;
    };
    const QImage withoutKeyboard = boxAroundText();
    const auto tabUntil = [&](const std::function<bool()>& reached) {
        for (int step = 0; step < 40 && !reached(); ++step)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window->window(),
                            Qt::Key_Tab);
        return reached();
    };
    window->window()->activateWindow();
    ASSERT_TRUE(tabUntil([&] { return theirText->hasFocus(); }));
    EXPECT_NE(boxAroundText(), withoutKeyboard) << "no focus frame";
    ASSERT_TRUE(tabUntil([&] { return !boxes[1]->isAncestorOf(QApplication::focusWidget()); }));
    EXPECT_EQ(boxAroundText(), withoutKeyboard) << "the frame stays";
}

// From the keyboard alone: Tab reaches a version's text, and Space there chooses that version as
// a click on its box does.
TEST_F(MergeCommandsTest, spaceInAVersionsTextChoosesThatVersion)
{
    VLMergeView* view = aTxtsViewOfTheFeatureMerge();
    ASSERT_TRUE(view);
    const QList<VLMergeViewSourceItemView*> boxes = view->sourceItemViews();
    ASSERT_EQ(boxes.size(), 2);
    auto* theirText = theirVersionText(view);
    ASSERT_TRUE(theirText);
    EXPECT_NE(theirText->focusPolicy() & Qt::TabFocus, 0) << "reached with Tab";
    QTest::keyClick(theirText, Qt::Key_Space);
    EXPECT_EQ(view->actionBar()->resolveButton()->text(), "Resolve Using Their Version");
    QTest::keyClick(theirText, Qt::Key_Space);
    EXPECT_TRUE(view->showsResultPlaceholder()) << "Space again takes the choice back, as a click does";
}

TEST_F(MergeCommandsTest, returnInAVersionsTextResolvesWithTheVersionChosen)
{
    VLMergeView* view = aTxtsViewOfTheFeatureMerge();
    ASSERT_TRUE(view);
    const QList<VLMergeViewSourceItemView*> boxes = view->sourceItemViews();
    ASSERT_EQ(boxes.size(), 2);
    auto* theirText = theirVersionText(view);
    ASSERT_TRUE(theirText);
    QTest::keyClick(theirText, Qt::Key_Space);
    ASSERT_EQ(view->actionBar()->resolveButton()->text(), "Resolve Using Their Version");
    QTest::keyClick(theirText, Qt::Key_Return);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return git({"ls-files", "-u", "--format=%(path)"}) == "b.txt\nb.txt\nb.txt\n";
    })) << "Return left a.txt unresolved";
    settle(true);
    EXPECT_EQ(contents("a.txt"), "feature a\n");
    EXPECT_EQ(git({"ls-files", "--format=%(stage) %(path)", "a.txt"}), "0 a.txt\n");
}

// A side chosen and left unresolved belongs to that conflict: the file conflicting again with
// other versions (the merge aborted, another begun) is asked afresh.
TEST_F(MergeCommandsTest, aSideChosenButNotResolvedIsNotChosenForTheFilesNextConflict)
{
    git({"switch", "-q", "-c", "other", "main~1"});
    commit({{"a.txt", "other a\n"}}, "Other a");
    git({"switch", "-q", "main"});
    VLMergeView* view = aTxtsViewOfTheFeatureMerge();
    ASSERT_TRUE(view);
    QTest::keyClick(theirVersionText(view), Qt::Key_Space);
    ASSERT_EQ(view->actionBar()->resolveButton()->text(), "Resolve Using Their Version");
    VLRepositoryViewController::performRepositoryCommand("abortMerge:", record, nullptr);
    settle(false);
    ASSERT_EQ(git({"status", "--porcelain"}), "");

    commands().mergeWithRevision("other", 0);
    settle(true);
    view = mergeViewFor("a.txt");
    ASSERT_TRUE(view);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        const auto* theirText = theirVersionText(view);
        return theirText && theirText->toPlainText() == "other a\n";
    }));
    EXPECT_TRUE(view->showsResultPlaceholder());
    EXPECT_EQ(view->actionBar()->resolveButton()->text(), "Choose Merge Tool");
}

TEST_F(MergeCommandsTest, theMergeViewTakesAnEditAsTheCurrentVersionAndADeletedSideOnlyWhenChosen)
{
    // c.txt: main changes it, "gone" deletes it.
    git({"switch", "-q", "-c", "gone", "HEAD~1"});
    git({"rm", "-q", "c.txt"});
    git({"commit", "-q", "-m", "Remove c"});
    git({"switch", "-q", "main"});
    commit({{"c.txt", "main c\n"}}, "Main c");
    commands().mergeWithRevision("feature", 0);
    settle(true);
    // b.txt edited by hand: both sides hinted, the file as it stands offered.
    folders.writeFile(QStringLiteral("shop/b.txt"), "main and feature b\n");
    reloadUntil([] { return true; });
    VLMergeView* view = mergeViewFor("b.txt");
    ASSERT_TRUE(view);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return view->hintedSourceItemIndices().size() == 2; }));
    EXPECT_EQ(titleOf(view->resultView()), "Manually Edited or Merged");
    EXPECT_EQ(shownText(view->resultView(), "itemFileStatus"), "EDITED");
    EXPECT_EQ(view->resultView()->findChild<QPlainTextEdit*>("itemPreview")->toPlainText(),
              "main and feature b\n");
    QPushButton* resolveButton = view->actionBar()->resolveButton();
    EXPECT_EQ(resolveButton->text(), "Resolve Using Current Version");
    QTest::mouseClick(resolveButton, Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return git({"ls-files", "-u", "--format=%(path)", "b.txt"}).isEmpty();
    }));
    settle(true);
    EXPECT_EQ(git({"show", ":b.txt"}), "main and feature b\n");
    EXPECT_EQ(contents("b.txt"), "main and feature b\n");
    git({"merge", "--abort"});

    commands().mergeWithRevision("gone", 0);
    settle(true);
    view = mergeViewFor("c.txt");
    ASSERT_TRUE(view);
    EXPECT_FALSE(view->allowMultiSelection()) << "a deletion cannot be merged with the other side";
    EXPECT_EQ(shownText(view->sourceItemViews()[1], "itemFileStatus"), "DELETED");
    EXPECT_EQ(theirVersionText(view)->toPlainText(),
              "This side deleted the file.");
    resolveButton = view->actionBar()->resolveButton();
    EXPECT_EQ(resolveButton->text(), "Resolve");
    EXPECT_FALSE(resolveButton->isEnabled());
    QTest::mouseClick(view->sourceItemViews()[1], Qt::LeftButton);
    QTest::mouseClick(view->sourceItemViews()[0], Qt::LeftButton);
    EXPECT_EQ(view->selectedSourceItemIndices(), VLMergeViewIndexSet{0}) << "one choice replaces the other";
    EXPECT_EQ(resolveButton->text(), "Resolve Using My Version");
    QTest::mouseClick(resolveButton, Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return git({"ls-files", "-u"}).isEmpty(); }));
    EXPECT_EQ(git({"show", ":c.txt"}), "main c\n");
}

// A side that flipped the executable bit beside its edit says so in its box, the other side which bit
// it kept, and the result of choosing either says so too: their texts show nothing of the file's
// mode, which the side's version takes.
TEST_F(MergeCommandsTest, theMergeViewSaysWhichSideChangedTheExecutableBit)
{
    git({"switch", "-q", "-c", "runnable", "main~1"});
    folders.writeFile(QStringLiteral("shop/a.txt"), "runnable a\n");
    QFile file(folders.path(QStringLiteral("shop/a.txt")));
    ASSERT_TRUE(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
    git({"commit", "-q", "-a", "-m", "Runnable a"});
    git({"switch", "-q", "main"});
    commands().mergeWithRevision("runnable", 0);
    settle(true);
    ASSERT_EQ(git({"ls-files", "-u", "--format=%(objectmode) %(stage)", "a.txt"}),
              "100644 1\n100644 2\n100755 3\n");
    VLMergeView* view = mergeViewFor("a.txt");
    ASSERT_TRUE(view);
    EXPECT_EQ(shownText(view->sourceItemViews()[0], "itemNote"), "This side left the file not executable.");
    EXPECT_EQ(shownText(view->sourceItemViews()[1], "itemNote"), "This side made the file executable.");
    EXPECT_EQ(shownText(view->sourceItemViews()[1], "itemFileStatus"), "MODIFIED");
    QTest::mouseClick(view->sourceItemViews()[0], Qt::LeftButton);
    EXPECT_EQ(shownText(view->resultView(), "itemNote"), "This side left the file not executable.");
    QTest::mouseClick(view->sourceItemViews()[0], Qt::LeftButton); // chosen no more
    QTest::mouseClick(view->sourceItemViews()[1], Qt::LeftButton);
    EXPECT_EQ(shownText(view->resultView(), "itemNote"), "This side made the file executable.");
    ASSERT_EQ(view->actionBar()->resolveButton()->text(), "Resolve Using Their Version");
    QTest::mouseClick(view->actionBar()->resolveButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return git({"ls-files", "-u", "a.txt"}).isEmpty(); }));
    EXPECT_EQ(git({"ls-files", "--format=%(objectmode)", "a.txt"}), "100755\n");
}

// Both sides added run.sh, theirs executable: there is no ancestor's bit to flip, and the working
// file has my bit, so each side says which bit it added the file with, and choosing theirs takes it.
TEST_F(MergeCommandsTest, theMergeViewSaysWhichBitEachSideAddedTheFileWith)
{
    git({"switch", "-q", "-c", "runnable", "main~1"});
    folders.writeFile(QStringLiteral("shop/run.sh"), "runnable\n");
    QFile file(folders.path(QStringLiteral("shop/run.sh")));
    ASSERT_TRUE(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
    git({"add", "run.sh"});
    git({"commit", "-q", "-m", "Runnable"});
    git({"switch", "-q", "main"});
    folders.writeFile(QStringLiteral("shop/run.sh"), "plain\n");
    git({"add", "run.sh"});
    git({"commit", "-q", "-m", "Plain"});
    commands().mergeWithRevision("runnable", 0);
    settle(true);
    ASSERT_EQ(git({"ls-files", "-u", "--format=%(objectmode) %(stage)", "run.sh"}), "100644 2\n100755 3\n");
    VLMergeView* view = mergeViewFor("run.sh");
    ASSERT_TRUE(view);
    EXPECT_EQ(shownText(view->sourceItemViews()[0], "itemNote"), "This side added the file not executable.");
    EXPECT_EQ(shownText(view->sourceItemViews()[1], "itemNote"), "This side added the file executable.");
    QTest::mouseClick(view->sourceItemViews()[1], Qt::LeftButton);
    EXPECT_EQ(shownText(view->resultView(), "itemNote"), "This side added the file executable.");
    ASSERT_EQ(view->actionBar()->resolveButton()->text(), "Resolve Using Their Version");
    QTest::mouseClick(view->actionBar()->resolveButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return git({"ls-files", "-u", "run.sh"}).isEmpty(); }));
    EXPECT_EQ(git({"ls-files", "--format=%(objectmode)", "run.sh"}), "100755\n");
}

// Both sides renamed c.txt, each to a name of its own: neither deleted the file, and the side
// without a file at the name shown says where it took it.
TEST_F(MergeCommandsTest, theMergeViewOfARenameOnBothSidesSaysWhereTheOtherSideTookTheFile)
{
    git({"switch", "-q", "-c", "moved", "main~1"});
    git({"mv", "c.txt", "their c.txt"});
    git({"commit", "-q", "-m", "Their c"});
    git({"switch", "-q", "main"});
    git({"mv", "c.txt", "my c.txt"});
    git({"commit", "-q", "-m", "My c"});
    commands().mergeWithRevision("moved", 0);
    settle(true);
    const auto previewOf = [](VLMergeView* view, int side) {
        return view->sourceItemViews()[side]->findChild<QPlainTextEdit*>("itemPreview")->toPlainText();
    };
    for (const auto& [path, side] : {std::pair{QByteArray("my c.txt"), 1}, {QByteArray("their c.txt"), 0}}) {
        SCOPED_TRACE(path.toStdString());
        VLMergeView* view = mergeViewFor(path);
        ASSERT_TRUE(view);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return previewOf(view, 1 - side) == "base c\n"; }));
        EXPECT_EQ(previewOf(view, side), side == 1 ? "This side renamed the file to “their c.txt”."
                                                   : "This side renamed the file to “my c.txt”.");
        EXPECT_EQ(shownText(view->sourceItemViews()[side], "itemFileStatus"), "RENAMED");
        EXPECT_EQ(shownText(view->sourceItemViews()[1 - side], "itemFileStatus"), "ADDED");
        // A sentence wraps in a narrow box, where the file's lines stay as they are.
        const auto wrapOf = [&](int box) {
            return view->sourceItemViews()[box]->findChild<QPlainTextEdit*>("itemPreview")->lineWrapMode();
        };
        EXPECT_EQ(wrapOf(side), QPlainTextEdit::WidgetWidth);
        EXPECT_EQ(wrapOf(1 - side), QPlainTextEdit::NoWrap);
        QTest::mouseClick(view->sourceItemViews()[side], Qt::LeftButton);
        EXPECT_EQ(view->resultView()->findChild<QPlainTextEdit*>("itemPreview")->lineWrapMode(),
                  QPlainTextEdit::WidgetWidth);
    }
    VLMergeView* view = mergeViewFor("c.txt");
    ASSERT_TRUE(view);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return previewOf(view, 0) == "This side renamed the file to “my c.txt”.";
    })) << previewOf(view, 0).toStdString();
    EXPECT_EQ(previewOf(view, 1), "This side renamed the file to “their c.txt”.");
    EXPECT_EQ(shownText(view->sourceItemViews()[0], "itemFileStatus"), "RENAMED");

    // One new name resolved, the other names' conflicts still say where that side took the file.
    git({"add", "--", "my c.txt"});
    settle(true);
    for (const QByteArray path : {"their c.txt", "c.txt"}) {
        SCOPED_TRACE(path.toStdString());
        view = mergeViewFor(path);
        ASSERT_TRUE(view);
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            return previewOf(view, 0) == "This side renamed the file to “my c.txt”.";
        })) << previewOf(view, 0).toStdString();
    }
}

// A file git sets aside beside the other side's folder ("thing~HEAD") is alone at its path, as a
// renamed side is: in a merge that also renames a file on both sides, it is still no rename.
TEST_F(MergeCommandsTest, aFileSetAsideBesideAFolderIsNoRenameOfAnotherConflict)
{
    git({"switch", "-q", "-c", "moved", "main~1"});
    git({"mv", "c.txt", "their c.txt"});
    commit({{"thing/inner.txt", "inner\n"}}, "Their c and a folder");
    git({"switch", "-q", "main"});
    git({"mv", "c.txt", "my c.txt"});
    commit({{"thing", "a file\n"}}, "My c and a file");
    commands().mergeWithRevision("moved", 0);
    settle(true);
    ASSERT_EQ(git({"ls-files", "-u", "--format=%(stage) %(path)"}),
              "1 c.txt\n2 my c.txt\n3 their c.txt\n2 thing~HEAD\n");
    const auto previewOf = [](VLMergeView* view, int side) {
        return view->sourceItemViews()[side]->findChild<QPlainTextEdit*>("itemPreview")->toPlainText();
    };
    VLMergeView* view = mergeViewFor("thing~HEAD");
    ASSERT_TRUE(view);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return previewOf(view, 0) == "a file\n"; }));
    EXPECT_EQ(previewOf(view, 1), "This side has no file at this path.");
    EXPECT_EQ(shownText(view->sourceItemViews()[1], "itemFileStatus"), "<hidden>");
    view = mergeViewFor("my c.txt");
    ASSERT_TRUE(view);
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return previewOf(view, 1) == "This side renamed the file to “their c.txt”.";
    })) << previewOf(view, 1).toStdString();
}

// git's stages keep no rename: one side renamed notes.txt to moved.txt, the other changed it where it
// was, and each side reads by the name it has the file at, whichever side the merge runs from.
TEST_F(MergeCommandsTest, aFileRenamedOnOneSideAndChangedOnTheOtherShowsEachSidesNameForIt)
{
    QByteArray lines;
    for (int line = 1; line <= 20; ++line)
        lines += "line " + QByteArray::number(line) + '\n';
    commit({{"notes.txt", lines}}, "Notes");
    git({"switch", "-q", "-c", "changed"});
    commit({{"notes.txt", QByteArray(lines).replace("line 10\n", "changed 10\n")}}, "Change notes");
    git({"switch", "-q", "-c", "renamed", "main"});
    git({"mv", "notes.txt", "moved.txt"});
    commit({{"moved.txt", QByteArray(lines).replace("line 10\n", "renamed 10\n")}}, "Move notes");
    const struct {
        const char* checkout;
        const char* merged;
        QString myFile;
        QString theirFile;
    } cases[] = {
        {"renamed", "changed", "moved.txt RENAMED", "notes.txt MODIFIED"},
        {"changed", "renamed", "notes.txt MODIFIED", "moved.txt RENAMED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.checkout);
        git({"switch", "-q", c.checkout});
        reloadUntil([&] { return record->headBranch()->commitHash().toLatin1() + '\n' == head(); });
        commands().mergeWithRevision(c.merged, 0);
        settle(true);
        VLMergeView* view = mergeViewFor("moved.txt");
        ASSERT_TRUE(view);
        const auto sideText = [&](int side) {
            return shownText(view->sourceItemViews()[side], "itemFile") + ' ' +
                   shownText(view->sourceItemViews()[side], "itemFileStatus");
        };
        EXPECT_TRUE(pumpMainQueueUntil([&] { return sideText(0) == c.myFile; })) << sideText(0).toStdString();
        EXPECT_EQ(sideText(1), c.theirFile);
        git({"merge", "--abort"});
        settle(false);
    }
}

// git moves a file added into a folder the other side renamed along with the folder, and stops:
// the other side never had a file there, and deleted none.
TEST_F(MergeCommandsTest, aFileAddedToAFolderTheOtherSideRenamedHasNoDeletionOnThatSide)
{
    commit({{"docs/guide.txt", "guide\n"}}, "Add the guide");
    git({"switch", "-q", "-c", "moved"});
    git({"mv", "docs", "manual"});
    git({"commit", "-q", "-m", "Rename docs"});
    git({"switch", "-q", "main"});
    commit({{"docs/new.txt", "mine\n"}}, "Add a page");
    commands().mergeWithRevision("moved", 0);
    settle(true);
    ASSERT_EQ(git({"ls-files", "-u", "--format=%(stage) %(path)"}), "2 manual/new.txt\n");
    VLMergeView* view = mergeViewFor("manual/new.txt");
    ASSERT_TRUE(view);
    const auto previewOf = [&](int side) {
        return view->sourceItemViews()[side]->findChild<QPlainTextEdit*>("itemPreview")->toPlainText();
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return previewOf(0) == "mine\n"; }));
    EXPECT_EQ(shownText(view->sourceItemViews()[0], "itemFileStatus"), "ADDED");
    EXPECT_EQ(previewOf(1), "This side has no file at this path.");
    EXPECT_EQ(shownText(view->sourceItemViews()[1], "itemFileStatus"), "<hidden>");
    const auto textTop = [&](int side) {
        const QWidget* box = view->sourceItemViews()[side];
        return box->findChild<QPlainTextEdit*>("itemPreview")->mapTo(box, QPoint()).y();
    };
    EXPECT_TRUE(pumpMainQueueUntil([&] { return textTop(0) > 0 && textTop(0) == textTop(1); }))
        << textTop(0) << " and " << textTop(1);
}

// A conflicted file edited outside while its merge view shows it keeps its status: the view still
// loads it again and offers it as it stands.
TEST_F(MergeCommandsTest, theMergeViewShownFollowsAnEditOfItsFile)
{
    commands().mergeWithRevision("feature", 0);
    settle(true);
    VLMergeView* view = mergeViewFor("b.txt");
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->showsResultPlaceholder());
    folders.writeFile(QStringLiteral("shop/b.txt"), "main and feature b\n");
    EXPECT_TRUE(pumpMainQueueUntil([&] { return titleOf(view->resultView()) == "Manually Edited or Merged"; }));
    EXPECT_EQ(view->actionBar()->resolveButton()->text(), "Resolve Using Current Version");
    // An edit that left one of git's markers behind has not resolved the conflict.
    folders.writeFile(QStringLiteral("shop/b.txt"), "<<<<<<< HEAD\nmain and feature b\n");
    EXPECT_TRUE(pumpMainQueueUntil([&] { return view->showsResultPlaceholder(); }))
        << titleOf(view->resultView()).toStdString();
}

// A branch renamed in a terminal renames the version of its side while the conflict is shown.
TEST_F(MergeCommandsTest, theMergeViewNamesEachVersionAfterItsBranchWasRenamed)
{
    VLMergeView* view = aTxtsViewOfTheFeatureMerge();
    ASSERT_TRUE(view);
    const struct {
        const char* from;
        const char* to;
        int box;
        const char* title;
    } renames[] = {{"feature", "topic", 1, "THEIR VERSION from: topic"},
                   {"main", "trunk", 0, "MY VERSION from: trunk"}};
    for (const auto& rename : renames) {
        git({"branch", "-m", rename.from, rename.to});
        const auto reloaded = std::make_shared<bool>(false);
        controller().reloadWithOptions(qint64(VLGitReloadRepositoryOption::Branches),
                                       [reloaded](const ErrorPtr&) { *reloaded = true; });
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            return *reloaded && titleOf(view->sourceItemViews()[rename.box]) == rename.title;
        })) << titleOf(view->sourceItemViews()[rename.box]).toStdString();
    }
}

// An edit elsewhere in the working tree loads the conflict shown again; finding the same versions,
// the view keeps its boxes as the user left them, the text selected in one still selected.
TEST_F(MergeCommandsTest, theMergeViewKeepsItsBoxesWhenALoadFindsTheSameVersions)
{
    commands().mergeWithRevision("feature", 0);
    settle(true);
    VLMergeView* view = mergeViewFor("b.txt");
    ASSERT_TRUE(view);
    const QPointer<QPlainTextEdit> mine =
        view->sourceItemViews()[0]->findChild<QPlainTextEdit*>(QStringLiteral("itemPreview"));
    ASSERT_TRUE(mine);
    mine->selectAll();
    bool changed = false;
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLGitRepositoryDidChangeWorkingTreeNotification), nullptr,
        [&](const Notification&) { changed = true; });
    folders.writeFile(QStringLiteral("shop/elsewhere.txt"), "new\n");
    // The load the change started runs ahead of the status load it started too.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return changed && record->workingTree().workingTreeEntryForPath(VLGitWorkingTreeEntryCategory::Untracked,
                                                                        "elsewhere.txt");
    }));
    drainMainQueue();
    ASSERT_TRUE(mine) << "the box was made anew";
    EXPECT_TRUE(mine->textCursor().hasSelection());
}

// A version that is no text reads as a binary file also without a zero byte (compressed data, which
// git alone would take for text); text with escapes and form feeds still reads as text.
TEST_F(MergeCommandsTest, theMergeViewShowsAVersionThatIsNoTextAsABinaryFile)
{
    const QByteArray compressed("\x1f\x8b\x08\x08\xe3\xa7\x7a\x65\x02\x03\xcb\x48\xcd\xc9\xc9\x57", 16);
    const QByteArray styledText("\x1b[1mbold c\x1b[0m\n\fnext page\n");
    ASSERT_FALSE(compressed.contains('\0'));
    git({"switch", "-q", "-c", "packed", "HEAD~1"});
    commit({{"c.txt", styledText}}, "Styled c");
    git({"switch", "-q", "main"});
    commit({{"c.txt", compressed}}, "Packed c");
    commands().mergeWithRevision("packed", 0);
    settle(true);
    VLMergeView* view = mergeViewFor("c.txt");
    ASSERT_TRUE(view);
    const QList<VLMergeViewSourceItemView*> boxes = view->sourceItemViews();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0]->findChild<QPlainTextEdit*>("itemPreview")->toPlainText().toStdString(),
              "Binary file");
    EXPECT_EQ(theirVersionText(view)->toPlainText(),
              QString::fromUtf8(styledText));
}

// A conflicted symbolic link holds its target's path, as each side's version does: left as the
// merge wrote it, it is my version, whether its target is missing or another file.
TEST_F(MergeCommandsTest, theMergeViewTakesAConflictedLinkForTheVersionWhosePathItHolds)
{
    const auto commitLinks = [&](const QString& missing, const QString& existing, const QString& message) {
        for (const auto& [name, target] : {std::pair(QStringLiteral("missing"), missing),
                                           std::pair(QStringLiteral("existing"), existing)}) {
            const std::filesystem::path link = QFile::encodeName(folders.path("shop/" + name)).toStdString();
            std::filesystem::remove(link);
            std::filesystem::create_symlink(QFile::encodeName(target).toStdString(), link);
        }
        folders.commitAll(QStringLiteral("shop"), message);
    };
    git({"switch", "-q", "feature"});
    commitLinks("nowhere-feature", "a.txt", "Feature links");
    git({"switch", "-q", "main"});
    commitLinks("nowhere-main", "c.txt", "Main links");
    commands().mergeWithRevision("feature", 0);
    settle(true);
    for (const char* link : {"missing", "existing"}) {
        SCOPED_TRACE(link);
        VLMergeView* view = mergeViewFor(link);
        ASSERT_TRUE(view);
        EXPECT_TRUE(
            pumpMainQueueUntil([&] { return titleOf(view->resultView()) == "MY VERSION from: main"; }))
            << titleOf(view->resultView()).toStdString();
        EXPECT_EQ(view->actionBar()->resolveButton()->text().toStdString(), "Resolve Using My Version");
    }
    QTest::mouseClick(mergeViewFor("missing")->actionBar()->resolveButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return git({"ls-files", "-u", "missing"}).isEmpty(); }));
    EXPECT_EQ(git({"show", ":missing"}), "nowhere-main");
}

// A submodule's versions are commits of its own repository: each side reads as git's diff shows
// it, the one checked out is chosen, and the other, chosen, resolves the conflict. Not checked out,
// the submodule is as the merge left it: no side is hinted and nothing offers its empty folder.
TEST_F(MergeCommandsTest, aConflictedSubmoduleShowsEachSidesCommitAndResolvesWithTheOneChosen)
{
    const auto [mine, theirs] = makeConflictingSubmodule();
    const auto shown = [&](QWidget* box) {
        return box->findChild<QPlainTextEdit*>("itemPreview")->toPlainText().toStdString();
    };
    for (const bool checkedOut : {true, false}) {
        SCOPED_TRACE(checkedOut ? "checked out" : "not checked out");
        if (!checkedOut) {
            git({"merge", "--abort"});
            ASSERT_TRUE(QDir(folders.path("shop/lib")).removeRecursively());
            ASSERT_TRUE(QDir().mkpath(folders.path("shop/lib")));
        }
        commands().mergeWithRevision("libs", 0);
        settle(true);
        VLMergeView* view = mergeViewFor("lib");
        ASSERT_TRUE(view);
        EXPECT_TRUE(pumpMainQueueUntil([&] { return shown(view->sourceItemViews()[1]).size() > 0; }));
        EXPECT_EQ(shown(view->sourceItemViews()[0]), "Subproject commit " + mine.toStdString() + "\n");
        EXPECT_EQ(shown(view->sourceItemViews()[1]), "Subproject commit " + theirs.toStdString() + "\n");
        // Each card tells the commit its side records, as the submodule's own history names it; not
        // checked out, the submodule has no history to read it from.
        for (const auto& [index, hash] : {std::pair{0, mine}, std::pair{1, theirs}}) {
            QWidget* box = view->sourceItemViews()[index];
            const QByteArray subject =
                checkedOut
                    ? folders.git({"log", "-1", "--format=%s", QString::fromLatin1(hash)}, "lib").trimmed()
                    : QByteArray();
            QLabel* message = box->findChild<QLabel*>("itemCommit");
            EXPECT_TRUE(pumpMainQueueUntil([&] { return message->text().toUtf8() == subject; }))
                << message->text().toStdString();
            EXPECT_EQ(box->findChild<QLabel*>("itemCommitHash")->text().toStdString(),
                      hash.left(7).toStdString());
        }
        if (checkedOut) {
            EXPECT_TRUE(pumpMainQueueUntil(
                [&] { return titleOf(view->resultView()) == "MY VERSION from: main"; }))
                << titleOf(view->resultView()).toStdString();
            QTest::mouseClick(view->sourceItemViews()[0], Qt::LeftButton);
        } else {
            EXPECT_TRUE(pumpMainQueueUntil([&] {
                return view->hintedSourceItemIndices().empty() && view->showsResultPlaceholder();
            })) << titleOf(view->resultView()).toStdString();
        }
        QTest::mouseClick(view->sourceItemViews()[1], Qt::LeftButton);
        EXPECT_EQ(view->actionBar()->resolveButton()->text().toStdString(), "Resolve Using Their Version");
        // A side is a commit of the submodule's own repository, no file: nothing opens, exports or
        // compares it, and no merge tool takes both, so choosing mine replaces theirs.
        for (VLMergeViewSourceItemView* box : view->sourceItemViews()) {
            const QList<QAction*> items =
                box->findChild<QToolButton*>("itemSettingsButton")->menu()->actions();
            EXPECT_EQ(
                std::count_if(items.begin(), items.end(), [](QAction* item) { return !item->isSeparator(); }),
                5);
            for (QAction* item : items)
                EXPECT_FALSE(item->isEnabled() && !item->isSeparator()) << item->text().toStdString();
        }
        VLMergeViewMergeProcessView* arrows = view->processView();
        QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 4, 3));
        EXPECT_EQ(view->actionBar()->resolveButton()->text().toStdString(), "Resolve Using My Version");
        QTest::mouseClick(view->sourceItemViews()[1], Qt::LeftButton);
        QTest::mouseClick(view->actionBar()->resolveButton(), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return git({"ls-files", "-u", "lib"}).isEmpty(); }));
        EXPECT_EQ(git({"ls-files", "-s", "lib"}), "160000 " + theirs + " 0\tlib\n");
    }
}

// Resolved with their side, a submodule's conflict changes the index alone: the submodule stays
// checked out at my commit, which `reset --keep` leaves, and the merge commit made over it is
// undone back to the stop and redone.
TEST_F(MergeCommandsTest, aMergeOverASubmoduleResolvedWithTheirSideIsUndoneAndRedone)
{
    const auto [mine, theirs] = makeConflictingSubmodule();
    const auto checkedOut = [&] {
        return folders.git({"rev-parse", "HEAD"}, QStringLiteral("shop/lib")).trimmed();
    };
    reloadUntil([&] { return record->headBranch()->commitHash().toLatin1() + '\n' == head(); });
    commands().mergeWithRevision("libs", 0);
    settle(true);
    VLMergeView* view = mergeViewFor("lib");
    ASSERT_TRUE(view);
    QTest::mouseClick(view->sourceItemViews()[1], Qt::LeftButton);
    QTest::mouseClick(view->actionBar()->resolveButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return git({"ls-files", "-u", "lib"}).isEmpty(); }));
    settle(true);
    const QByteArray resolved = state() + git({"ls-files", "-s", "lib"});
    commands().continueMerge();
    settle(false);
    // Redone, the merge is committed again: the same tree, parents and message, a new date.
    const auto mergeCommit = [&] { return git({"log", "-1", "--format=%T %P%n%B"}); };
    const QByteArray merged = mergeCommit();
    ASSERT_EQ(git({"status", "--porcelain", "--untracked-files=no"}), " M lib\n");
    ASSERT_EQ(editMenuItem("undo:"), "Undo Continue Merge");

    edit("undo:");
    settle(true);
    EXPECT_EQ(takeAlertText(), "");
    EXPECT_EQ(state() + git({"ls-files", "-s", "lib"}), resolved);
    EXPECT_EQ(checkedOut(), mine);
    edit("redo:");
    settle(false);
    EXPECT_EQ(takeAlertText(), "");
    EXPECT_EQ(mergeCommit(), merged);
    EXPECT_EQ(git({"ls-files", "-s", "lib"}), "160000 " + theirs + " 0\tlib\n");
}

// A merge undone, or aborted, while a submodule's conflict was still open comes back to the same
// stop without a word, with Redo and with Undo Abort: the submodule is no file to write, and its
// checkout stays as the merge left it.
TEST_F(MergeCommandsTest, aMergeLeftWithASubmoduleStillInConflictComesBackToItsStop)
{
    makeConflictingSubmodule();
    reloadUntil([&] { return record->headBranch()->commitHash().toLatin1() + '\n' == head(); });
    commands().mergeWithRevision("libs", 0);
    settle(true);
    const auto stop = [&] { return state() + git({"ls-files", "-s", "lib"}); };
    const QByteArray stopped = stop();
    ASSERT_FALSE(git({"ls-files", "-u", "lib"}).isEmpty());
    const struct {
        const char* leaving;
        std::function<void()> leave;
        const char* back;
        const char* undoAfter;
    } ways[] = {{"undo", [&] { edit("undo:"); }, "redo:", "Undo Merge"},
                {"abort", [&] { commands().abortMerge(); }, "undo:", "Undo Merge"}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.leaving);
        way.leave();
        settle(false);
        EXPECT_EQ(takeAlertText(), "");
        edit(way.back);
        settle(true);
        drainMainQueue();
        EXPECT_EQ(takeAlertText(), "");
        EXPECT_EQ(stop(), stopped);
        EXPECT_EQ(editMenuItem("undo:"), way.undoAfter);
    }
}

TEST_F(MergeCommandsTest, eachVersionsMenuNamesItsRevisionAndExportsItWithoutOverwriting)
{
    // c.txt: main changes it, "gone" deletes it.
    git({"switch", "-q", "-c", "gone", "HEAD~1"});
    git({"rm", "-q", "c.txt"});
    git({"commit", "-q", "-m", "Remove c"});
    git({"switch", "-q", "main"});
    commit({{"c.txt", "main c\n"}}, "Main c");
    commands().mergeWithRevision("gone", 0);
    settle(true);
    VLMergeView* view = mergeViewFor("c.txt");
    ASSERT_TRUE(view);
    const auto items = [&](int version) {
        QMenu* menu = view->sourceItemViews()[version]->findChild<QToolButton*>("itemSettingsButton")->menu();
        EXPECT_TRUE(menu);
        QStringList texts;
        for (QAction* item : menu ? menu->actions() : QList<QAction*>())
            if (!item->isSeparator())
                texts.append((item->isEnabled() ? "" : "(off) ") + item->text());
        return texts;
    };
    const QString mine = QString::fromLatin1(git({"rev-parse", "--short", "HEAD"}).trimmed());
    const QString theirs = QString::fromLatin1(git({"rev-parse", "--short", "gone"}).trimmed());
    EXPECT_EQ(items(0),
              QStringList({"Open “c.txt” at Revision " + mine, "Open “c.txt” at Revision " + mine + " With…",
                           "Export “c.txt” at Revision " + mine + "…", "Compare My Version to Base Version",
                           "(off) Compare My Version to Their Version"}));
    EXPECT_EQ(items(1), QStringList({"(off) Open", "(off) Open With…", "(off) Export…",
                                     "(off) Compare Their Version to Base Version",
                                     "(off) Compare Their Version to My Version"}))
        << "their side deleted the file";

    // Exported below a folder as the file lies in the working tree; a file there stays as it is.
    QMenu* menu = view->sourceItemViews()[0]->findChild<QToolButton*>("itemSettingsButton")->menu();
    const QString folder = folders.path(QStringLiteral("export"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto exportTo = [&] {
        menu->findChild<QAction*>("exportVersion") ? menu->findChild<QAction*>("exportVersion")->trigger()
                                                   : ADD_FAILURE();
        QFileDialog* panel = nullptr;
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            panel = window->window()->findChild<QFileDialog*>("exportVersionPanel");
            return panel && panel->isVisible();
        }));
        Q_EMIT panel->fileSelected(folder);
        panel->close();
    };
    exportTo();
    QFile exported(folder + QStringLiteral("/c.txt"));
    // git makes the file, then writes it.
    QByteArray written;
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        written = exported.open(QIODevice::ReadOnly) ? exported.readAll() : QByteArray();
        exported.close();
        return written == "main c\n";
    })) << written.toStdString();
    folders.writeFile(QStringLiteral("export/c.txt"), "kept\n");
    exportTo();
    QString alert;
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !(alert = takeAlertText()).isEmpty(); }));
    EXPECT_TRUE(alert.contains("c.txt")) << alert.toStdString();
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_EQ(exported.readAll(), "kept\n");
}

TEST_F(MergeCommandsTest, aMergeCommitIsCherryPickedFromItsSheetAgainstTheParentChosenThereAndUndone)
{
    // "topic" merged "helper" in; against its first parent the merge brings e.txt alone.
    git({"switch", "-q", "-c", "topic"});
    commit({{"d.txt", "d\n"}}, "Topic d");
    git({"switch", "-q", "-c", "helper", "main~1"});
    commit({{"e.txt", "e\n"}}, "Helper e");
    git({"switch", "-q", "topic"});
    git({"merge", "-q", "--no-ff", "-m", "Merge helper", "helper"});
    git({"switch", "-q", "main"});
    reloadUntil([&] { return record->headBranch() && record->headBranch()->refName() == "main"; });
    const QByteArray before = state();
    const QString merge = QString::fromLatin1(git({"rev-parse", "topic"}).trimmed());

    // Its revert asks for the mainline too, in a sheet that grows to show it all.
    {
        const auto revert = historyItem("revertRevisions:", {merge});
        VLRepositoryViewController::performRepositoryCommand("revertRevisions:", record, revert.get());
        QDialog* sheet = sheetWith("mainlineField");
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(pumpMainQueueUntil([&] { return showsWhole(sheet); }))
            << labelGaps(sheet).join(", ").toStdString();
        QTest::mouseClick(button(sheet, "Cancel"), Qt::LeftButton);
    }
    const auto item = historyItem("cherryPickRevisions:", {merge});
    ASSERT_TRUE(VLRepositoryViewController::isRepositoryCommandEnabled("cherryPickRevisions:", *record));
    VLRepositoryViewController::performRepositoryCommand("cherryPickRevisions:", record, item.get());
    QDialog* sheet = sheetWith("mainlineField");
    ASSERT_TRUE(sheet);
    auto* mainline = sheet->findChild<QComboBox*>("mainlineField");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return mainline->isEnabled(); }));
    EXPECT_EQ(mainline->itemText(0),
              QString::fromLatin1(git({"log", "-1", "--format=%h %s", "topic^1"}).trimmed()));
    EXPECT_EQ(mainline->itemText(1),
              QString::fromLatin1(git({"log", "-1", "--format=%h %s", "topic^2"}).trimmed()));
    EXPECT_TRUE(labelTexts(sheet).contains("Cherry-Pick Commit"));
    EXPECT_TRUE(labelTexts(sheet).contains("Mainline parent:"));
    EXPECT_TRUE(pumpMainQueueUntil([&] { return showsWhole(sheet); }))
        << labelGaps(sheet).join(", ").toStdString();
    auto* autoCommit = sheet->findChild<QCheckBox*>("autoCommitBox");
    auto* fastForward = sheet->findChild<QCheckBox*>("fastForwardBox");
    EXPECT_FALSE(autoCommit->isChecked()) << "nothing chosen yet: not committed";
    EXPECT_FALSE(fastForward->isEnabled()) << "without a commit nothing fast-forwards";
    QTest::mouseClick(autoCommit, Qt::LeftButton);
    EXPECT_TRUE(fastForward->isEnabled());
    QTest::mouseClick(button(sheet, "Cherry-Pick"), Qt::LeftButton);
    settle(false);
    EXPECT_EQ(git({"log", "-1", "--format=%s"}), "Merge helper\n");
    EXPECT_EQ(git({"rev-parse", "HEAD^"}), before.left(41));
    EXPECT_EQ(git({"show", "--format=", "--name-only", "HEAD"}), "e.txt\n");
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Cherry-Pick Revision");
    edit("undo:");
    settle(false);
    EXPECT_EQ(state(), before);

    // Reopened, the sheet remembers committing; several commits with a merge among them are refused.
    const auto two = historyItem("cherryPickRevisions:", {merge, "feature"});
    VLRepositoryViewController::performRepositoryCommand("cherryPickRevisions:", record, two.get());
    sheet = sheetWith("mainlineField");
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->findChild<QCheckBox*>("autoCommitBox")->isChecked());
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return labelTexts(sheet).contains(
            "Cherry-picking multiple revisions containing merge commits is not allowed.");
    }));
    EXPECT_TRUE(labelTexts(sheet).contains("Cherry-Pick Revisions"));
    EXPECT_FALSE(button(sheet, "Cherry-Pick")->isEnabled());
    EXPECT_FALSE(sheet->findChild<QComboBox*>("mainlineField")->isEnabled());
    button(sheet, "Cancel")->click();
    drainMainQueue();
    EXPECT_EQ(state(), before);
}

// A branch merged already brings nothing: the user reads git's own words for it, is not asked to
// stash local changes for it first, and the repository is exactly as it was, with no undo step.
TEST_F(MergeCommandsTest, mergingABranchMergedAlreadySaysItIsUpToDateWithoutAskingToStash)
{
    git({"switch", "-q", "-c", "shipped"});
    commit({{"d.txt", "shipped d\n"}}, "Shipped d");
    git({"switch", "-q", "main"});
    git({"merge", "-q", "--no-ff", "-m", "Merge shipped", "shipped"});
    for (const bool hasLocalChanges : {true, false}) {
        SCOPED_TRACE(hasLocalChanges ? "with local changes" : "without local changes");
        if (hasLocalChanges) {
            folders.writeFile(QStringLiteral("shop/c.txt"), "local c\n");
            folders.writeFile(QStringLiteral("shop/loose.txt"), "untracked\n");
        } else {
            git({"checkout", "-q", "--", "c.txt"});
            QFile::remove(folders.path(QStringLiteral("shop/loose.txt")));
        }
        reloadUntil([&] {
            return record->workingTree().allChangedWorkingTreeEntries().isEmpty() != hasLocalChanges;
        });
        const QString undoBefore = undoController().undoMenuItemTitle();
        const RepositoryFingerprint before = fingerprint();

        VLRepositoryViewController::performRepositoryCommand("merge:", record, nullptr);
        QDialog* sheet = shownRevisionSheet();
        ASSERT_TRUE(sheet);
        sheet->findChild<QComboBox*>("revisionField")->setCurrentText("shipped");
        QTest::mouseClick(button(sheet, "Merge"), Qt::LeftButton);
        const QString shown = waitForAlertText();
        EXPECT_TRUE(shown.contains("Already up to date.")) << shown.toStdString();
        EXPECT_FALSE(shown.contains("error message")) << "no git output to show: " << shown.toStdString();
        settle(false);
        const RepositoryFingerprint after = fingerprint();
        EXPECT_EQ(after, before) << after.differences(before).join('\n').toStdString();
        EXPECT_EQ(undoController().undoMenuItemTitle(), undoBefore);
    }
}

// Reverted against the parent it brought nothing to, a merge has nothing to undo: the user is told
// so in plain words, not git's bare status, and the repository, local changes and all, is as it was.
TEST_F(MergeCommandsTest, aRevertThatChangesNothingSaysSoAndLeavesTheRepositoryAsItWas)
{
    git({"switch", "-q", "-c", "extra"});
    commit({{"d.txt", "extra d\n"}}, "Extra d");
    git({"switch", "-q", "main"});
    git({"merge", "-q", "--no-ff", "-m", "Merge extra", "extra"});
    const QString merge = QString::fromLatin1(git({"rev-parse", "HEAD"}).trimmed());
    folders.writeFile(QStringLiteral("shop/c.txt"), "local c\n");
    folders.writeFile(QStringLiteral("shop/loose.txt"), "untracked\n");
    reloadUntil([&] { return !record->workingTree().allChangedWorkingTreeEntries().isEmpty(); });
    const QString undoBefore = undoController().undoMenuItemTitle();
    const RepositoryFingerprint before = fingerprint();

    // Committed at once, and without committing (which git answers as a success).
    for (const qint64 options : {0, 1}) {
        SCOPED_TRACE(options);
        commands().revertRevisions({merge}, 2, options);
        QDialog* question = sheetWith("stashMessageField");
        ASSERT_TRUE(question && button(question, "Stash Changes"));
        QTest::mouseClick(button(question, "Stash Changes"), Qt::LeftButton);
        const QString shown = waitForAlertText();
        EXPECT_TRUE(shown.contains("The revert changes nothing here: nothing is left to commit, and the "
                                   "repository is as it was."))
            << shown.toStdString();
        EXPECT_FALSE(shown.contains("nothing to commit")) << shown.toStdString();
        EXPECT_TRUE(shown.contains("Nothing to Revert")) << shown.toStdString();
        EXPECT_FALSE(shown.contains("Can't execute Git command")) << shown.toStdString();
        EXPECT_FALSE(shown.contains("(No error message given)")) << shown.toStdString();
        settle(false);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return fingerprint() == before; }))
            << fingerprint().differences(before).join('\n').toStdString();
        EXPECT_EQ(undoController().undoMenuItemTitle(), undoBefore);
    }
}

// Picked again, a commit the branch has already brings nothing: git stops its cherry-pick with
// nothing to commit, which for one commit has nothing to go on to. It is ended, the user told why,
// and their local changes are back in the files rather than left on the stash list.
TEST_F(MergeCommandsTest, aCherryPickOfACommitHEADHasAlreadySaysSoAndLeavesTheRepositoryAsItWas)
{
    commit({{"d.txt", "d\n"}}, "Add d");
    const QString picked = QString::fromLatin1(git({"rev-parse", "HEAD"}).trimmed());
    commit({{"e.txt", "e\n"}}, "Add e");
    folders.writeFile(QStringLiteral("shop/c.txt"), "local c\n");
    folders.writeFile(QStringLiteral("shop/loose.txt"), "untracked\n");
    reloadUntil([&] { return !record->workingTree().allChangedWorkingTreeEntries().isEmpty(); });
    const QString undoBefore = undoController().undoMenuItemTitle();
    const RepositoryFingerprint before = fingerprint();

    // Committed at once, and without committing (which git answers as a success).
    for (const qint64 options : {0, 1}) {
        SCOPED_TRACE(options);
        commands().cherryPickRevisions({picked}, 0, options);
        QDialog* question = sheetWith("stashMessageField");
        ASSERT_TRUE(question && button(question, "Stash Changes"));
        QTest::mouseClick(button(question, "Stash Changes"), Qt::LeftButton);
        const QString shown = waitForAlertText();
        EXPECT_TRUE(
            shown.contains("The cherry-pick changes nothing here: HEAD has its changes already, and the "
                           "repository is as it was."))
            << shown.toStdString();
        EXPECT_TRUE(shown.contains("Nothing to Cherry-Pick")) << shown.toStdString();
        EXPECT_FALSE(shown.contains("Can't execute Git command")) << shown.toStdString();
        EXPECT_FALSE(shown.contains("(No error message given)")) << shown.toStdString();
        settle(false);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return fingerprint() == before; }))
            << fingerprint().differences(before).join('\n').toStdString();
        EXPECT_EQ(undoController().undoMenuItemTitle(), undoBefore);
    }
}

TEST_F(MergeCommandsTest, theRevertSheetCountsItsCommitsAndRevertsThemWithoutCommittingUnlessAsked)
{
    const auto item = historyItem("revertRevisions:", {"HEAD"});
    VLRepositoryViewController::performRepositoryCommand("revertRevisions:", record, item.get());
    QDialog* sheet = sheetWith("autoCommitBox");
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(
        labelTexts(sheet).contains("Applies changes to your current HEAD that revert the effect of an "
                                   "earlier commit. The commit to be reverted will not be deleted."));
    EXPECT_FALSE(sheet->findChild<QCheckBox*>("fastForwardBox")) << "a revert does not fast-forward";
    ASSERT_TRUE(pumpMainQueueUntil([&] { return button(sheet, "Revert")->isEnabled(); }));
    EXPECT_TRUE(labelTexts(sheet).contains("Commit:"));
    EXPECT_TRUE(labelTexts(sheet).contains(
        QString::fromLatin1(git({"rev-parse", "--short=7", "HEAD"}).trimmed()) + " Main a and b"))
        << "the sheet names the commit it reverts";
    EXPECT_FALSE(sheet->findChild<QComboBox*>("mainlineField")->isEnabled());
    EXPECT_FALSE(labelTexts(sheet).contains("Mainline parent:")) << "a commit of one parent offers no choice";
    EXPECT_LE(sheet->height(), sheet->heightForWidth(sheet->width())) << "no band where the loading line stood";
    QTest::mouseClick(button(sheet, "Revert"), Qt::LeftButton);
    settle(false);
    EXPECT_EQ(git({"log", "-1", "--format=%s"}), "Main a and b\n") << "not committed";
    EXPECT_EQ(git({"status", "--porcelain"}), "M  a.txt\nM  b.txt\n");
    EXPECT_EQ(contents("a.txt"), "base a\n");
    EXPECT_EQ(editMenuItem("undo:"), "Undo Revert Revision")
        << "undo is unlocked once the sheet's revert ended";

    VLApplyRevisionsDialogueViewController four(record, VLApplyRevisionsDialogueViewController::Kind::Revert,
                                                {"a", "b", "c", "d"});
    EXPECT_EQ(four.messageTitle(), "Revert Revisions");
    EXPECT_EQ(four.messageText(), "Applies changes to your current HEAD that reverse the effect of 4 earlier "
                                  "commits. The commits to be reverted will not be deleted from history.");
}

TEST_F(MergeCommandsTest, commitsDroppedOnTheWorkingCopyAreCherryPickedOldestFirstAndWithShiftReverted)
{
    git({"switch", "-q", "-c", "extra", "main~1"});
    commit({{"c.txt", "extra c\n"}}, "Extra c");
    commit({{"d.txt", "extra d\n"}}, "Extra d");
    git({"switch", "-q", "main"});
    reloadUntil([&] { return record->headBranch() && record->headBranch()->refName() == "main"; });
    // As History drags two rows: their hashes newest first, the first also as a revision.
    const QString newest = QString::fromLatin1(git({"rev-parse", "extra"}).trimmed());
    const QString older = QString::fromLatin1(git({"rev-parse", "extra~1"}).trimmed());
    QMimeData two;
    VLGitRevisionPasteboardItem(newest).writeToPasteboard(two);
    two.setText(newest + u'\n' + older);
    ASSERT_TRUE(dropOnWorkingCopy(two));
    QDialog* sheet = sheetWith("autoCommitBox");
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(labelTexts(sheet).contains("Cherry-Pick Revisions"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return button(sheet, "Cherry-Pick")->isEnabled(); }));
    sheet->findChild<QCheckBox*>("autoCommitBox")->setChecked(true);
    QTest::mouseClick(button(sheet, "Cherry-Pick"), Qt::LeftButton);
    settle(false);
    EXPECT_EQ(git({"log", "--format=%s", "-3"}), "Extra d\nExtra c\nMain a and b\n");
    EXPECT_EQ(editMenuItem("undo:"), "Undo Cherry-Pick Revisions");

    QMimeData one;
    VLGitRevisionPasteboardItem(newest).writeToPasteboard(one);
    one.setText(newest);
    ASSERT_TRUE(dropOnWorkingCopy(one, Qt::ShiftModifier));
    sheet = sheetWith("autoCommitBox");
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(labelTexts(sheet).contains("Revert Revision"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return button(sheet, "Revert")->isEnabled(); }));
    sheet->findChild<QCheckBox*>("autoCommitBox")->setChecked(false);
    QTest::mouseClick(button(sheet, "Revert"), Qt::LeftButton);
    settle(false);
    EXPECT_EQ(git({"status", "--porcelain"}), "D  d.txt\n");
    EXPECT_EQ(editMenuItem("undo:"), "Undo Revert Revision");

    // Text that is not a list of hashes is refused.
    QMimeData garbage;
    VLGitRevisionPasteboardItem(newest).writeToPasteboard(garbage);
    garbage.setText(QStringLiteral("--all\n") + newest);
    EXPECT_FALSE(dropOnWorkingCopy(garbage));
}

TEST_F(MergeCommandsTest, anAbortAfterStageAllIsUndoneWithTheStagedWorkWhereverTheMergeBeganOrFencesTheUndo)
{
    const struct {
        const char* name;
        std::function<void()> start;
        const char* undoAfterAbort;
    } cases[] = {
        {"merged here", [&] { commands().mergeWithRevision("feature", 0); }, "Undo Abort Merge"},
        {"merged in a terminal",
         [&] {
             folders.gitStatus({"merge", "-q", "feature"}, "shop");
         },
         "Undo Abort Merge"},
        // Nothing here can run a terminal's cherry-pick again: the abort asks, and no earlier step
        // can be undone across it.
        {"cherry-picked in a terminal",
         [&] {
             folders.gitStatus({"cherry-pick", "feature~1"}, "shop");
         },
         "Undo (disabled)"},
    };
    const RepositoryFingerprint clean = fingerprint();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        row.start();
        reloadUntil([&] { return record->workingTree().isMerging(); });
        settle(true);
        folders.writeFile("shop/c.txt", "my own c\n");
        folders.writeFile("shop/new2.txt", "new work\n");
        // Both in the model, not only the first: a status read between the two writes would leave
        // Stage All one file short.
        reloadUntil([&] {
            const VLGitWorkingTree& tree = record->workingTree();
            return tree.workingTreeEntryForPath(VLGitWorkingTreeEntryCategory::Modified, "c.txt") &&
                   tree.workingTreeEntryForPath(VLGitWorkingTreeEntryCategory::Untracked, "new2.txt");
        });
        VLWorkingCopyRepositoryCommands::forRepository(record).stageAllEntries();
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] { return record->workingTree().numberOfStagedWorkingTreeEntries() == 2; }));
        settle(true);
        const RepositoryFingerprint staged = fingerprint();
        EXPECT_EQ(editMenuItem("undo:"), "Undo Stage Entries");

        ASSERT_TRUE(VLRepositoryViewController::isRepositoryCommandEnabled("abortMerge:", *record));
        const bool asks = QString::fromLatin1(row.undoAfterAbort) != "Undo Abort Merge";
        if (asks) {
            VLRepositoryViewController::performRepositoryCommand("abortMerge:", record, nullptr);
            EXPECT_EQ(
                answerAlert("Cancel"),
                "Are you sure you want to abort the cherry-pick? Aborting puts back the state from before "
                "the cherry-pick began. The staged changes to c.txt, new2.txt will be lost. This cannot be "
                "undone.");
            drainMainQueue();
            const RepositoryFingerprint kept = fingerprint();
            EXPECT_EQ(kept, staged) << kept.differences(staged).join('\n').toStdString();
            VLRepositoryViewController::performRepositoryCommand("abortMerge:", record, nullptr);
            answerAlert("Abort");
        } else {
            VLRepositoryViewController::performRepositoryCommand("abortMerge:", record, nullptr);
        }
        settle(false);
        EXPECT_FALSE(QFile::exists(folders.path("shop/new2.txt"))) << "git's abort takes what was staged";
        EXPECT_EQ(editMenuItem("undo:"), row.undoAfterAbort);
        if (QString::fromLatin1(row.undoAfterAbort) == "Undo Abort Merge") {
            edit("undo:");
            settle(true);
            const RepositoryFingerprint undone = fingerprint();
            EXPECT_EQ(undone, staged) << undone.differences(staged).join('\n').toStdString();
            EXPECT_EQ(editMenuItem("undo:"), "Undo Stage Entries") << "its step is sound again";
            EXPECT_EQ(editMenuItem("redo:"), "Redo Abort Merge");
            edit("redo:");
            settle(false);
        }
        EXPECT_EQ(editMenuItem("redo:"), "Redo (disabled)");
        folders.gitStatus({"clean", "-fdq"}, "shop");
        folders.gitStatus({"reset", "-q", "--hard"}, "shop");
        reloadUntil([&] { return record->workingTree().numberOfChangedWorkingTreeEntries() == 0; });
        undoController().removeAllUndoActions();
        const RepositoryFingerprint after = fingerprint();
        ASSERT_EQ(after, clean) << after.differences(clean).join('\n').toStdString();
    }
}

// A merge stopped before this Velto ran (in a terminal, or by a Velto that was killed), its
// modify/delete conflict resolved by deleting the file as HEAD has it: undoing the abort brings that
// back, not the file the merge run again wrote, left over as untracked.
TEST_F(MergeCommandsTest, undoOfAnAbortBringsBackAFileResolvedByDeletingIt)
{
    git({"switch", "-q", "-c", "edits-c", "feature"});
    commit({{"c.txt", "feature c\n"}}, "Feature c");
    git({"switch", "-q", "main"});
    git({"rm", "-q", "c.txt"});
    git({"commit", "-q", "-m", "Drop c"});
    folders.gitStatus({"merge", "-q", "edits-c"}, "shop");
    git({"rm", "-q", "c.txt"});
    reloadUntil([&] { return record->workingTree().isMerging(); });
    settle(true);
    const RepositoryFingerprint resolved = fingerprint();

    VLRepositoryViewController::performRepositoryCommand("abortMerge:", record, nullptr);
    settle(false);
    ASSERT_EQ(editMenuItem("undo:"), "Undo Abort Merge");
    edit("undo:");
    settle(true);
    const RepositoryFingerprint undone = fingerprint();
    EXPECT_EQ(undone, resolved) << undone.differences(resolved).join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(folders.path("shop/c.txt")));
}

// A rebase's stop stages what the replayed commit brings beside its conflicts; the abort keeps that
// commit in the branch, so only changes of the user's are named before they are thrown away.
TEST_F(MergeCommandsTest, abortingAPulledRebaseAsksOnlyAboutTheUsersOwnStagedChanges)
{
    const ScopedUserDefaultsStorage storage(folders.path(QStringLiteral("Velto.conf")));
    UserDefaults::standardUserDefaults().setValue(
        QString::fromLatin1(VLUserDefaultsDialogueOptionPullUseRebase), true);
    // The remote's main holds "Feature a": replaying "Main a and b" stops on a.txt with b.txt staged.
    const QString remote = folders.makeBareRepository("origin.git");
    git({"remote", "add", "origin", remote});
    git({"push", "-q", "origin", "feature~1:refs/heads/main"});
    git({"fetch", "-q", "origin"});
    git({"branch", "-q", "--set-upstream-to=origin/main", "main"});
    reloadUntil([&] { return record->headBranch() && record->headBranch()->trackedRef(); });
    const RepositoryFingerprint beforePull = fingerprint();
    const struct {
        const char* name;
        QList<std::pair<QString, QByteArray>> edits; // staged at the stop
        const char* question;                        // none: Abort asks nothing
    } cases[] = {
        {"nothing of mine", {}, nullptr},
        {"mine beside the commit's",
         {{"b.txt", "my own b\n"}, {"c.txt", "my own c\n"}},
         "Are you sure you want to abort the rebase? Aborting puts back the state from before the rebase "
         "began. The staged changes to b.txt, c.txt will be lost. This cannot be undone."},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        VLTransferRepositoryCommands::forRepository(record).quickPull();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return record->workingTree().isMerging(); }));
        settle(true);
        EXPECT_EQ(takeAlertText(), "") << "a pull that stops on conflicts is no failure";
        ASSERT_EQ(git({"diff", "--cached", "--name-only", "--diff-filter=M"}), "b.txt\n");
        for (const auto& [name, contents] : row.edits) {
            folders.writeFile(QStringLiteral("shop/") + name, contents);
            git({"add", "--", name});
        }
        reloadUntil([&] {
            return record->workingTree().numberOfStagedWorkingTreeEntries() == (row.edits.isEmpty() ? 1 : 2);
        });
        settle(true);
        const RepositoryFingerprint stopped = fingerprint();
        ASSERT_TRUE(VLRepositoryViewController::isRepositoryCommandEnabled("abortMerge:", *record));
        if (row.question) {
            VLRepositoryViewController::performRepositoryCommand("abortMerge:", record, nullptr);
            EXPECT_EQ(answerAlert("Cancel"), row.question);
            drainMainQueue();
            const RepositoryFingerprint kept = fingerprint();
            EXPECT_EQ(kept, stopped) << kept.differences(stopped).join('\n').toStdString();
            VLRepositoryViewController::performRepositoryCommand("abortMerge:", record, nullptr);
            answerAlert("Abort");
        } else {
            VLRepositoryViewController::performRepositoryCommand("abortMerge:", record, nullptr);
        }
        settle(false);
        EXPECT_EQ(takeAlertText(), "");
        const RepositoryFingerprint aborted = fingerprint();
        EXPECT_EQ(aborted, beforePull) << aborted.differences(beforePull).join('\n').toStdString();
    }
}

TEST_F(MergeCommandsTest, abortingACherryPickBegunInATerminalAsksOnlyAboutTheUsersOwnStagedChanges)
{
    // Picked onto main, the feature's commit stops on a.txt with its c.txt staged: that commit
    // stays on the feature, so its c.txt is not the user's to lose.
    git({"switch", "-q", "feature"});
    commit({{"a.txt", "feature a again\n"}, {"c.txt", "feature c\n"}}, "Feature a and c");
    git({"switch", "-q", "main"});
    reloadUntil([&] { return record->headBranch() && record->headBranch()->refName() == "main"; });
    const RepositoryFingerprint before = fingerprint();
    const struct {
        const char* name;
        QList<std::pair<QString, QByteArray>> edits; // staged at the stop
        const char* question;                        // none: Abort asks nothing
    } cases[] = {
        {"nothing of mine", {}, nullptr},
        {"mine beside the commit's",
         {{"b.txt", "my own b\n"}},
         "Are you sure you want to abort the cherry-pick? Aborting puts back the state from before the "
         "cherry-pick began. The staged changes to b.txt will be lost. This cannot be undone."},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(folders.gitStatus({"cherry-pick", "feature"}, QStringLiteral("shop")), 0);
        ASSERT_EQ(git({"diff", "--cached", "--name-only", "--diff-filter=M"}), "c.txt\n");
        for (const auto& [name, contents] : row.edits) {
            folders.writeFile(QStringLiteral("shop/") + name, contents);
            git({"add", "--", name});
        }
        reloadUntil([&] {
            return record->workingTree().isMerging() &&
                   record->workingTree().numberOfStagedWorkingTreeEntries() == 1 + row.edits.size();
        });
        settle(true);
        ASSERT_TRUE(VLRepositoryViewController::isRepositoryCommandEnabled("abortMerge:", *record));
        VLRepositoryViewController::performRepositoryCommand("abortMerge:", record, nullptr);
        if (row.question) {
            EXPECT_EQ(answerAlert("Abort"), row.question);
        }
        settle(false);
        EXPECT_EQ(takeAlertText(), "");
        const RepositoryFingerprint aborted = fingerprint();
        EXPECT_EQ(aborted, before) << aborted.differences(before).join('\n').toStdString();
    }
}

// A rebase stopped half-way would leave a half-made branch, and the local changes on the stash:
// while git replays the commits the working copy's Cancel is off and the rebase runs to its end.
TEST_F(MergeCommandsTest, aRebaseRunsToItsEndWithItsCancelOffAndBringsTheLocalChangesBack)
{
    git({"switch", "-q", "-c", "side", "main~1"});
    commit({{"d.txt", "side d\n"}}, "Side d");
    git({"switch", "-q", "main"});
    const HeldHook hook(folders.path("shop/.git/hooks/post-commit"), folders.path(""));
    folders.writeFile("shop/c.txt", "my own c\n");
    reloadUntil([&] {
        return record->workingTree().numberOfWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Unstaged) == 1;
    });

    commands().rebaseWithRevision("side", 0);
    QDialog* question = sheetWith("stashMessageField");
    ASSERT_TRUE(question && button(question, "Stash Changes"));
    QTest::mouseClick(button(question, "Stash Changes"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return hook.hasStarted(); }));
    // The panel the working copy shows while the rebase runs.
    VLWorkingCopyProgressViewController progress(record);
    progress.view()->show();
    QPushButton* cancel = button(progress.view(), "Cancel");
    EXPECT_FALSE(cancel->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    drainMainQueue();
    hook.release();
    settle(false);
    EXPECT_EQ(git({"log", "--format=%s", "-3"}), "Main a and b\nSide d\nBase\n");
    EXPECT_EQ(git({"status", "--porcelain"}), " M c.txt\n");
    EXPECT_EQ(contents("c.txt"), "my own c\n");
    EXPECT_EQ(git({"stash", "list"}), "");
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Rebase");
}

TEST_F(MergeCommandsTest, aPulledMergeCommittedFromTheComposerIsUndoneToItsStopButNeverOverALaterEdit)
{
    // The remote's main holds the feature's side: pulling it into main stops on a.txt and b.txt.
    const QString remote = folders.makeBareRepository("origin.git");
    git({"remote", "add", "origin", remote});
    git({"push", "-q", "origin", "feature:main"});
    git({"fetch", "-q", "origin"});
    git({"branch", "-q", "--set-upstream-to=origin/main", "main"});
    reloadUntil([&] { return record->headBranch() && record->headBranch()->trackedRef(); });
    VLTransferRepositoryCommands::forRepository(record).quickPull();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return record->workingTree().isMerging(); }));
    settle(true);
    EXPECT_EQ(takeAlertText(), "") << "a pull that stops on conflicts is no failure";

    // Resolved in the merge view: a.txt with their version, b.txt with mine.
    for (const auto& [path, box] : {std::pair{QByteArray("a.txt"), 1}, std::pair{QByteArray("b.txt"), 0}}) {
        VLMergeView* view = mergeViewFor(path);
        ASSERT_TRUE(view);
        QTest::mouseClick(view->sourceItemViews()[box], Qt::LeftButton);
        QTest::mouseClick(view->actionBar()->resolveButton(), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !git({"ls-files", "-u"}).contains(path); }));
        settle(true);
    }
    EXPECT_EQ(contents("a.txt"), "feature a\n");
    EXPECT_EQ(contents("b.txt"), "main b\n");
    EXPECT_EQ(editMenuItem("undo:"), "Undo Resolve Entries");
    const RepositoryFingerprint resolved = fingerprint();

    VLWorkingCopyRepositoryCommands::forRepository(record).commitWithMessage("Merge origin's main", 0);
    settle(false);
    EXPECT_EQ(git({"rev-list", "--parents", "-n", "1", "HEAD"}).split(' ').size(), 3);
    EXPECT_EQ(editMenuItem("undo:"), "Undo Continue Merge") << "the commit that ended the pull's merge";

    // Edited after the commit: undoing it would write over the edit, so it is refused and stays.
    folders.writeFile("shop/a.txt", "edited after the commit\n");
    reloadUntil([&] { return record->workingTree().numberOfChangedWorkingTreeEntries() == 1; });
    const RepositoryFingerprint edited = fingerprint();
    edit("undo:");
    EXPECT_TRUE(waitForAlertText().contains("a.txt"));
    settle(false);
    const RepositoryFingerprint refused = fingerprint();
    EXPECT_EQ(refused, edited) << refused.differences(edited).join('\n').toStdString();
    EXPECT_EQ(editMenuItem("undo:"), "Undo Continue Merge");

    // Without the edit the stop comes back as it was resolved.
    git({"checkout", "-q", "--", "a.txt"});
    reloadUntil([&] { return record->workingTree().numberOfChangedWorkingTreeEntries() == 0; });
    edit("undo:");
    settle(true);
    const RepositoryFingerprint stop = fingerprint();
    EXPECT_EQ(stop, resolved) << stop.differences(resolved).join('\n').toStdString();
    EXPECT_EQ(editMenuItem("undo:"), "Undo Resolve Entries");

    // The last resolve's own undo would put b.txt's conflict over an edit made since: refused,
    // nothing changed.
    folders.writeFile("shop/b.txt", "edited after resolving\n");
    reloadUntil([&] { return record->workingTree().numberOfChangedWorkingTreeEntries() == 2; });
    const RepositoryFingerprint later = fingerprint();
    edit("undo:");
    const QString refusal = waitForAlertText();
    EXPECT_TRUE(refusal.contains("Local changes are in the way")) << refusal.toStdString();
    EXPECT_FALSE(refusal.contains("Validation")) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains("Nothing was put back")) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains("b.txt")) << refusal.toStdString();
    settle(true);
    const RepositoryFingerprint kept = fingerprint();
    EXPECT_EQ(kept, later) << kept.differences(later).join('\n').toStdString();
    EXPECT_EQ(editMenuItem("undo:"), "Undo Resolve Entries");
}

TEST_F(MergeCommandsTest, anUncommittedCherryPickOrSquashMergeIsUndoneToTheFilesBeforeButNotOverALaterEdit)
{
    // "extra" changes c.txt and adds d.txt, neither of which main touches.
    git({"switch", "-q", "-c", "extra"});
    commit({{"c.txt", "extra c\n"}, {"d.txt", "extra d\n"}}, "Extra c and d");
    git({"switch", "-q", "main"});
    const QString extra = QString::fromLatin1(git({"rev-parse", "extra"}).trimmed());
    reloadUntil([&] { return record->workingTree().hasLoadedStatus(); });
    const struct {
        const char* name;
        std::function<void()> apply;
        const char* undoTitle;
        // What the model shows once it has read the result (a squash not yet committed counts as a
        // merge in progress), fixed here: the model's own answer may still be from before the command.
        bool merging;
    } cases[] = {
        {"cherry-pick", [&] { commands().cherryPickRevisions({extra}, 0, 1); }, "Undo Cherry-Pick Revision",
         false},
        {"squash merge", [&] { commands().mergeWithRevision("extra", 2); }, "Undo Merge", true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const RepositoryFingerprint before = fingerprint();
        row.apply();
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return git({"diff", "--cached", "--name-only"}).contains("d.txt");
        }));
        settle(row.merging);
        drainMainQueue();
        const RepositoryFingerprint applied = fingerprint();
        EXPECT_EQ(git({"diff", "--cached", "--name-only"}), "c.txt\nd.txt\n");
        EXPECT_EQ(editMenuItem("undo:"), row.undoTitle);

        edit("undo:");
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !QFile::exists(folders.path("shop/d.txt")); }));
        settle(false);
        const RepositoryFingerprint undone = fingerprint();
        EXPECT_EQ(undone, before) << undone.differences(before).join('\n').toStdString();
        EXPECT_EQ(editMenuItem("redo:"), QString(row.undoTitle).replace("Undo", "Redo"));

        edit("redo:");
        ASSERT_TRUE(pumpMainQueueUntil([&] { return QFile::exists(folders.path("shop/d.txt")); }));
        settle(row.merging);
        drainMainQueue();
        const RepositoryFingerprint redone = fingerprint();
        EXPECT_EQ(redone, applied) << redone.differences(applied).join('\n').toStdString();

        // The picked d.txt edited since: the undo would lose the edit, so it refuses and stays.
        folders.writeFile("shop/d.txt", "edited after the pick\n");
        reloadUntil([&] { return contents("d.txt") == "edited after the pick\n"; });
        const RepositoryFingerprint edited = fingerprint();
        edit("undo:");
        const QString refusal = waitForAlertText();
        EXPECT_TRUE(refusal.contains("d.txt")) << refusal.toStdString();
        settle(row.merging);
        const RepositoryFingerprint refused = fingerprint();
        EXPECT_EQ(refused, edited) << refused.differences(edited).join('\n').toStdString();
        EXPECT_EQ(editMenuItem("undo:"), row.undoTitle);

        git({"reset", "-q", "--hard"});
        folders.gitStatus({"clean", "-fdq"}, "shop");
        reloadUntil([&] {
            return !record->workingTree().isMerging() &&
                   record->workingTree().numberOfChangedWorkingTreeEntries() == 0;
        });
        undoController().removeAllUndoActions();
    }
}

// A commit that changed a file renamed here since is applied to the file's new name, which its
// undo puts back as well as the names the commit itself changed.
TEST_F(MergeCommandsTest, anUncommittedCherryPickOrSquashMergeIntoAFileRenamedSinceIsUndone)
{
    // "edit" changes c.txt, which main renames afterwards.
    git({"switch", "-q", "-c", "edit"});
    commit({{"c.txt", "edited c\n"}}, "Edit c");
    git({"switch", "-q", "main"});
    git({"mv", "c.txt", "renamed c.txt"});
    git({"commit", "-q", "-m", "Rename c"});
    const QString picked = QString::fromLatin1(git({"rev-parse", "edit"}).trimmed());
    reloadUntil([&] { return record->workingTree().hasLoadedStatus(); });
    const struct {
        const char* name;
        std::function<void()> apply;
        bool merging;
    } cases[] = {
        {"cherry-pick", [&] { commands().cherryPickRevisions({picked}, 0, 1); }, false},
        {"squash merge", [&] { commands().mergeWithRevision("edit", 2); }, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const RepositoryFingerprint before = fingerprint();
        row.apply();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return contents("renamed c.txt") == "edited c\n"; }));
        settle(row.merging);
        drainMainQueue();

        edit("undo:");
        ASSERT_TRUE(pumpMainQueueUntil([&] { return contents("renamed c.txt") == "base c\n"; }));
        settle(false);
        const RepositoryFingerprint undone = fingerprint();
        EXPECT_EQ(undone, before) << undone.differences(before).join('\n').toStdString();
        undoController().removeAllUndoActions();
    }
}

TEST_F(MergeCommandsTest, aPatchSeriesStoppedOnAConflictIsShownAndGoesOnSkipsOrAbortsThroughGitAm)
{
    writePatchSeries();
    const QByteArray start = head();
    const RepositoryFingerprint before = fingerprint();
    const auto pane = [&] { return window->window()->findChild<QWidget*>("mergeStatusPane"); };
    const auto text = [&](const char* name) { return pane()->findChild<QLabel*>(name)->text(); };
    const auto paneButton = [&](const char* name) { return pane()->findChild<QPushButton*>(name); };
    QLabel* header = headerTitle();
    ASSERT_TRUE(header);

    const struct {
        const char* name;
        std::function<void()> end;
        const char* log; // the commits on top of the start, newest first
    } endings[] = {
        {"continued",
         [&] {
             resolve("a.txt", "patched a\n");
             ASSERT_TRUE(pumpMainQueueUntil([&] { return paneButton("continueMergeButton")->isEnabled(); }));
             QTest::mouseClick(paneButton("continueMergeButton"), Qt::LeftButton);
         },
         "Patch Author Patch c\nPatch Author Patch a\n"},
        {"skipped",
         [&] {
             ASSERT_TRUE(paneButton("skipMergeStepButton")->isEnabled());
             QTest::mouseClick(paneButton("skipMergeStepButton"), Qt::LeftButton);
             EXPECT_EQ(answerAlert("Skip"),
                       "Are you sure you want to skip this step of the patch series? Skipping leaves this step "
                       "out of the patch series and resets the files it changed. The changes to a.txt will be "
                       "lost. This cannot be undone.");
         },
         "Patch Author Patch c\n"},
        {"aborted",
         [&] {
             auto* abortButton = window->window()->findChild<QPushButton*>("headerAbortButton");
             ASSERT_TRUE(abortButton && abortButton->isEnabled());
             QTest::mouseClick(abortButton, Qt::LeftButton);
         },
         ""},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        ASSERT_NE(folders.gitStatus({"am", "-3", folders.path("series.mbox")}, "shop"), 0);
        reloadUntil([&] { return record->workingTree().isMerging(); });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return pane() && pane()->isVisible(); }));
        EXPECT_TRUE(pumpMainQueueUntil([&] { return header->text() == "Applying Patches to main (1 of 2)"; }))
            << header->text().toStdString();
        EXPECT_EQ(text("mergeStepText"), "Applying patch 1 of 2: Patch a");
        EXPECT_EQ(text("mergeStatusTitle"), "1 Unresolved Conflict");
        EXPECT_FALSE(paneButton("continueMergeButton")->isEnabled()) << "a conflict is left";
        // A plain commit would take the patch under the user's name and leave git's session.
        auto* commitButton = window->window()->findChild<QPushButton*>("commitButton");
        EXPECT_FALSE(commitButton && commitButton->isVisible());
        ending.end();
        settle(false);
        EXPECT_EQ(git({"log", "--format=%an %s", QString::fromLatin1(start.trimmed()) + "..HEAD"}),
                  ending.log);
        EXPECT_EQ(git({"status", "--porcelain"}), "");
        EXPECT_FALSE(QFileInfo::exists(folders.path("shop/.git/rebase-apply"))) << "the session ended";
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !header->isVisible(); }));
        git({"reset", "-q", "--hard", QString::fromLatin1(start.trimmed())});
        reloadUntil([&] { return record->headBranch()->commitHash().toLatin1() + '\n' == start; });
        const RepositoryFingerprint after = fingerprint();
        EXPECT_EQ(after, before) << after.differences(before).join('\n').toStdString();
    }
}

// Without a committer name git refuses to skip a stopped patch, before it changes anything: the user
// reads git's reason, the series stays at the patch it stopped at, and with a name the skip goes on.
TEST_F(MergeCommandsTest, aSkipThatGitRefusesSaysWhyAndTheSeriesStaysWhereItStopped)
{
    writePatchSeries();
    const QByteArray start = head();
    const auto pane = [&] { return window->window()->findChild<QWidget*>("mergeStatusPane"); };
    const auto skipButton = [&] { return pane()->findChild<QPushButton*>("skipMergeStepButton"); };
    QLabel* header = headerTitle();
    ASSERT_TRUE(header);
    ASSERT_NE(folders.gitStatus({"am", "-3", folders.path("series.mbox")}, "shop"), 0);
    reloadUntil([&] { return record->workingTree().isMerging(); });
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return pane() && pane()->isVisible() && skipButton()->isEnabled(); }));
    git({"config", "user.name", ""});
    const RepositoryFingerprint before = fingerprint();

    QTest::mouseClick(skipButton(), Qt::LeftButton);
    answerAlert("Skip");
    const QString shown = waitForAlertText();
    EXPECT_TRUE(shown.contains("empty ident name")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Nothing changed: the patch series is where it stopped."))
        << shown.toStdString();
    settle(true);
    const RepositoryFingerprint after = fingerprint();
    EXPECT_EQ(after, before) << after.differences(before).join('\n').toStdString();
    EXPECT_EQ(header->text(), "Applying Patches to main (1 of 2)");

    git({"config", "user.name", "Merger"});
    ASSERT_TRUE(pumpMainQueueUntil([&] { return skipButton()->isEnabled(); }));
    QTest::mouseClick(skipButton(), Qt::LeftButton);
    answerAlert("Skip");
    settle(false);
    EXPECT_EQ(git({"log", "--format=%an %s", QString::fromLatin1(start.trimmed()) + "..HEAD"}),
              "Patch Author Patch c\n");
}

// A patch that does not apply (git am without a three-way merge) leaves nothing to resolve: the
// pane says it did not apply, and its changes made by hand and staged are continued as the patch.
TEST_F(MergeCommandsTest, aPatchThatDidNotApplySaysSoAndIsContinuedOnceAppliedByHand)
{
    git({"switch", "-q", "-c", "patches", "main~1"});
    folders.writeFile(QStringLiteral("shop/a.txt"), "patch a\n");
    git({"commit", "-q", "-a", "--author=Patch Author <patch@example.com>", "-m", "Patch a"});
    folders.writeFile(QStringLiteral("one.mbox"), git({"format-patch", "-1", "--stdout", "patches"}));
    git({"switch", "-q", "main"});
    const QByteArray start = head();
    const auto pane = [&] { return window->window()->findChild<QWidget*>("mergeStatusPane"); };
    const auto text = [&](const char* name) { return pane()->findChild<QLabel*>(name)->text(); };
    const auto paneButton = [&](const char* name) { return pane()->findChild<QPushButton*>(name); };

    ASSERT_NE(folders.gitStatus({"am", folders.path("one.mbox")}, "shop"), 0);
    reloadUntil([&] { return record->workingTree().isMerging(); });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return pane() && pane()->isVisible(); }));
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return text("mergeStatusText") == "The patch did not apply: apply its changes by hand and stage them "
                                          "to continue, skip it, or abort.";
    })) << text("mergeStatusText").toStdString();
    EXPECT_FALSE(paneButton("continueMergeButton")->isEnabled()) << "nothing staged yet";
    EXPECT_TRUE(paneButton("skipMergeStepButton")->isEnabled());

    resolve("a.txt", "patch a by hand\n");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return paneButton("continueMergeButton")->isEnabled(); }));
    QTest::mouseClick(paneButton("continueMergeButton"), Qt::LeftButton);
    settle(false);
    EXPECT_EQ(git({"log", "--format=%an %s", QString::fromLatin1(start.trimmed()) + "..HEAD"}),
              "Patch Author Patch a\n");
    EXPECT_EQ(git({"show", "HEAD:a.txt"}), "patch a by hand\n");
    EXPECT_FALSE(QFileInfo::exists(folders.path("shop/.git/rebase-apply"))) << "the session ended";
}

TEST_F(MergeCommandsTest, aPickOrRevertLeftEmptyByItsResolutionIsSkippedAndTheSkipIsUndoneToTheStop)
{
    const QString first = QString::fromLatin1(git({"rev-parse", "feature~1"}).trimmed());
    const QString second = QString::fromLatin1(git({"rev-parse", "feature"}).trimmed());
    const QByteArray start = head();
    const struct {
        const char* verb;
        std::function<void()> run;
        const char* lastSubject;
    } sequences[] = {
        {"Cherry-Picking",
         [&] {
             commands().cherryPickRevisions({first, second}, 0, 0);
         },
         "Feature b\n"},
        {"Reverting",
         [&] {
             commands().revertRevisions({first, second}, 0, 0);
         },
         "Revert \"Feature b\"\n"},
    };
    const auto pane = [&] { return window->window()->findChild<QWidget*>("mergeStatusPane"); };
    const auto text = [&](const char* name) { return pane()->findChild<QLabel*>(name)->text(); };
    const auto paneButton = [&](const char* name) { return pane()->findChild<QPushButton*>(name); };
    for (const auto& sequence : sequences) {
        SCOPED_TRACE(sequence.verb);
        sequence.run();
        settle(true);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return pane() && pane()->isVisible(); }));
        // Resolved as HEAD has it, the commit brings nothing: git's continue would refuse it.
        resolve("a.txt", "main a\n");
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return text("mergeStatusText") == "Nothing is left to commit of this step: skip it, or abort.";
        })) << text("mergeStatusText").toStdString();
        EXPECT_FALSE(paneButton("continueMergeButton")->isEnabled());
        ASSERT_TRUE(paneButton("skipMergeStepButton")->isEnabled());
        const RepositoryFingerprint emptyStop = fingerprint();
        QTest::mouseClick(paneButton("skipMergeStepButton"), Qt::LeftButton);
        settle(true);
        EXPECT_EQ(git({"ls-files", "-u", "--format=%(path)"}), "b.txt\nb.txt\nb.txt\n") << "on at the next";
        EXPECT_EQ(head(), start) << "nothing committed for the skipped one";
        EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Skip Commit");
        const RepositoryFingerprint secondStop = fingerprint();

        edit("undo:");
        settle(true);
        const RepositoryFingerprint undone = fingerprint();
        EXPECT_EQ(undone, emptyStop) << undone.differences(emptyStop).join('\n').toStdString();
        edit("redo:");
        settle(true);
        const RepositoryFingerprint redone = fingerprint();
        EXPECT_EQ(redone, secondStop) << redone.differences(secondStop).join('\n').toStdString();

        resolve("b.txt", "sequenced b\n");
        ASSERT_TRUE(pumpMainQueueUntil([&] { return paneButton("continueMergeButton")->isEnabled(); }));
        QTest::mouseClick(paneButton("continueMergeButton"), Qt::LeftButton);
        settle(false);
        EXPECT_EQ(git({"log", "--format=%s", QString::fromLatin1(start.trimmed()) + "..HEAD"}),
                  sequence.lastSubject);
        EXPECT_EQ(git({"status", "--porcelain"}), "");
        git({"reset", "-q", "--hard", QString::fromLatin1(start.trimmed())});
        reloadUntil([&] { return record->headBranch()->commitHash().toLatin1() + '\n' == start; });
    }
}

TEST_F(MergeCommandsTest, aBisectInProgressIsNamedInTheHeaderAcrossACheckoutUntilItsReset)
{
    window->window()->resize(1580, 960);
    auto* header = qobject_cast<VLElidingLabel*>(headerTitle());
    ASSERT_TRUE(header);
    // Shown whole beside the ref control in a window of a usual width.
    const auto showsWhole = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        drainMainQueue();
        EXPECT_EQ(header->elidedText().toStdString(), header->text().toStdString())
            << "the header is " << header->width() << " wide";
    };
    // Between Base and feature git checks out a commit to test, detaching HEAD.
    git({"bisect", "start", "feature", "main~1"});
    reloadUntil([&] { return record->workingTree().mergeStatus()->bisectStart().has_value(); });
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return header->isVisible() && header->text() == "Bisect in progress (started on main)";
    })) << header->text().toStdString();
    showsWhole();
    git({"switch", "-q", "feature"});
    reloadUntil([&] { return record->headBranch() && record->headBranch()->refName() == "feature"; });
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return header->isVisible() && header->text() == "Bisect in progress (started on main)";
    })) << "git still bisects after the checkout: "
        << header->text().toStdString();
    showsWhole();
    EXPECT_TRUE(window->window()->findChild<QWidget*>("headerRefControl")->isVisible());
    git({"bisect", "reset"});
    reloadUntil([&] { return !record->workingTree().mergeStatus()->bisectStart(); });
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !header->isVisible(); }));
}

TEST_F(MergeCommandsTest, aMergeResolvedToHEADsTreeIsCommittedFromTheComposer)
{
    const QByteArray start = head();
    commands().mergeWithRevision("feature", 0);
    settle(true);
    resolve("a.txt", "main a\n");
    resolve("b.txt", "main b\n");
    auto* commitButton = window->window()->findChild<QPushButton*>("commitButton");
    ASSERT_TRUE(commitButton);
    // git makes the merge commit although nothing differs from HEAD.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return commitButton->isVisible() && commitButton->isEnabled(); }));
    QTest::mouseClick(commitButton, Qt::LeftButton);
    settle(false);
    EXPECT_EQ(git({"rev-list", "--parents", "-n", "1", "HEAD"}).split(' ').size(), 3);
    EXPECT_EQ(git({"rev-parse", "HEAD^{tree}"}),
              git({"rev-parse", QString::fromLatin1(start.trimmed()) + "^{tree}"}));
    EXPECT_EQ(git({"status", "--porcelain"}), "");
}

// A post-rewrite hook runs once git has written the rebased branch. Killed itself, it leaves the
// rebase done; killing git, it leaves git's state behind with the branch rewritten: Continue then
// says so and what to do, the rebased commits stay on the branch, and Abort brings the branch back.
TEST_F(MergeCommandsTest, aContinueAfterGitWasKilledWhileRewritingSaysWhatHappenedAndKeepsTheCommits)
{
    const struct {
        const char* name;
        const char* hook;
        bool endsTheRebase;
    } cases[] = {
        {"the hook killed", "kill -9 $$", true},
        {"git killed", "kill -9 $PPID", false},
    };
    const QString hookPath = folders.path(QStringLiteral("shop/.git/hooks/post-rewrite"));
    const auto pane = [&] { return window->window()->findChild<QWidget*>("mergeStatusPane"); };
    const auto continueButton = [&] { return pane()->findChild<QPushButton*>("continueMergeButton"); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        git({"switch", "-q", "-C", "topic", "main~1"});
        commit({{"a.txt", "topic a\n"}}, "Topic a");
        const RepositoryFingerprint beforeRebase = fingerprint();
        ASSERT_NE(folders.gitStatus({"rebase", "main"}, "shop"), 0);
        reloadUntil([&] { return record->workingTree().isMerging(); });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return pane() && pane()->isVisible(); }));
        resolve("a.txt", "rebased a\n");
        folders.writeFile(QStringLiteral("shop/.git/hooks/post-rewrite"),
                          QByteArray("#!/bin/sh\n") + c.hook + "\n");
        QFile::setPermissions(hookPath, QFile::permissions(hookPath) | QFileDevice::ExeOwner);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return continueButton()->isEnabled(); }));

        QTest::mouseClick(continueButton(), Qt::LeftButton);
        settle(!c.endsTheRebase);
        EXPECT_EQ(git({"log", "--format=%s", "-2", "topic"}), "Topic a\nMain a and b\n");
        EXPECT_EQ(git({"show", "topic:a.txt"}), "rebased a\n");
        if (c.endsTheRebase) {
            EXPECT_EQ(takeAlertText(), "");
            EXPECT_EQ(git({"status", "--porcelain"}), "");
            QFile::remove(hookPath);
            continue;
        }
        const QString said = waitForAlertText();
        EXPECT_TRUE(
            said.contains("git was stopped after it had rebased “topic”, before it could end the rebase"))
            << said.toStdString();
        EXPECT_TRUE(said.contains("git rebase --quit")) << said.toStdString();
        // Continued again, git cannot move the branch it already moved: the same answer, nothing lost.
        QFile::remove(hookPath);
        const RepositoryFingerprint killed = fingerprint();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return continueButton()->isEnabled(); }));
        QTest::mouseClick(continueButton(), Qt::LeftButton);
        EXPECT_TRUE(waitForAlertText().contains("git rebase --quit"));
        settle(true);
        const RepositoryFingerprint continued = fingerprint();
        EXPECT_EQ(continued, killed) << continued.differences(killed).join('\n').toStdString();

        auto* abortButton = window->window()->findChild<QPushButton*>("headerAbortButton");
        ASSERT_TRUE(abortButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return abortButton->isEnabled(); }));
        QTest::mouseClick(abortButton, Qt::LeftButton);
        settle(false);
        const RepositoryFingerprint aborted = fingerprint();
        EXPECT_EQ(aborted, beforeRebase) << aborted.differences(beforeRebase).join('\n').toStdString();
    }
}

// Opened on a rebase stopped at an edit stop (Velto restarted there), the composer amends the
// stopped commit with its whole message: the description is shown, ready to be edited.
TEST_F(MergeCommandsTest, aWindowOpenedAtAnEditStopShowsTheDescriptionOfTheCommitBeingAmended)
{
    commit({{"c.txt", "changed c\n"}}, "Change c\n\nWhy c had to change.");
    git({"-c", "sequence.editor=sed -i 1s/^pick/edit/", "rebase", "-q", "-i", "main~1"});
    settleRepositoryQueue();
    window.reset();
    VLMainWindowControllerManager::sharedManager().closeAllWindows();
    VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
    drainMainQueue();
    showWindow(QSize(1000, 700));
    reloadUntil([&] { return record->workingTree().isInteractiveRebase(); });
    auto* subject = window->window()->findChild<QLineEdit*>("commitSubjectTextField");
    auto* body = window->window()->findChild<QPlainTextEdit*>("commitBodyTextField");
    ASSERT_TRUE(subject && body);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return subject->isVisible() && subject->text() == "Change c"; }))
        << subject->text().toStdString();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return body->isVisible(); })) << "the description is hidden";
    EXPECT_EQ(body->toPlainText(), "Why c had to change.");
}

// A draft left by the last session outlives a rebase that Velto was started on: once the rebase
// is over, the composer offers it again.
TEST_F(MergeCommandsTest, aDraftOfTheLastSessionComesBackAfterARebaseTheWindowWasOpenedOn)
{
    settleRepositoryQueue();
    window.reset();
    VLMainWindowControllerManager::sharedManager().closeAllWindows();
    VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
    drainMainQueue();
    VLCommitMessageDraft draft(record);
    draft.setSubject(QStringLiteral("Half-written subject"));
    ASSERT_TRUE(draft.save(nullptr));
    // As at a start, the window's record holds the stored draft.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return VLCommitMessageDraft(record).subject() == draft.subject(); }));
    git({"-c", "sequence.editor=sed -i 1s/^pick/edit/", "rebase", "-q", "-i", "main~1"});
    // Read before the window opens, as at a start: the composer never shows the draft.
    reloadUntil([&] { return record->workingTree().isInteractiveRebase(); });
    showWindow(QSize(1000, 700));
    // The composer is there once the window has shown the working copy it loaded.
    QLineEdit* subject = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return (subject = window->window()->findChild<QLineEdit*>("commitSubjectTextField")) != nullptr;
    }));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return subject->text() == "Main a and b"; })) << subject->text().toStdString();

    git({"rebase", "--abort"});
    reloadUntil([&] { return !record->workingTree().isMerging(); });
    EXPECT_TRUE(pumpMainQueueUntil([&] { return subject->text() == "Half-written subject"; }))
        << subject->text().toStdString();
}

TEST_F(MergeCommandsTest, aCommitAtAnEditStopOfARebaseNeedsSomethingStaged)
{
    git({"-c", "sequence.editor=sed -i 1s/^pick/edit/", "rebase", "-q", "-i", "main~1"});
    reloadUntil([&] { return record->workingTree().isInteractiveRebase(); });
    auto* commitButton = window->window()->findChild<QPushButton*>("commitButton");
    auto* subject = window->window()->findChild<QLineEdit*>("commitSubjectTextField");
    ASSERT_TRUE(commitButton && subject);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return commitButton->isVisible(); }));
    subject->selectAll();
    QTest::keyClicks(subject, QStringLiteral("A commit of its own"));
    folders.writeFile(QStringLiteral("shop/c.txt"), "changed c\n");
    reloadUntil([&] { return record->workingTree().numberOfChangedWorkingTreeEntries() == 1; });
    drainMainQueue();
    EXPECT_FALSE(commitButton->isEnabled()) << "an unstaged change only";
    git({"add", "c.txt"});
    reloadUntil([&] { return record->workingTree().numberOfStagedWorkingTreeEntries() == 1; });
    EXPECT_TRUE(pumpMainQueueUntil([&] { return commitButton->isEnabled(); }));
    git({"rebase", "--abort"});
}

// git refuses to go on over a change left unstaged with its sentence about merge conflicts, even
// where there are none: the user is told what holds the rebase up, and nothing moves.
TEST_F(MergeCommandsTest, aContinueHeldUpByAnUnstagedChangeSaysSoAndTheRebaseStaysWhereItStopped)
{
    git({"-c", "sequence.editor=sed -i 1s/^pick/edit/", "rebase", "-q", "-i", "main~1"});
    reloadUntil([&] { return record->workingTree().isInteractiveRebase(); });
    folders.writeFile(QStringLiteral("shop/c.txt"), "changed c\n");
    reloadUntil([&] { return record->workingTree().numberOfChangedWorkingTreeEntries() == 1; });
    auto* continueButton = window->window()->findChild<QPushButton*>("headerContinueButton");
    ASSERT_TRUE(continueButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return continueButton->isVisible() && continueButton->isEnabled(); }));
    const RepositoryFingerprint before = fingerprint();

    QTest::mouseClick(continueButton, Qt::LeftButton);
    const QString shown = waitForAlertText();
    EXPECT_TRUE(shown.contains("Changes that are not staged hold up the rebase: stage them to take them "
                               "into the commit, or discard them."))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains("Nothing changed: the rebase is where it stopped.")) << shown.toStdString();
    settle(true);
    const RepositoryFingerprint after = fingerprint();
    EXPECT_EQ(after, before) << after.differences(before).join('\n').toStdString();

    git({"add", "c.txt"});
    reloadUntil([&] { return record->workingTree().numberOfStagedWorkingTreeEntries() == 1; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return continueButton->isEnabled(); }));
    QTest::mouseClick(continueButton, Qt::LeftButton);
    settle(false);
    EXPECT_EQ(git({"show", "HEAD:c.txt"}), "changed c\n") << "taken into the commit it stopped at";
    EXPECT_EQ(git({"log", "--format=%s", "-1"}), "Main a and b\n");
}

// Giving up the choice of a merge tool runs none: the view asks again, the conflict as it was; a
// tool chosen later, wherever, names the resolve button at once.
TEST_F(MergeCommandsTest, theMergeToolChooserCancelledAsksAgainAndAToolChosenLaterNamesTheButton)
{
    const ScopedUserDefaultsStorage storage(folders.path(QStringLiteral("Velto.conf")));
    VLMergeView* view = aTxtsViewOfTheFeatureMerge();
    ASSERT_TRUE(view);
    QPushButton* resolveButton = view->actionBar()->resolveButton();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return !view->isResolving() && resolveButton->isVisible() && resolveButton->text() == "Choose Merge Tool";
    })) << resolveButton->text().toStdString();
    const QByteArray conflicted = state();

    QTest::mouseClick(resolveButton, Qt::LeftButton);
    VLDialogueWindowController* sheet = controller().dialogueWindowController();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->dialogueViewController()->messageTitle(), "Configure Merge Tool");
    QTest::mouseClick(sheet->dialogueViewController()->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !view->isResolving() && resolveButton->isVisible(); }));
    EXPECT_EQ(resolveButton->text(), "Choose Merge Tool");
    EXPECT_EQ(state(), conflicted);

    VLCompareToolLoader& tools = VLCompareToolLoader::sharedInstance();
    const QStringList searchPaths = tools.searchPaths();
    folders.writeFile(QStringLiteral("tools/CompareTools.plist"),
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array><dict>"
                      "<key>Identifier</key><string>joiner</string><key>DisplayName</key><string>Joiner</string>"
                      "<key>ApplicationName</key><string>joiner</string><key>LaunchScript</key>"
                      "<string>joiner.sh</string><key>SupportsMergeTool</key><true/></dict></array></plist>\n");
    tools.setSearchPaths({folders.path(QStringLiteral("tools"))});
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsMergeToolIdentifier),
                                                  QStringLiteral("joiner"));
    EXPECT_TRUE(pumpMainQueueUntil([&] { return resolveButton->text() == "Open Joiner"; }))
        << resolveButton->text().toStdString();
    tools.setSearchPaths(searchPaths);
}

// A file resolved in the merge view that conflicts again in a later merge is a new conflict: the
// view asks afresh, with nothing chosen, instead of going on as if resolving.
TEST_F(MergeCommandsTest, aFileThatConflictsAgainAfterItWasResolvedIsOfferedAfresh)
{
    VLMergeView* view = aTxtsViewOfTheFeatureMerge();
    ASSERT_TRUE(view);
    QTest::mouseClick(view->sourceItemViews().at(1), Qt::LeftButton);
    QTest::mouseClick(view->actionBar()->resolveButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return git({"ls-files", "-u", "--format=%(path)", "a.txt"}).isEmpty(); }));
    settle(true);
    commands().abortMerge();
    settle(false);

    commands().mergeWithRevision("feature", 0);
    settle(true);
    view = mergeViewFor("a.txt");
    ASSERT_TRUE(view);
    // The bar is built anew with the versions the view loads.
    const auto resolveButton = [&] { return view->actionBar()->resolveButton(); };
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return !view->isResolving() && resolveButton()->isVisible() &&
               resolveButton()->text() == "Choose Merge Tool";
    })) << resolveButton()->text().toStdString();
}

// A merge tool that fails says why in its own and git's words, each line as a line, in the window's
// own terms, and leaves the conflict as it was; a file whose name git's merge tool cannot find again
// (a double quote) or takes for others too (a wildcard that names "ab.txt" as well) is refused with
// the reason before any tool starts.
TEST_F(MergeCommandsTest, aFailedMergeToolSaysWhyAndANameGitsMergeToolCannotFindIsRefusedBeforeItStarts)
{
    const ScopedUserDefaultsStorage storage(folders.path(QStringLiteral("Velto.conf")));
    const QString quoted = QStringLiteral("say \"hi\".txt");
    git({"switch", "-q", "feature"});
    commit({{quoted, "feature hi\n"}, {"a?.txt", "feature any\n"}}, "Feature hi");
    git({"switch", "-q", "main"});
    commit({{quoted, "main hi\n"}, {"a?.txt", "main any\n"}, {"ab.txt", "main ab\n"}}, "Main hi");
    const QString runs = folders.path(QStringLiteral("tool-runs"));
    folders.writeFile(QStringLiteral("tools/CompareTools.plist"),
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array><dict>"
                      "<key>Identifier</key><string>breaker</string><key>DisplayName</key><string>Breaker</string>"
                      "<key>ApplicationName</key><string>sh</string><key>LaunchScript</key>"
                      "<string>breaker.sh</string><key>SupportsMergeTool</key><true/></dict></array></plist>\n");
    folders.writeFile(QStringLiteral("tools/breaker.sh"),
                      "#!/bin/sh\necho \"$4\" >> '" + runs.toUtf8() +
                          "'\necho 'breaker: the base version is unreadable' >&2\nexit 3\n");
    QFile::setPermissions(folders.path(QStringLiteral("tools/breaker.sh")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    VLCompareToolLoader& tools = VLCompareToolLoader::sharedInstance();
    const QStringList searchPaths = tools.searchPaths();
    const auto restoreTools = qScopeGuard([&] { tools.setSearchPaths(searchPaths); });
    tools.setSearchPaths({folders.path(QStringLiteral("tools"))});
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsMergeToolIdentifier),
                                                  QStringLiteral("breaker"));
    commands().mergeWithRevision("feature", 0);
    settle(true);
    const RepositoryFingerprint stopped = fingerprint();

    struct Case {
        QByteArray path;
        QStringList shown;
        bool startsTheTool;
    };
    for (const auto& [path, shown, startsTheTool] :
         {Case{"a.txt",
               {"“git mergetool” failed",
                "Git said: breaker: the base version is unreadable\nmerge of a.txt failed"},
               true},
          Case{quoted.toUtf8(), {"Git's merge tool cannot open “say \"hi\".txt”", "choosing a side"}, false},
          Case{"a?.txt", {"Git's merge tool cannot open “a?.txt”", "also names other files"}, false}}) {
        QFile::remove(runs);
        VLMergeView* view = mergeViewFor(path);
        ASSERT_TRUE(view) << path.toStdString();
        QPushButton* resolveButton = view->actionBar()->resolveButton();
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return !view->isResolving() && resolveButton->isVisible() && resolveButton->text() == "Open Breaker";
        })) << resolveButton->text().toStdString();
        QTest::mouseClick(resolveButton, Qt::LeftButton);
        const QString alert = waitForAlertText();
        for (const QString& text : shown)
            EXPECT_TRUE(alert.contains(text)) << path.toStdString() << ": " << alert.toStdString();
        EXPECT_FALSE(alert.contains("ZODivErrorDomain")) << alert.toStdString();
        EXPECT_EQ(QFile::exists(runs), startsTheTool) << path.toStdString();
        EXPECT_TRUE(pumpMainQueueUntil([&] { return !view->isResolving() && resolveButton->isVisible(); }));
        EXPECT_EQ(resolveButton->text(), "Open Breaker");
        EXPECT_EQ(fingerprint(), stopped) << fingerprint().differences(stopped).join('\n').toStdString();
    }
}

// While the merge tool runs, the bar shows a thin busy bar beside "Cancel <tool>", as the window's
// other busy bars are, not a block of a button's height; Cancel leaves the conflict as it was.
TEST_F(MergeCommandsTest, whileTheMergeToolRunsAThinBusyBarStandsBesideItsCancelButton)
{
    const ScopedUserDefaultsStorage storage(folders.path(QStringLiteral("Velto.conf")));
    const QString done = folders.path(QStringLiteral("tool-done"));
    folders.writeFile(QStringLiteral("tools/CompareTools.plist"),
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array><dict>"
                      "<key>Identifier</key><string>waiter</string><key>DisplayName</key><string>Waiter</string>"
                      "<key>ApplicationName</key><string>sh</string><key>LaunchScript</key>"
                      "<string>waiter.sh</string><key>SupportsMergeTool</key><true/></dict></array></plist>\n");
    // Waits until the test is done with it, a minute at most.
    folders.writeFile(QStringLiteral("tools/waiter.sh"),
                      "#!/bin/sh\ni=0\nwhile [ ! -e '" + done.toUtf8() +
                          "' ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done\nexit 1\n");
    QFile::setPermissions(folders.path(QStringLiteral("tools/waiter.sh")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    VLCompareToolLoader& tools = VLCompareToolLoader::sharedInstance();
    const QStringList searchPaths = tools.searchPaths();
    const auto restoreTools = qScopeGuard([&] {
        folders.writeFile(QStringLiteral("tool-done"), "");
        tools.setSearchPaths(searchPaths);
    });
    tools.setSearchPaths({folders.path(QStringLiteral("tools"))});
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsMergeToolIdentifier),
                                                  QStringLiteral("waiter"));
    commands().mergeWithRevision("feature", 0);
    settle(true);
    const RepositoryFingerprint stopped = fingerprint();
    VLMergeView* view = mergeViewFor("a.txt");
    ASSERT_TRUE(view);
    QPushButton* resolveButton = view->actionBar()->resolveButton();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return !view->isResolving() && resolveButton->isVisible() && resolveButton->text() == "Open Waiter";
    })) << resolveButton->text().toStdString();
    QTest::mouseClick(resolveButton, Qt::LeftButton);

    auto* busy = view->actionBar()->findChild<QProgressBar*>(QStringLiteral("resolvingProgress"));
    auto* cancel = view->actionBar()->findChild<QPushButton*>(QStringLiteral("cancelResolvingButton"));
    ASSERT_TRUE(busy && cancel);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return busy->isVisible() && cancel->isVisible(); }));
    view->actionBar()->layout()->activate();
    EXPECT_EQ(cancel->text(), "Cancel Waiter");
    EXPECT_LE(busy->height() * 2, cancel->height()) << "a bar, not a block beside the button";
    EXPECT_LE(std::abs(busy->geometry().center().y() - cancel->geometry().center().y()), 1);
    EXPECT_GT(busy->width(), busy->height() * 4);

    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !view->isResolving() && resolveButton->isVisible(); }));
    EXPECT_FALSE(busy->isVisible());
    EXPECT_EQ(fingerprint(), stopped) << fingerprint().differences(stopped).join('\n').toStdString();
}

// A cherry-pick of several commits where a later one is on HEAD already stops on it with nothing to
// commit, as on a conflict: the cherry-pick is an undo step from that stop on, and skipping the
// commit or aborting is one more above it, whose undo brings the stop back, and the cherry-pick's
// undo then goes back to where it began.
TEST_F(MergeCommandsTest, aCherryPickOfSeveralStoppedOnOneAlreadyHereKeepsItsUndoAcrossTheSkipOrAbort)
{
    git({"switch", "-q", "-c", "side", "main"});
    commit({{"x.txt", "x\n"}}, "Side x");
    commit({{"y.txt", "y\n"}}, "Side y");
    commit({{"z.txt", "z\n"}}, "Side z");
    git({"switch", "-q", "main"});
    git({"cherry-pick", "side~1"});
    const auto hash = [&](const char* revision) {
        return QString::fromLatin1(git({"rev-parse", revision}).trimmed());
    };
    reloadUntil([&] { return record->headBranch() && record->headBranch()->commitHash() == hash("HEAD"); });
    const QByteArray before = state();
    const struct {
        const char* end;
        std::function<void()> perform;
        const char* undoName;
        const char* log;
    } cases[] = {
        {"skip", [&] { commands().skipMergeStep(); }, "Undo Skip Commit", "Side z\nSide x\nSide y\n"},
        {"abort", [&] { commands().abortMerge(); }, "Undo Abort Cherry-Pick", "Side y\nMain a and b\nBase\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.end);
        commands().cherryPickRevisions({hash("side~2"), hash("side~1"), hash("side")}, 0, 0);
        settle(true);
        EXPECT_EQ(editMenuItem("undo:"), "Undo Cherry-Pick Revisions") << "a stop, not a failure";
        c.perform();
        settle(false);
        EXPECT_EQ(git({"log", "--format=%s", "-3"}), c.log);
        EXPECT_EQ(editMenuItem("undo:"), c.undoName);
        edit("undo:");
        settle(true);
        EXPECT_EQ(editMenuItem("undo:"), "Undo Cherry-Pick Revisions") << "the step below stays";
        edit("undo:");
        settle(false);
        EXPECT_EQ(state(), before);
    }
}
