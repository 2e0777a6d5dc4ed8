#include "UserWorkWindowFixture.h"
#include "VLHistoryCommitListViewController.h"
#include "VLHistoryMenuGenerator.h"
#include "VLHistoryViewController.h"
#include "VLRepositoryViewController.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <ostream>

namespace {

class UndoContinueOfSequence;

// Two commits applied, the first cleanly, the second stopping on its conflict in c.txt.
struct SequenceCase {
    const char* name;
    void (*prepare)(UserWorkWindowFixture&); // before the window opens
    void (*start)(UndoContinueOfSequence&);
    const char* firstSubject; // HEAD's once the first has applied
    const char* continueTitle; // the Continue's undo step, named after the sequence
};

void PrintTo(const SequenceCase& sequence, std::ostream* out)
{
    *out << sequence.name;
}

class UndoContinueOfSequence : public UserWorkWindowFixture,
                               public ::testing::WithParamInterface<SequenceCase> {
public:
    void SetUp() override
    {
        UserWorkWindowFixture::SetUp();
        makeUserWork();
        // No local changes: no stash question comes between the commands.
        git({"reset", "-q", "--hard"});
        git({"clean", "-q", "-f"});
        GetParam().prepare(*this);
        openWindow(QStringLiteral("work"));
    }

    QTableView* historyList() const
    {
        for (auto* list : window->window()->findChildren<QTableView*>(QStringLiteral("historyCommitList")))
            if (list->isVisible())
                return list;
        return nullptr;
    }
    QModelIndex historyRow(const QString& subject) const
    {
        QTableView* list = historyList();
        for (int row = 0; list && row < list->model()->rowCount(); ++row)
            if (list->model()->index(row, 0).data().toString() == subject)
                return list->model()->index(row, 0);
        return {};
    }
    // The rows clicked, the later ones with Ctrl, then the item of the last one's context menu.
    void applyFromHistory(const QStringList& subjects, const QString& item)
    {
        repositoryView().showHistory();
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return std::all_of(subjects.cbegin(), subjects.cend(),
                               [&](const QString& subject) { return historyRow(subject).isValid(); });
        }));
        QTableView* list = historyList();
        QPoint point;
        for (const QString& subject : subjects) {
            const QModelIndex index = historyRow(subject);
            list->scrollTo(index);
            point = list->visualRect(index).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton,
                              subject == subjects.first() ? Qt::NoModifier : Qt::ControlModifier, point);
        }
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, list->viewport()->mapToGlobal(point));
        QApplication::sendEvent(list->viewport(), &event);
        auto* history = dynamic_cast<VLHistoryViewController*>(repositoryView().detailViewController());
        ASSERT_TRUE(history);
        QMenu* menu = history->commitListViewController().menuGenerator().menu();
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions())
            if (action->text().startsWith(item) && action->isEnabled())
                chosen = action;
        menu->hide();
        ASSERT_TRUE(chosen) << "no enabled " << item.toStdString();
        chosen->trigger();
    }
    // As the window does on activation: one reload of everything, until its work is done.
    void refresh()
    {
        bool reloaded = false;
        controller().reloadWithOptions(VLGitReloadRepositoryOptionsAll,
                                       [&](const ErrorPtr&) { reloaded = true; });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
        settle();
    }
    QPushButton* headerButton(const char* name) const
    {
        return window->window()->findChild<QPushButton*>(QString::fromLatin1(name));
    }
    // The header at a stop as the user reads it: its title and its buttons.
    QStringList stopHeader() const
    {
        QStringList shown;
        auto* title = window->window()->findChild<QLabel*>(QStringLiteral("headerTitle"));
        if (title && title->isVisible())
            shown.append(title->text());
        for (const char* name : {"headerContinueButton", "headerAbortButton"})
            if (QPushButton* button = headerButton(name); button && button->isVisible())
                shown.append(button->text());
        return shown;
    }
    QByteArray sequencerFile(const char* name) const
    {
        QFile file(
            QString::fromUtf8(git({"rev-parse", "--git-path", QStringLiteral("sequencer/") + name}).trimmed())
                .prepend(path() + QLatin1Char('/')));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    void click(const char* name)
    {
        QPushButton* button = headerButton(name);
        ASSERT_TRUE(button) << name;
        ASSERT_TRUE(pumpMainQueueUntil([&] { return button->isVisible() && button->isEnabled(); })) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    // The sheet's submit button, once it has loaded the commits.
    void submitSheet(const QString& title)
    {
        QDialog* sheet = shownDialog();
        ASSERT_TRUE(sheet) << "no sheet";
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            const auto buttons = sheet->findChildren<QPushButton*>();
            return std::any_of(buttons.cbegin(), buttons.cend(), [&](QPushButton* button) {
                return button->text() == title && button->isEnabled();
            });
        }));
        answer(title, [](QDialog* shown) {
            if (auto* box = shown->findChild<QCheckBox*>(QStringLiteral("autoCommitBox")))
                box->setChecked(true);
        });
    }
};

const SequenceCase sequenceCases[] = {
    {"CherryPickFromHistory", [](UserWorkWindowFixture&) {},
     [](UndoContinueOfSequence& t) {
         ASSERT_NO_FATAL_FAILURE(t.applyFromHistory({"Feature d", "Clash c"}, "Cherry-Pick 2 Revisions"));
         t.submitSheet(QStringLiteral("Cherry-Pick"));
     },
     "Feature d", "Continue Cherry-Pick"},
    {"Revert",
     [](UserWorkWindowFixture& t) {
         t.commit({{"e.txt", "e\n"}}, "Fourth e");
     },
     [](UndoContinueOfSequence& t) {
         t.merging().revertRevisions({t.hashOf(QStringLiteral("HEAD")), t.hashOf(QStringLiteral("HEAD~2"))},
                                     0, 0);
     },
     "Revert \"Fourth e\"", "Continue Revert"},
};

// Undo of the Continue brings back the stop as it was, resolution staged, git's sequence still in
// progress; Abort from there rewinds to before the first commit was applied.
TEST_P(UndoContinueOfSequence, bringsBackTheStopThatAbortStillRewinds)
{
    const RepositoryFingerprint start = fingerprint();
    ASSERT_NO_FATAL_FAILURE(GetParam().start(*this));
    settle();
    closeShownDialogs();
    ASSERT_EQ(git({"log", "-1", "--format=%s"}), QByteArray(GetParam().firstSubject) + '\n');
    ASSERT_FALSE(git({"ls-files", "-u", "--", "c.txt"}).isEmpty()) << "the second did not stop on c.txt";
    write(QStringLiteral("c.txt"), "c resolved\n");
    git({"add", "c.txt"});
    refresh();
    const RepositoryFingerprint stop = fingerprint();
    const QByteArray todo = sequencerFile("todo");
    const QStringList header = stopHeader();
    ASSERT_EQ(header.size(), 2) << header.join(", ").toStdString();
    ASSERT_EQ(header.value(1), QStringLiteral("Abort"));

    merging().continueMerge();
    settle();
    closeShownDialogs();
    ASSERT_TRUE(stopHeader().filter(QStringLiteral("Abort")).isEmpty());
    ASSERT_TRUE(fingerprint().operationsInProgress.isEmpty()) << "Continue did not end the sequence";
    ASSERT_EQ(undoTitle(), QStringLiteral("Undo ") + QLatin1String(GetParam().continueTitle));
    // Later, as a user's undo comes: the first commit made again is another than the stop's.
    qputenv("GIT_COMMITTER_DATE", "2030-01-01T12:00:00Z");
    ASSERT_TRUE(edit("undo:"));
    settle();
    EXPECT_EQ(takeAlertText(100), QString());
    const RepositoryFingerprint undone = fingerprint();
    EXPECT_EQ(undone, stop) << stop.differences(undone).join('\n').toStdString();
    EXPECT_EQ(sequencerFile("todo"), todo);
    EXPECT_EQ(sequencerFile("abort-safety"), git({"rev-parse", "HEAD"}));
    EXPECT_EQ(git({"show", ":c.txt"}), "c resolved\n");
    EXPECT_EQ(stopHeader(), header);

    ASSERT_NO_FATAL_FAILURE(click("headerAbortButton"));
    if (shownDialog(100))
        answer(QStringLiteral("Abort"));
    settle();
    closeShownDialogs();
    const RepositoryFingerprint aborted = fingerprint();
    EXPECT_EQ(aborted, start) << start.differences(aborted).join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Sequences, UndoContinueOfSequence, ::testing::ValuesIn(sequenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
