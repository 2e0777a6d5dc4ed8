/*
 * Drives the blame and raw file views against real repositories built in temporary folders, mostly
 * with the three-commit history that makeHistory writes. A test shows a VLBlobViewController in a
 * window, pumps the main queue until the background git work has delivered, then checks the
 * columns, popover, selectors, messages or posted notifications. Waiting is part of each such
 * check, since loading goes on after show returns. Two tests put a shell script in git's place to
 * hold a load at a known point. Where markup, direction or wrapping matters, the painted text is
 * recorded, because a label's text property would not show the difference.
 */
#include "GitRunner.h"
#include "KDTableView.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "NotificationCenter.h"
#include "PaintedTextRecorder.h"
#include "ShownAlert.h"
#include "TextContrast.h"
#include "VLActionManager.h"
#include "VLBlameAnnotationView.h"
#include "VLBlameCommitPopover.h"
#include "VLBlameController.h"
#include "VLBlameLineNumberView.h"
#include "VLBlameTextView.h"
#include "VLBlameViewController.h"
#include "VLBlobText.h"
#include "VLBlobViewController.h"
#include "VLContributorsView.h"
#include "VLFileSelectorViewController.h"
#include "VLFileViewController.h"
#include "VLGitBranch.h"
#include "VLGitHelpers.h"
#include "VLGitRefsManagers.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRepository.h"
#include "VLHistoryCommitListModel.h"
#include "VLHistoryItemController.h"
#include "VLPopover.h"
#include "VLRepositoryBlobTouchBarController.h"
#include "VLRepositoryUIController.h"
#include "VLRevisionSelectorViewController.h"
#include "VLSegmentedTouchBarItem.h"
#include "VLSingleLineText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

namespace {

class BlameViewTest : public ModelFixture {
protected:
    // Ann writes five lines, Bob changes the middle one, Carol adds two at the end.
    std::shared_ptr<VLGitRepository> makeHistory()
    {
        folders.makeRepository("repo", false);
        const QList<std::tuple<QString, QByteArray, QString>> commits{
            {"Ann <ann@example.com>", "one\ntwo\nthree\nfour\nfive\n", "Write five lines"},
            {"Bob <bob@example.com>", "one\ntwo\nTHREE\nfour\nfive\n", "Shout the third line"},
            {"Carol <carol@example.com>", "one\ntwo\nTHREE\nfour\nfive\nsix\nseven\n", "Add two lines"},
        };
        // The whole file is rewritten for each commit, and git works out which lines changed. The
        // commits' order matters: HEAD is Carol's, HEAD~1 Bob's and HEAD~2 Ann's.
        for (const auto& [author, contents, subject] : commits) {
            folders.writeFile("repo/notes.txt", contents);
            folders.git({"add", "notes.txt"}, "repo");
            folders.git({"commit", "--quiet", "--author=" + author, "-m", subject}, "repo");
        }
        return makeRecord("repo");
    }

    // Asks git each time, so the result moves on when a test commits again; a test that needs the
    // old commit has to keep the string.
    QString head() const { return QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed()); }

    // Returns void because ASSERT_TRUE needs that. A failure in here ends show but not the test
    // that called it. The final update starts loading for the arguments, and callers wait for the
    // result themselves.
    void show(VLBlobViewController& blob, const std::shared_ptr<VLGitRepository>& repository,
              const VLContentViewArguments& arguments)
    {
        blob.setRepository(repository);
        blob.setArguments(arguments);
        blob.view()->resize(1100, 500);
        blob.view()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(blob.view()));
        blob.update();
    }

    // The blame of makeHistory's notes.txt at its last commit, once loaded.
    bool showLoadedBlameOfNotes(VLBlobViewController& blob)
    {
        const auto repository = makeHistory();
        show(blob, repository, {.revision = head(), .filePath = QStringLiteral("notes.txt"), .showsBlame = true});
        // Returns false when the wait runs out, so callers wrap the call in ASSERT_TRUE.
        return pumpMainQueueUntil([&] { return hasFinished(blob.blameViewController()); });
    }

    // Gives one string for each line, so grouped annotations can be compared with the file's
    // lines. An annotation's parts are separated by two spaces: author, age, subject. The age
    // depends on the clock and is left out, so Ann's first group yields "Ann | Write five lines"
    // twice.
    static QStringList annotationsByLine(const VLBlameAnnotationView& view)
    {
        QStringList texts;
        for (qsizetype line = 0; line < view.rowCount(); ++line) {
            const QString text = view.annotationText(view.groupIndexOfLine(line));
            texts.append(text.section(QStringLiteral("  "), 0, 0) + " | " +
                         text.section(QStringLiteral("  "), 2));
        }
        return texts;
    }

    // Painted text without the marks that set its parts' direction, which draw nothing.
    static QString withoutDirectionMarks(QString text)
    {
        // Strips the left-to-right and right-to-left marks and the directional isolates with their
        // terminator, so that expected strings can be written plainly.
        return text.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{2066}-\\x{2069}]")));
    }

    // The label that shows the subject, with the breaks it may take between the characters.
    static QLabel* subjectLabel(const VLBlameCommitPopover& popover)
    {
        // Zero-width spaces are removed before comparing, because the label holds them as break
        // points while subjectText does not. Null means no label matched.
        for (QLabel* label : popover.findChildren<QLabel*>())
            if (QString(label->text()).remove(QChar(0x200B)) == popover.subjectText())
                return label;
        return nullptr;
    }

    static bool hasFinished(VLBlameViewController& blame)
    {
        // No controller yet counts as unfinished. A failed blame counts as finished, so tests of
        // errors can wait on this too. Just after a change of arguments it may still speak of the
        // earlier blame, so some tests add a condition of their own.
        return blame.blameController() && !blame.blameController()->isLoading();
    }
};

} // namespace

// The header names the file as it is called: a tab reads on one line, not as a wide gap, and
// markup in a name is no markup.
TEST_F(BlameViewTest, theHeaderNamesAFileWithATabOrMarkupOnOneLineAsItIsCalled)
{
    // All the oddly named files go into one commit, so the same short hash ends each expected
    // title.
    folders.makeRepository("repo", false);
    // The expected text is written out where the name should show unchanged, and taken from
    // VLSingleLineText where the tab has to be folded.
    const struct {
        QString name;
        QString shown;
    } cases[] = {
        {"tab\tname.txt", VLSingleLineText::fromText("tab\tname.txt")},
        {"<b>bold</b>.txt", "<b>bold</b>.txt"},
        // Read left to right as the rest of the sentence, not turned round by its first letter.
        {"עברית/קובץ.txt", "עברית/קובץ.txt"},
    };
    for (const auto& c : cases)
        folders.writeFile("repo/" + c.name, "x\n");
    folders.commitAll("repo", "Odd names");
    const auto repository = makeRecord("repo");
    for (const auto& [name, shown] : cases) {
        SCOPED_TRACE(name.toStdString());
        VLBlobViewController blob;
        show(blob, repository, {.revision = head(), .filePath = name, .showsBlame = true});
        auto* title = blob.view()->findChild<QLabel*>(QStringLiteral("blobTitle"));
        ASSERT_TRUE(title);
        // Recording what is painted tells markup shown as written from markup that was
        // interpreted; the label's text would be the same in both cases.
        PaintedTextRecorder painted(title->size());
        title->render(&painted);
        EXPECT_EQ(withoutDirectionMarks(painted.texts().join("")), shown + " at " + head().left(7));
    }
}

TEST_F(BlameViewTest, showsTheTextAndEachLinesCommitInColumnsThatScrollAsOne)
{
    VLBlobViewController blob;
    ASSERT_TRUE(showLoadedBlameOfNotes(blob));
    VLBlameViewController& blame = blob.blameViewController();

    EXPECT_TRUE(blob.blameButton()->isChecked());
    EXPECT_EQ(blob.titleText(), "notes.txt at " + head().left(7));
    // The contributors load apart from the blame, so a finished blame does not mean that their
    // count is there.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !blob.contributorsText().isEmpty(); }));
    EXPECT_EQ(blob.contributorsText(), "3 contributors");
    // Sorted before comparing, since the avatars' order is not what this checks.
    QStringList avatars = blob.contributorsView()->avatarNames();
    avatars.sort();
    EXPECT_EQ(avatars, (QStringList{"Ann", "Bob", "Carol"})) << "one avatar per contributor";
    EXPECT_TRUE(blob.showCommitButton()->isEnabled());
    EXPECT_EQ(blame.statusText(), QString());
    EXPECT_EQ(blame.textView()->blobText().lines(),
              (QStringList{"one", "two", "THREE", "four", "five", "six", "seven"}));
    EXPECT_EQ(blame.lineNumberView()->rowCount(), 7);
    // Ann's lines before and after Bob's change stay two separate groups, although they come from
    // the same commit.
    EXPECT_EQ(annotationsByLine(*blame.annotationView()),
              (QStringList{"Ann | Write five lines", "Ann | Write five lines", "Bob | Shout the third line",
                           "Ann | Write five lines", "Ann | Write five lines", "Carol | Add two lines",
                           "Carol | Add two lines"}));
    // Each annotation is as tall as its lines and level with them.
    const int lineHeight = blame.textView()->lineHeight();
    EXPECT_EQ(blame.annotationView()->rectOfGroup(2),
              QRect(0, 3 * lineHeight, blame.annotationView()->viewport()->width(), 2 * lineHeight));
    // The gutter's divider stays; the annotations' can be dragged.
    EXPECT_FALSE(blame.splitView()->handle(1)->isEnabled());
    // QSplitter's handle(i) stands before widget i, so handle 1 is the gutter's divider and handle
    // 2 the one before the annotations.
    EXPECT_TRUE(blame.splitView()->handle(2)->isEnabled());
}

// A shallow clone's history stops at its cut: the lines git gives to the commit there may be
// anybody's older work, and read so, while a root commit's lines stay its own (see above).
TEST_F(BlameViewTest, theLinesOfTheCommitWhereAShallowClonesHistoryStopsReadAsEarlierHistory)
{
    // Only the folder is needed here, as the source of the clone.
    makeHistory();
    // A plain path would clone locally and ignore the depth.
    folders.git({"clone", "--quiet", "--depth", "2", QUrl::fromLocalFile(folders.path("repo")).toString(),
                 folders.path("shallow")});
    VLBlobViewController blob;
    // head() asks the source repository; a clone keeps commit hashes, so the same revision names
    // the commit in the shallow one.
    show(blob, makeRecord("shallow"),
         {.revision = head(), .filePath = QStringLiteral("notes.txt"), .showsBlame = true});
    VLBlameViewController& blame = blob.blameViewController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return hasFinished(blame); }));
    VLBlameAnnotationView* annotations = blame.annotationView();
    const QString earlier = "Earlier history | ";
    // Depth 2 keeps Carol's and Bob's commits. Bob's has lost its parent, so git gives it Ann's
    // four lines as well as his own: the first five lines read as earlier history and Carol's two
    // keep their author.
    EXPECT_EQ(annotationsByLine(*annotations),
              (QStringList{earlier, earlier, earlier, earlier, earlier, "Carol | Add two lines",
                           "Carol | Add two lines"}));
    EXPECT_TRUE(annotations->annotationText(0).section(QStringLiteral("  "), 1, 1).endsWith(" or earlier"));

    const struct {
        qsizetype line;
        bool explains;
    } cases[] = {{0, true}, {5, false}};
    for (const auto& [line, explains] : cases) {
        SCOPED_TRACE(line);
        // The group is looked up from the line, so the test does not depend on how the lines at
        // the cut are grouped.
        QTest::mouseClick(annotations->viewport(), Qt::LeftButton, {},
                          annotations->rectOfGroup(annotations->groupIndexOfLine(line)).center());
        VLBlameCommitPopover* popover = blame.commitPopover();
        ASSERT_TRUE(popover->isVisible());
        EXPECT_EQ(popover->noteText().contains("history starts at this commit"), explains);
        const auto labels = popover->findChildren<QLabel*>();
        // The note has to be on screen as well as reported. An empty note is excluded first, since
        // it would match any visible label without text.
        EXPECT_EQ(std::any_of(labels.begin(), labels.end(),
                              [&](QLabel* label) {
                                  return label->isVisible() && !popover->noteText().isEmpty() &&
                                         label->text() == popover->noteText();
                              }),
                  explains);
        // Closed so that the next case's click reaches the annotations and opens the popover
        // afresh.
        popover->hide();
    }
}

// Lines changed in the working copy read as such, not with the age and subject git makes up for them.
TEST_F(BlameViewTest, theBlameOfTheWorkingCopySaysWhichLinesAreOnlyThere)
{
    makeHistory();
    // The eighth line is written but not committed, so git has no commit to give it to.
    folders.writeFile("repo/notes.txt", "one\ntwo\nTHREE\nfour\nfive\nsix\nseven\neight\n");
    VLBlobViewController blob;
    show(blob, makeRecord("repo"),
         {.revision = VLGitHelpers::workingTreeRevision(),
          .filePath = QStringLiteral("notes.txt"),
          .showsBlame = true});
    VLBlameViewController& blame = blob.blameViewController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return hasFinished(blame); }));
    const VLBlameAnnotationView& annotations = *blame.annotationView();
    ASSERT_EQ(annotations.rowCount(), 8);
    EXPECT_EQ(annotations.annotationText(annotations.groupIndexOfLine(7)),
              "Not Committed Yet  only in the working copy");
    EXPECT_EQ(annotationsByLine(annotations).mid(5, 2),
              (QStringList{"Carol | Add two lines", "Carol | Add two lines"}));
}

TEST_F(BlameViewTest, scrollingAnyColumnScrollsTheOthers)
{
    folders.makeRepository("repo", false);
    QByteArray text;
    // Four hundred lines are far more than a window 500 pixels high can show, so there is room to
    // scroll.
    for (int line = 1; line <= 400; ++line)
        text += "line " + QByteArray::number(line) + '\n';
    folders.writeFile("repo/long.txt", text);
    folders.commitAll("repo", "long");
    const auto repository = makeRecord("repo");
    VLBlobViewController blob;
    show(blob, repository, {.revision = head(), .filePath = QStringLiteral("long.txt"), .showsBlame = true});
    VLBlameViewController& blame = blob.blameViewController();
    // The row count is awaited as well as the blame, because a scroll value set before the text is
    // there would be cut to a shorter range.
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return hasFinished(blame) && blame.textView()->rowCount() == 400; }));

    blame.annotationView()->verticalScrollBar()->setValue(50 * blame.textView()->lineHeight());
    EXPECT_EQ(blame.textView()->verticalScrollBar()->value(), 50 * blame.textView()->lineHeight());
    EXPECT_EQ(blame.lineNumberView()->verticalScrollBar()->value(), 50 * blame.textView()->lineHeight());
    EXPECT_EQ(blame.textView()->lineAtPoint(QPoint(5, 1)), 50);
    QTest::keyClick(blame.textView(), Qt::Key_PageDown);
    // A delta of -120 is one notch of a usual wheel, turned towards the user. Key and wheel both
    // go to the text column, so this checks the opposite direction from the scroll above, which
    // began in the annotations.
    QWheelEvent wheel(QPointF(5, 5), blame.textView()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(blame.textView()->viewport(), &wheel);
    const int scrolled = blame.textView()->verticalScrollBar()->value();
    EXPECT_GT(scrolled, 50 * blame.textView()->lineHeight());
    EXPECT_EQ(blame.annotationView()->verticalScrollBar()->value(), scrolled);
    EXPECT_EQ(blame.lineNumberView()->verticalScrollBar()->value(), scrolled);

    // The annotations before the line numbers, then back after the text: the columns still scroll
    // as one and the gutter's divider beside the text stays fixed.
    for (const int orientation : {0, 1}) {
        SCOPED_TRACE(orientation);
        blame.setBlameAnnotationOrientation(orientation);
        // Lets the splitter lay out its reordered columns before their positions are read.
        QCoreApplication::processEvents();
        const int annotationX = blame.annotationView()->geometry().x();
        if (orientation == 1)
            EXPECT_GT(annotationX, blame.textView()->geometry().x());
        else
            EXPECT_LT(annotationX, blame.lineNumberView()->geometry().x());
        // The handle is found through the text view's index, because the order of the widgets
        // differs between the two orientations.
        EXPECT_FALSE(blame.splitView()->handle(blame.splitView()->indexOf(blame.textView()))->isEnabled());
        // Each orientation scrolls to its own line, 20 and then 21, so a position left over from
        // the first pass cannot satisfy the second.
        blame.textView()->verticalScrollBar()->setValue((20 + orientation) * blame.textView()->lineHeight());
        EXPECT_EQ(blame.annotationView()->verticalScrollBar()->value(),
                  (20 + orientation) * blame.textView()->lineHeight());
    }
}

TEST_F(BlameViewTest, aClickShowsTheCommitBesideItsAnnotationAndADoubleClickOpensTheCommit)
{
    VLBlobViewController blob;
    ASSERT_TRUE(showLoadedBlameOfNotes(blob));
    VLBlameViewController& blame = blob.blameViewController();
    VLBlameAnnotationView* annotations = blame.annotationView();

    // Group 1 is Bob's single line, so the popover should describe HEAD~1.
    QTest::mouseClick(annotations->viewport(), Qt::LeftButton, {}, annotations->rectOfGroup(1).center());
    ASSERT_TRUE(blame.commitPopover()->isVisible());
    EXPECT_EQ(blame.commitPopover()->subjectText(), "Shout the third line");
    EXPECT_EQ(blame.commitPopover()->authorText(), "Bob <bob@example.com>");
    EXPECT_EQ(blame.commitPopover()->hashText(),
              QString::fromLatin1(folders.git({"rev-parse", "HEAD~1"}, "repo").trimmed()));
    // Closed so that the double click below starts with no popover up.
    blame.commitPopover()->hide();

    // Declared before the observer, whose lambda refers to it: locals are destroyed in reverse
    // order, so the list outlives the token.
    QStringList shownRevisions;
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLRepositoryUIShowCommitNotification), nullptr,
        [&](const Notification& notification) {
            shownRevisions.append(notification.userInfo.value(VLRepositoryUIRevisionKey).toString());
        });
    // Group 3 is Carol's, the commit at HEAD.
    QTest::mouseDClick(annotations->viewport(), Qt::LeftButton, {}, annotations->rectOfGroup(3).center());
    EXPECT_EQ(shownRevisions, QStringList{head()});
}

// A very long author's name gives way in its row: how long ago and the subject still read.
TEST_F(BlameViewTest, anAnnotationCutsAVeryLongAuthorsNameAndKeepsTheAgeAndSubjectInSight)
{
    folders.makeRepository("repo", false);
    folders.writeFile("repo/notes.txt", "one\n");
    folders.git({"add", "notes.txt"}, "repo");
    // Thirty repeats of six characters, less the trailing space: 179 characters, too long for the
    // annotations' column.
    const QString name = QString("Carla ").repeated(30).trimmed();
    folders.git({"commit", "--quiet", "--author=" + name + " <carla@example.com>", "-m", "Write one line"},
                "repo");
    VLBlobViewController blob;
    show(blob, makeRecord("repo"),
         {.revision = head(), .filePath = QStringLiteral("notes.txt"), .showsBlame = true});
    VLBlameViewController& blame = blob.blameViewController();
    // The annotation is awaited as well, so that there is something to paint.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return hasFinished(blame) && !blame.annotationView()->annotationText(0).isEmpty(); }));
    VLBlameAnnotationView* annotations = blame.annotationView();

    PaintedTextRecorder painted(annotations->viewport()->size());
    annotations->viewport()->render(&painted);
    // The painted row is split at the same double spaces as the annotation's own text, giving
    // author, age and subject.
    const QStringList parts = withoutDirectionMarks(painted.texts().join("")).split(QStringLiteral("  "));
    ASSERT_EQ(parts.size(), 3) << parts.join(" | ").toStdString();
    // The name keeps its start and ends in an ellipsis; the subject below has to be complete.
    EXPECT_TRUE(parts[0].startsWith("Carla Carla") && parts[0].endsWith(QChar(0x2026)))
        << parts[0].toStdString();
    EXPECT_FALSE(parts[1].isEmpty());
    EXPECT_EQ(parts[2], "Write one line");
}

// A right-to-left name keeps the age after it whole, as a Latin one does; the age's number was drawn
// on the name's far side.
TEST_F(BlameViewTest, anAnnotationKeepsTheAgeWholeAfterARightToLeftName)
{
    // Years old, so that the age has a number in it.
    const QString name = QStringLiteral("דוד כהן");
    // The time is in seconds since 1970, followed by the zone, as fast-import expects. Author and
    // committer share the line, so the age is the same whichever of the two it is taken from.
    const QByteArray person = name.toUtf8() + " <david@example.com> 1500000000 +0200\n";
    // The data lengths count bytes, not characters: five Hebrew letters of two bytes, a space, two
    // digits and the line feed make 14. The file's "one" and its line feed make 4.
    folders.makeRepositoryFromFastImport("commit refs/heads/main\nauthor " + person + "committer " + person +
                                         "data 14\nתיקון 42\nM 644 inline notes.txt\ndata 4\none\n\n");
    VLBlobViewController blob;
    show(blob, makeRecord("repo"),
         {.revision = head(), .filePath = QStringLiteral("notes.txt"), .showsBlame = true});
    VLBlameViewController& blame = blob.blameViewController();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return hasFinished(blame) && !blame.annotationView()->annotationText(0).isEmpty(); }));
    VLBlameAnnotationView* annotations = blame.annotationView();
    const QString age = annotations->annotationText(0).section(QStringLiteral("  "), 1, 1);
    // Makes sure the case is a real one: an age without a number could not show the number out of
    // place.
    ASSERT_TRUE(age.contains(QRegularExpression("\\d"))) << age.toStdString();

    PaintedTextRecorder painted(annotations->viewport()->size());
    annotations->viewport()->render(&painted);
    const QString drawn = withoutDirectionMarks(painted.texts().join(""));
    // Name, age and their separators have to come in this order in what was painted, so a number
    // drawn apart from its words would break the match.
    EXPECT_TRUE(drawn.contains(name + "  " + age + "  ")) << drawn.toStdString();
}

TEST_F(BlameViewTest, theAnnotationClickedIsNoLongerSelectedInTheBlameOfAnotherRevision)
{
    VLBlobViewController blob;
    ASSERT_TRUE(showLoadedBlameOfNotes(blob));
    VLBlameViewController& blame = blob.blameViewController();
    VLBlameAnnotationView* annotations = blame.annotationView();
    QTest::mouseClick(annotations->viewport(), Qt::LeftButton, {}, annotations->rectOfGroup(1).center());
    ASSERT_EQ(annotations->selectedGroupIndex(), 1);

    // At Bob's commit the file has five lines in three groups, and group 1 is his line there too.
    // The old index would still be valid, so it has to be cleared on purpose.
    const QString previous = QString::fromLatin1(folders.git({"rev-parse", "HEAD~1"}, "repo").trimmed());
    blob.setArguments({.revision = previous, .filePath = QStringLiteral("notes.txt"), .showsBlame = true});
    blob.update();
    // hasFinished alone could be true of the blame already shown; the revision tells that the new
    // one has taken its place.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return hasFinished(blame) && blame.blameController()->revision() == previous; }));
    EXPECT_EQ(annotations->selectedGroupIndex(), -1);
    // Either no popover at all or a hidden one will do.
    EXPECT_FALSE(blame.commitPopover() && blame.commitPopover()->isVisible());
}

// The hash, author and date are secondary, but read as text: each line stands out from the
// popover's background at least 3 : 1 (a disabled label's grey gave 1.5 : 1).
TEST_F(BlameViewTest, theCommitPopoverShowsItsHashAuthorAndDateLegibly)
{
    VLBlobViewController blob;
    ASSERT_TRUE(showLoadedBlameOfNotes(blob));
    VLBlameViewController& blame = blob.blameViewController();
    VLBlameAnnotationView* annotations = blame.annotationView();
    QTest::mouseClick(annotations->viewport(), Qt::LeftButton, {}, annotations->rectOfGroup(1).center());
    VLBlameCommitPopover* popover = blame.commitPopover();
    ASSERT_TRUE(popover->isVisible());

    for (const QString& text : {popover->hashText(), popover->authorText(), popover->dateText()}) {
        QLabel* label = nullptr;
        // The labels are found by the text they show, so a line that the popover reports but does
        // not display fails the assertion below.
        for (QLabel* child : popover->findChildren<QLabel*>())
            if (child->text() == text)
                label = child;
        ASSERT_TRUE(label) << text.toStdString();
        EXPECT_GE(TextContrast::ofWidget(label), 3.0) << text.toStdString();
    }
}

// The popover dates the commit as its annotation does, by when it was committed, and by the day: a
// rebased commit read "3 minutes ago" beside its popover's author date of years before.
TEST_F(BlameViewTest, theCommitPopoverShowsTheDayTheCommitWasCommitted)
{
    folders.makeRepository("repo", false);
    folders.writeFile("repo/notes.txt", "one\n");
    folders.git({"add", "notes.txt"}, "repo");
    // The two dates lie more than a year apart, so a popover that used the author's date could not
    // pass.
    const qint64 committed = 1615032000;            // 6 March 2021, 12:00 UTC
    // The git process inherits these variables and takes its dates from them.
    qputenv("GIT_AUTHOR_DATE", "1577880000 +0000"); // 1 January 2020
    qputenv("GIT_COMMITTER_DATE", QByteArray::number(committed) + " +0000");
    folders.git({"commit", "--quiet", "-m", "Rebased later"}, "repo");
    // Removed straight after the commit, or commits made by later tests in this process would
    // carry the same dates.
    qunsetenv("GIT_AUTHOR_DATE");
    qunsetenv("GIT_COMMITTER_DATE");
    VLBlobViewController blob;
    show(blob, makeRecord("repo"),
         {.revision = head(), .filePath = QStringLiteral("notes.txt"), .showsBlame = true});
    VLBlameViewController& blame = blob.blameViewController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return hasFinished(blame); }));
    VLBlameAnnotationView* annotations = blame.annotationView();
    QTest::mouseClick(annotations->viewport(), Qt::LeftButton, {}, annotations->rectOfGroup(0).center());
    ASSERT_TRUE(blame.commitPopover()->isVisible());
    // The expected day is worked out in the local time zone and the default locale's short format,
    // so the test does not depend on the machine's settings.
    EXPECT_EQ(blame.commitPopover()->dateText(),
              QLocale().toString(QDateTime::fromSecsSinceEpoch(committed).toLocalTime().date(),
                                 QLocale::ShortFormat));
}

// A subject with a run too long for a line (a path, a URL) wraps inside the run at the popover's
// edge: every line of it is read whole.
TEST_F(BlameViewTest, theCommitPopoverWrapsASubjectsOverlongRunAtItsEdge)
{
    folders.makeRepository("repo", false);
    folders.writeFile("repo/notes.txt", "one\n");
    folders.git({"add", "notes.txt"}, "repo");
    // The word has 36 characters and is repeated four times: a run of 144 characters without a
    // space, between two ordinary words.
    const QString subject = "Move " + QString("averyveryverylongwordwithoutanybreak").repeated(4) + " aside";
    folders.git({"commit", "--quiet", "-m", subject}, "repo");
    VLBlobViewController blob;
    show(blob, makeRecord("repo"),
         {.revision = head(), .filePath = QStringLiteral("notes.txt"), .showsBlame = true});
    VLBlameViewController& blame = blob.blameViewController();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return hasFinished(blame) && !blame.annotationView()->annotationText(0).isEmpty(); }));
    VLBlameAnnotationView* annotations = blame.annotationView();
    QTest::mouseClick(annotations->viewport(), Qt::LeftButton, {}, annotations->rectOfGroup(0).center());
    VLBlameCommitPopover* popover = blame.commitPopover();
    ASSERT_TRUE(popover->isVisible());

    QLabel* label = subjectLabel(*popover);
    ASSERT_TRUE(label);
    PaintedTextRecorder painted(label->size());
    label->render(&painted);
    // Spaces are dropped from both sides, because a space where a line wraps need not be painted,
    // and zero-width spaces because they are only break points. What is left must be the whole
    // subject.
    EXPECT_EQ(painted.texts().join("").remove(QChar(0x200B)).remove(' '), QString(subject).remove(' '));
    // A span's second value is its right end. QRect's right() is the last pixel inside the
    // rectangle, so one more is allowed for the edge itself.
    for (const auto& span : painted.textSpans())
        EXPECT_LE(span.second, label->contentsRect().right() + 1);
}

// Markup in a subject is no markup: the popover reads it as written.
TEST_F(BlameViewTest, theCommitPopoverShowsMarkupInASubjectAsWritten)
{
    folders.makeRepository("repo", false);
    folders.writeFile("repo/notes.txt", "one\n");
    folders.git({"add", "notes.txt"}, "repo");
    folders.git({"commit", "--quiet", "-m", "Use <b>bold</b> here"}, "repo");
    VLBlobViewController blob;
    show(blob, makeRecord("repo"),
         {.revision = head(), .filePath = QStringLiteral("notes.txt"), .showsBlame = true});
    VLBlameViewController& blame = blob.blameViewController();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return hasFinished(blame) && !blame.annotationView()->annotationText(0).isEmpty(); }));
    VLBlameAnnotationView* annotations = blame.annotationView();
    QTest::mouseClick(annotations->viewport(), Qt::LeftButton, {}, annotations->rectOfGroup(0).center());
    ASSERT_TRUE(blame.commitPopover()->isVisible());

    QLabel* subject = subjectLabel(*blame.commitPopover());
    ASSERT_TRUE(subject);
    // Painted text is compared, since interpreted markup would drop the tags from the drawing
    // while the label's text kept them.
    PaintedTextRecorder painted(subject->size());
    subject->render(&painted);
    EXPECT_EQ(painted.texts().join(""), "Use <b>bold</b> here");
}

// The first click of a double click shows the popover, so the second comes while it is up: through
// the window, as the user's clicks come, the double click still opens the commit and the popover goes.
TEST_F(BlameViewTest, aDoubleClickOpensTheCommitThoughTheFirstClickShowedThePopover)
{
    VLBlobViewController blob;
    ASSERT_TRUE(showLoadedBlameOfNotes(blob));
    VLBlameViewController& blame = blob.blameViewController();
    VLBlameAnnotationView* annotations = blame.annotationView();
    QStringList shownRevisions;
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLRepositoryUIShowCommitNotification), nullptr,
        [&](const Notification& notification) {
            shownRevisions.append(notification.userInfo.value(VLRepositoryUIRevisionKey).toString());
        });
    // The events go to the window rather than to the annotations' viewport, so an open popover
    // gets its say in them first, as with real clicks.
    QWidget* window = annotations->window();
    const QPoint point = annotations->viewport()->mapTo(window, annotations->rectOfGroup(1).center());
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, point);
    // Group 1 is Bob's, so one double click should report HEAD~1 exactly once.
    EXPECT_EQ(shownRevisions,
              QStringList{QString::fromLatin1(folders.git({"rev-parse", "HEAD~1"}, "repo").trimmed())});
    EXPECT_FALSE(blame.commitPopover()->isVisible());

    // A click elsewhere, or Escape, closes it.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, point);
    // Each way of closing starts from a popover that is known to be open, or a hidden one would
    // prove nothing.
    ASSERT_TRUE(blame.commitPopover()->isVisible());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {},
                      blame.textView()->mapTo(window, blame.textView()->rect().center()));
    EXPECT_FALSE(blame.commitPopover()->isVisible());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, point);
    ASSERT_TRUE(blame.commitPopover()->isVisible());
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(blame.commitPopover()->isVisible());
    // The single clicks that opened the popover again must not have opened the commit as well.
    EXPECT_EQ(shownRevisions.size(), 1);
}

TEST_F(BlameViewTest, aSlowBlameOfThePreviousFileNeverShowsOnTheNextOneAndItsGitIsStopped)
{
    const auto repository = makeHistory();
    // Dana's commit adds a second file, whose blame has one line and an author who does not occur
    // in notes.txt, so the two results cannot be confused.
    folders.writeFile("repo/other.txt", "other\n");
    folders.git({"add", "other.txt"}, "repo");
    folders.git({"commit", "--quiet", "--author=Dana <dana@example.com>", "-m", "Other file"}, "repo");
    // A git that holds the blame of notes.txt until the test releases it (or ten seconds pass),
    // and notes when it got that far and when it went on.
    const QString held = folders.path("held");
    // The three marker files are the conversation with the script: it creates "held" when it
    // starts waiting, the test creates "released", and the script creates "ran" if it gets past
    // the wait.
    const QString released = folders.path("released");
    const QString ran = folders.path("ran");
    // The script stops only for a command line with "blame" followed by notes.txt and passes all
    // others on. It polls 200 times at 0.05 seconds, which gives the ten seconds. The last
    // argument is git's path, read before the settings change below; read afterwards, it would
    // name the script, which would then run itself.
    folders.writeFile(
        "slow-git",
        QStringLiteral("#!/bin/sh\n"
                       "case \"$*\" in *blame*notes.txt*)\n"
                       "  touch '%1'; n=0\n"
                       "  while [ ! -e '%2' ] && [ $n -lt 200 ]; do sleep 0.05; n=$((n+1)); done\n"
                       "  touch '%3';;\n"
                       "esac\n"
                       "exec '%4' \"$@\"\n")
            .arg(held, released, ran, GitRunner::executablePath())
            .toUtf8());
    // The script has to be executable to be started in git's place.
    QFile::setPermissions(folders.path("slow-git"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const GitRunner::Settings settings = GitRunner::settings();
    GitRunner::updateSettings(
        [&](GitRunner::Settings& changed) { changed.executablePath = folders.path("slow-git"); });
    // A shared_ptr made with a deleter runs it even for a null pointer, so the settings come back
    // however the test ends, a failed ASSERT included. Being declared before the view, it does so
    // after the view is gone.
    const std::shared_ptr<void> restore(nullptr, [&](void*) { GitRunner::setSettings(settings); });

    VLBlobViewController blob;
    show(blob, repository, {.revision = head(), .filePath = QStringLiteral("notes.txt"), .showsBlame = true});
    VLBlameViewController& blame = blob.blameViewController();
    // The marker proves that the blame of notes.txt is under way before the file is changed.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QFile::exists(held); }));
    blob.setArguments({.revision = head(), .filePath = QStringLiteral("other.txt"), .showsBlame = true});
    blob.update();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return hasFinished(blame); }));
    // Released only after the other file's blame has finished, so a surviving script would deliver
    // its result last, when it could do harm.
    folders.writeFile("released", "");
    // The script looks every 50 milliseconds, so 300 give it time to go on if it is still alive.
    // Draining the queue then lets a late result reach the view before the checks.
    QTest::qWait(300);
    drainMainQueue();

    EXPECT_EQ(blame.textView()->blobText().lines(), QStringList{"other"});
    EXPECT_EQ(annotationsByLine(*blame.annotationView()), QStringList{"Dana | Other file"});
    // The held blame was stopped before it could go on.
    EXPECT_FALSE(QFile::exists(ran));
}

// The contributors count beside the title is secondary, yet it reads: a disabled label's grey gave
// 1.6 : 1.
TEST_F(BlameViewTest, theContributorsCountReadsAgainstTheBar)
{
    const auto repository = makeHistory();
    VLBlobViewController blob;
    show(blob, repository, {.revision = head(), .filePath = QStringLiteral("notes.txt"), .showsBlame = true});
    // The label is measured once the count is there, so that its visibility can be asserted too.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !blob.contributorsText().isEmpty(); }));
    auto* count = blob.view()->findChild<QLabel*>(QStringLiteral("blobContributors"));
    ASSERT_TRUE(count && count->isVisible());
    EXPECT_GE(TextContrast::ofWidget(count), 3.0);
}

TEST_F(BlameViewTest, theContributorsCountShowsOnlyOnceTheirLoadHasEnded)
{
    const auto repository = makeHistory();
    // A git that holds the contributions' log until the test releases it (or ten seconds pass).
    const QString held = folders.path("held");
    const QString released = folders.path("released");
    // As in the test above, but this script holds a log that names notes.txt and leaves no mark on
    // leaving the loop, since here the command is meant to finish. Git's path is again read before
    // the settings are replaced.
    folders.writeFile(
        "slow-git",
        QStringLiteral("#!/bin/sh\n"
                       "case \"$*\" in *log*notes.txt*)\n"
                       "  touch '%1'; n=0\n"
                       "  while [ ! -e '%2' ] && [ $n -lt 200 ]; do sleep 0.05; n=$((n+1)); done;;\n"
                       "esac\n"
                       "exec '%3' \"$@\"\n")
            .arg(held, released, GitRunner::executablePath())
            .toUtf8());
    QFile::setPermissions(folders.path("slow-git"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const GitRunner::Settings settings = GitRunner::settings();
    GitRunner::updateSettings(
        [&](GitRunner::Settings& changed) { changed.executablePath = folders.path("slow-git"); });
    const std::shared_ptr<void> restore(nullptr, [&](void*) { GitRunner::setSettings(settings); });

    VLBlobViewController blob;
    show(blob, repository, {.revision = head(), .filePath = QStringLiteral("notes.txt"), .showsBlame = true});
    // From here the log is known to have started and to be waiting.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QFile::exists(held); }));
    // Runs whatever is already queued, so that a count shown too early would be seen by the next
    // check.
    drainMainQueue();
    EXPECT_EQ(blob.contributorsText(), "") << "nothing counted yet";
    folders.writeFile("released", "");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !blob.contributorsText().isEmpty(); }));
    EXPECT_EQ(blob.contributorsText(), "3 contributors");
}

TEST_F(BlameViewTest, aFailedBlameSaysWhyAndTheIndexOffersOnlyTheRawFile)
{
    const auto repository = makeHistory();
    VLBlobViewController blob;
    show(blob, repository,
         {.revision = head(), .filePath = QStringLiteral("missing.txt"), .showsBlame = true});
    VLBlameViewController& blame = blob.blameViewController();
    // A blame that fails also ends its loading, so the usual wait serves here.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return hasFinished(blame); }));
    // git's own reason follows the failure.
    EXPECT_TRUE(blame.statusText().startsWith("The file could not be read: "))
        << qPrintable(blame.statusText());
    EXPECT_TRUE(blame.statusText().contains("missing.txt")) << qPrintable(blame.statusText());
    EXPECT_EQ(blame.annotationView()->rowCount(), 0);

    // An empty revision stands for the index. Blame is asked for all the same, to check that the
    // view falls back to the raw file.
    blob.setArguments({.revision = QString(), .filePath = QStringLiteral("notes.txt"), .showsBlame = true});
    blob.update();
    EXPECT_FALSE(blob.blameButton()->isEnabled());
    EXPECT_TRUE(blob.rawButton()->isChecked());
    EXPECT_EQ(blob.titleText(), "notes.txt in the index");
    // The index is no commit.
    EXPECT_FALSE(blob.showCommitButton()->isEnabled());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !blob.fileViewController().isLoading(); }));
    // The index holds notes.txt as Carol committed it, seven lines.
    EXPECT_EQ(blob.fileViewController().textView()->blobText().lines().size(), 7);
}

// A file that cannot be read (one not at the revision, a name git stores in bytes that are no
// UTF-8) shows no lines: those of the file shown before stayed under its error.
TEST_F(BlameViewTest, aFileThatCannotBeReadShowsNoneOfThePreviousFilesLines)
{
    VLBlobViewController blob;
    ASSERT_TRUE(showLoadedBlameOfNotes(blob));
    VLBlameViewController& blame = blob.blameViewController();
    // The columns have to be filled first, or finding them empty at the end would show nothing.
    ASSERT_EQ(blame.textView()->rowCount(), 7);

    blob.setArguments({.revision = head(), .filePath = QStringLiteral("missing.txt"), .showsBlame = true});
    blob.update();
    // The error text is awaited before hasFinished, because the latter could still be true of the
    // blame shown before.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return blame.statusText().startsWith("The file could not be read: ");
    })) << qPrintable(blame.statusText());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return hasFinished(blame); }));
    // All three columns are checked, since each keeps a row count of its own.
    EXPECT_EQ(blame.textView()->rowCount(), 0);
    EXPECT_EQ(blame.lineNumberView()->rowCount(), 0);
    EXPECT_EQ(blame.annotationView()->rowCount(), 0);
    EXPECT_TRUE(blame.statusText().contains("missing.txt")) << qPrintable(blame.statusText());
}

// git's reason names the file, and a name with markup reads in it as it is called, in the blame and
// in the raw file alike.
TEST_F(BlameViewTest, aFailedLoadNamesAFileWithMarkupAsItIsCalled)
{
    const auto repository = makeHistory();
    const QString name = QStringLiteral("<b>gone</b>.txt");
    // Each mode shows its failure in a label of its own, found by object name.
    const struct {
        bool showsBlame;
        const char* label;
    } cases[] = {{true, "blameStatus"}, {false, "fileViewPlaceholder"}};
    for (const auto& [showsBlame, labelName] : cases) {
        SCOPED_TRACE(labelName);
        VLBlobViewController blob;
        show(blob, repository, {.revision = head(), .filePath = name, .showsBlame = showsBlame});
        auto* label = blob.view()->findChild<QLabel*>(QString::fromLatin1(labelName));
        ASSERT_TRUE(label);
        // The wait is on the label itself, so it works for both modes without asking either
        // controller.
        ASSERT_TRUE(
            pumpMainQueueUntil([&] { return label->text().startsWith("The file could not be read"); }));
        PaintedTextRecorder painted(label->size());
        label->render(&painted);
        // The name's tags must be in the painted text; interpreted as markup they would have
        // vanished from it.
        EXPECT_TRUE(painted.texts().join("").contains(name)) << painted.texts().join("").toStdString();
    }
}

TEST_F(BlameViewTest, theRawFileShowsTextBinaryAndHugeFilesAsTheUserCanReadThem)
{
    folders.makeRepository("repo", false);
    // Five lines past the limit: enough to be cut, and a number that tells the full text from the
    // shortened one.
    QByteArray huge;
    for (int line = 1; line <= VLBlobText::LineLimit + 5; ++line)
        huge += QByteArray::number(line) + '\n';
    folders.writeFile("repo/huge.txt", huge);
    // A Latin-1 line beside a UTF-8 one: each reads as itself.
    folders.writeFile("repo/latin1.txt", "caf\xe9\nna\xc3\xafve\n");
    // The length 9 is passed because the bytes contain zeros, at which a plain C string would end.
    // With the hundred bytes after them the file has 109, the number the message gives.
    folders.writeFile("repo/image.bin", QByteArray("\x89PNG\r\n\0\0\0", 9) + QByteArray(100, 'x'));
    folders.writeFile("repo/run.sh", "#!/bin/sh\necho hi\n");
    // Old Mac line ends: no line feed at all, so the last CR is the file's own.
    folders.writeFile("repo/mac.txt", "one\rtwo\r");
    folders.writeFile("repo/dos.txt", "one\r\ntwo\r\n");
    folders.writeFile("repo/empty.txt", "");
    QFile::setPermissions(folders.path("repo/run.sh"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The link's target is relative. Git stores the target's path as the link's contents, so the
    // view should show "run.sh" and not the script's lines.
    QFile::link("run.sh", folders.path("repo/link"));
    folders.commitAll("repo", "files");
    const auto repository = makeRecord("repo");

    // An empty message means that the text shows without any remark. The huge file has both lines
    // and a message, and a file that is missing, binary or empty has a message alone.
    const struct {
        const char* path;
        QStringList firstLines;
        QString message;
    } cases[] = {
        {"latin1.txt", {QStringLiteral("caf\u00E9"), QStringLiteral("na\u00EFve")}, ""},
        {"image.bin", {}, "Binary file, 109 bytes"},
        {"run.sh", {"#!/bin/sh", "echo hi"}, ""},
        {"mac.txt", {"one\rtwo\r"}, ""},
        {"dos.txt", {"one", "two"}, ""},
        {"link", {"run.sh"}, ""},
        {"empty.txt", {}, "Empty file"},
        {"huge.txt",
         {"1", "2"},
         QStringLiteral("File too large to show: the first %1 lines are shown.")
             .arg(QLocale().toString(100000))},
        {"nothing-here.txt", {}, "The file could not be read"},
    };
    for (const auto& [path, firstLines, message] : cases) {
        SCOPED_TRACE(path);
        VLBlobViewController blob;
        show(blob, repository,
             {.revision = head(), .filePath = QString::fromUtf8(path), .showsBlame = false});
        VLFileViewController& file = blob.fileViewController();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !file.isLoading(); }));
        // Two lines are enough to recognise each file and keep the huge one's comparison small.
        EXPECT_EQ(file.textView()->blobText().lines().mid(0, 2), firstLines);
        // Only a binary file offers to be saved instead of shown.
        EXPECT_EQ(file.saveButton()->isVisible(), QByteArray(path) == "image.bin");
        // Only the beginning is compared, because a failure goes on with git's own reason.
        if (message.isEmpty())
            EXPECT_EQ(file.messageText(), QString());
        else
            EXPECT_TRUE(file.messageText().startsWith(message)) << qPrintable(file.messageText());
        // A message in place of the text reads at a glance.
        if (auto* placeholder = blob.view()->findChild<QLabel*>(QStringLiteral("fileViewPlaceholder"));
            placeholder && placeholder->isVisible() && !placeholder->text().isEmpty())
            EXPECT_GE(TextContrast::ofWidget(placeholder), 3.0);
        else
            EXPECT_FALSE(firstLines.isEmpty()) << "no message shows in place of the text";
    }

    VLBlobViewController blob;
    show(blob, repository, {.revision = head(), .filePath = QStringLiteral("huge.txt"), .showsBlame = false});
    VLFileViewController& file = blob.fileViewController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !file.isLoading(); }));
    // The button is there because the text was cut at the limit.
    ASSERT_TRUE(file.showAnywayButton()->isVisible());
    QTest::mouseClick(file.showAnywayButton(), Qt::LeftButton);
    // Checked right after the click without pumping the queue, so the full text has to be in place
    // when the click returns.
    EXPECT_EQ(file.textView()->blobText().lineCount(), VLBlobText::LineLimit + 5);
    EXPECT_EQ(file.messageText(), QString());
}

TEST_F(BlameViewTest, homeAndEndReachTheFirstAndTheLastLineOfALongFile)
{
    folders.makeRepository("repo", false);
    QByteArray lines;
    for (int line = 1; line <= 3000; ++line)
        lines += "line " + QByteArray::number(line) + '\n';
    folders.writeFile("repo/long.txt", lines);
    folders.commitAll("repo", "long");
    const auto repository = makeRecord("repo");
    for (const bool showsBlame : {false, true}) {
        SCOPED_TRACE(showsBlame ? "blame" : "raw file");
        VLBlobViewController blob;
        show(blob, repository,
             {.revision = head(), .filePath = QStringLiteral("long.txt"), .showsBlame = showsBlame});
        // Both modes use the same kind of text view, so the same keys are tried on each.
        VLBlameTextView* text =
            showsBlame ? blob.blameViewController().textView() : blob.fileViewController().textView();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return text->blobText().lineCount() == 3000; }));
        // The keys are meant for the focused text view.
        text->setFocus();
        QTest::keyClick(text, Qt::Key_End);
        const QRect sight = text->viewport()->rect();
        // A point one line height above the viewport's bottom should lie in the last line, 2999
        // counted from zero.
        EXPECT_EQ(text->lineAtPoint(QPoint(0, sight.bottom() - text->lineHeight())), 2999);
        QTest::keyClick(text, Qt::Key_Home);
        EXPECT_EQ(text->lineAtPoint(QPoint(0, 0)), 0);
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        // Control with End has to go to the end as well. The top line depends on the window's
        // height, so the limit leaves almost a hundred lines for the visible part.
        EXPECT_GT(text->lineAtPoint(QPoint(0, 0)), 2900);
    }
}

TEST_F(BlameViewTest, savingABinaryFileOverOneInTheFolderAsksFirstAndCancelKeepsTheUsersFile)
{
    folders.makeRepository("repo", false);
    const QByteArray bytes = QByteArray("\x89PNG\r\n\0\0\0", 9) + QByteArray(100, 'x');
    folders.writeFile("repo/image.bin", bytes);
    // A second binary file with different contents, to be shown later while the question about the
    // first is still open.
    folders.writeFile("repo/other.bin", QByteArray("\0other", 6));
    folders.commitAll("repo", "files");
    const auto repository = makeRecord("repo");
    // Lies outside the repository and stands for the user's own file of the same name.
    folders.writeFile("mine/image.bin", "my own picture");
    const QString folder = folders.path("mine");
    // Reads the file afresh at each call. A file that cannot be opened gives an empty array, which
    // equals neither the user's text nor the saved bytes.
    const auto contents = [&] {
        QFile file(folder + "/image.bin");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The button is found by its title, as the user would; the failure is reported when no title
    // matches.
    const auto click = [](QMessageBox* alert, const QString& title) {
        for (QAbstractButton* button : alert->buttons())
            if (button->text() == title)
                return QTest::mouseClick(button, Qt::LeftButton);
        ADD_FAILURE() << "no button " << title.toStdString();
    };

    VLBlobViewController blob;
    show(blob, repository,
         {.revision = head(), .filePath = QStringLiteral("image.bin"), .showsBlame = false});
    VLFileViewController& file = blob.fileViewController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !file.isLoading(); }));
    // Return takes the default button, which must not be the one that replaces the user's file.
    for (const char* answer : {"Return", "Cancel", "Replace"}) {
        SCOPED_TRACE(answer);
        // Called directly with a folder, so no folder dialog has to be operated. The question then
        // waits for its answer while the test goes on.
        file.saveIntoFolder(QUrl::fromLocalFile(folder));
        // The question and the answer are of the file saved, whatever the view shows by then.
        if (QByteArray(answer) == "Replace")
            show(blob, repository,
                 {.revision = head(), .filePath = QStringLiteral("other.bin"), .showsBlame = false});
        QMessageBox* alert = shownAlert();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->text(),
                  "“image.bin” already exists in “" + folder + "”. Do you want to replace it?");
        EXPECT_EQ(contents(), "my own picture") << "nothing written before the answer";
        if (QByteArray(answer) == "Return")
            QTest::keyClick(alert, Qt::Key_Return);
        else
            click(alert, answer);
        // Lets the work that follows the answer run before the next question is asked.
        drainMainQueue();
    }
    // The bytes must be those of image.bin, although the view had moved on to other.bin before
    // Replace was clicked.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return contents() == bytes; }));
    // The folder must hold the one file and nothing else, such as a temporary or renamed copy.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"image.bin"});
}

TEST_F(BlameViewTest, theTouchBarSwitchesBetweenRawAndBlameAndOffersBlameOnlyAtACommit)
{
    const auto repository = makeHistory();
    VLBlobViewController blob;
    show(blob, repository, {.revision = head(), .filePath = QStringLiteral("notes.txt"), .showsBlame = true});
    VLRepositoryBlobTouchBarController& bar = blob.touchBarController();
    const QStringList identifiers = bar.touchBar().defaultItemIdentifiers;
    ASSERT_EQ(identifiers.size(), 3);
    // The bar's order is modes, revision, file. The cast gives null for an item of another type,
    // which the assertion below catches.
    auto* modes = dynamic_cast<VLSegmentedTouchBarItem*>(bar.itemForIdentifier(identifiers.first()));
    VLTouchBarItem* revisions = bar.itemForIdentifier(identifiers.at(1));
    VLTouchBarItem* files = bar.itemForIdentifier(identifiers.last());
    ASSERT_TRUE(modes && revisions && files);
    // The items send their actions through the window's responders, so they need to know the
    // window before they are validated or triggered.
    revisions->setWindow(blob.view()->window());
    files->setWindow(blob.view()->window());
    bar.validateTouchBarItems();
    EXPECT_EQ(revisions->text(), "Select Revision");
    EXPECT_TRUE(revisions->isEnabled());
    EXPECT_EQ(files->text(), "Select File");
    EXPECT_TRUE(files->isEnabled());
    files->trigger();
    EXPECT_TRUE(blob.fileSelectorViewController().popover().isShown())
        << "the bar's item opens the file selector";
    // Closed again so that the open selector does not interfere with the segments.
    blob.fileSelectorViewController().cancel();
    // Segment 0 is raw and segment 1 is blame, the mode this view was opened in.
    EXPECT_EQ(modes->selectedSegment(), 1);

    // The buttons in the window and the segments in the bar show the same mode, so a click on one
    // must move the other.
    modes->segmentClicked(0);
    EXPECT_TRUE(blob.rawButton()->isChecked());
    EXPECT_EQ(modes->selectedSegment(), 0);
    modes->segmentClicked(1);
    EXPECT_TRUE(blob.blameButton()->isChecked());

    // The index has no commit to blame at.
    blob.setArguments({.revision = QString(), .filePath = QStringLiteral("notes.txt"), .showsBlame = true});
    blob.update();
    // Blame was asked for in the arguments, yet at the index the raw segment is selected and the
    // blame segment is disabled.
    EXPECT_EQ(modes->selectedSegment(), 0);
    EXPECT_FALSE(modes->subItems().last()->isEnabled());
}

TEST_F(BlameViewTest, theFileSelectorOffersTheRevisionsFilesByPartsOfTheirPathAndShowsTheChosenOne)
{
    // A folder, an executable, a link and a submodule beside the file shown, then a later commit
    // that adds a file the earlier revision lacks.
    const QByteArray time = "1700000000 +0000\n";
    // Builds one file entry for fast-import: mode, path, byte count, contents. For notes.txt it
    // gives "M 100644 inline notes.txt", then "data 4" and the text. The count comes from the byte
    // array, so it always fits the contents.
    const auto file = [](const char* mode, const QByteArray& path, const QByteArray& contents) {
        return QByteArray("M ") + mode + " inline " + path + "\ndata " + QByteArray::number(contents.size()) +
               '\n' + contents + '\n';
    };
    const QByteArray header = "commit refs/heads/main\nauthor Ann <ann@example.com> " + time +
                              "committer Ann <ann@example.com> " + time;
    // Mode 100755 is an executable, 120000 a symbolic link and 160000 a submodule, which needs
    // only a commit's hash and no object behind it. The second commit names the same branch, so it
    // takes the first as its parent and keeps its files.
    folders.makeRepositoryFromFastImport(
        header + "data 5\nfirst" + file("100644", "notes.txt", "one\n") +
        file("100644", "docs/read me.txt", "hello\n") + file("100644", "docs/Notes-old.txt", "old\n") +
        file("100755", "run.sh", "#!/bin/sh\n") + file("120000", "link", "notes.txt") +
        "M 160000 0123456789abcdef0123456789abcdef01234567 sub\n\n" + header + "data 6\nsecond" +
        file("100644", "later.txt", "later\n") + '\n');
    const auto repository = makeRecord("repo");
    const QString first = QString::fromLatin1(folders.git({"rev-parse", "main~1"}, "repo").trimmed());
    VLBlobViewController blob;
    show(blob, repository, {.revision = first, .filePath = QStringLiteral("notes.txt"), .showsBlame = true});
    VLFileSelectorViewController& selector = blob.fileSelectorViewController();
    QTest::mouseClick(blob.fileButton(), Qt::LeftButton);
    ASSERT_TRUE(selector.popover().isShown());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !selector.isLoading(); }));
    // The revision's files, no folder or submodule; the file shown is selected.
    EXPECT_EQ(selector.rowTexts(),
              (QStringList{"docs/Notes-old.txt", "docs/read me.txt", "link", "notes.txt", "run.sh"}));
    // Counted from zero, notes.txt is the fourth of the five rows.
    EXPECT_EQ(selector.tableView()->selectedRow(), 3);

    QLineEdit* search = selector.searchField();
    // Case is ignored, the parts may come in any order and extra spaces do not matter. The last
    // search names a file that exists only in the later commit, so nothing matches and the list
    // says so.
    const struct {
        const char* typed;
        QStringList rows;
    } searches[] = {
        {"notes", {"docs/Notes-old.txt", "notes.txt"}},
        {"ME DOCS", {"docs/read me.txt"}},
        {"docs/read  me", {"docs/read me.txt"}},
        {"later", {"No file matches"}},
    };
    for (const auto& [typed, rows] : searches) {
        search->clear();
        QTest::keyClicks(search, typed);
        EXPECT_EQ(selector.rowTexts(), rows) << typed;
    }

    QStringList posted;
    // Returns the token so that the caller keeps it. The name is a pointer copied into the lambda,
    // which is fine because the notification names are constants.
    const auto observe = [&](const char* name) {
        return NotificationCenter::defaultCenter().addObserver(
            QString::fromLatin1(name), nullptr, [&posted, name](const Notification& notification) {
                posted.append(QString::fromLatin1(name) + " " +
                              notification.userInfo.value(VLRepositoryUIFilePathKey).toString() + " @" +
                              notification.userInfo.value(VLRepositoryUIRevisionKey).toString());
            });
    };
    // Both kinds are recorded with their names, so the final comparison also shows that the chosen
    // file opens in the mode the view was in.
    const ObserverToken blames = observe(VLRepositoryUIShowBlameNotification);
    const ObserverToken raws = observe(VLRepositoryUIShowRawFileNotification);
    search->clear();
    // Of the five files only "docs/read me.txt" contains this, so Return has a single row to take.
    QTest::keyClicks(search, "read");
    QTest::keyClick(search, Qt::Key_Return);
    EXPECT_FALSE(selector.popover().isShown()) << "a choice closes the selector";
    // In the raw mode at the index, HEAD's files stand for the index's and the chosen one shows there.
    blob.setArguments({.revision = QString(), .filePath = QStringLiteral("notes.txt"), .showsBlame = false});
    blob.update();
    QTest::mouseClick(blob.fileButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !selector.isLoading(); }));
    // The later file is offered now, which shows that the list comes from HEAD and not from the
    // first commit.
    EXPECT_TRUE(selector.rowTexts().contains("later.txt"));
    search->clear();
    QTest::keyClicks(search, "later");
    QTest::keyClick(search, Qt::Key_Return);
    // The first choice keeps the revision that was shown; the second, made at the index, carries
    // HEAD's commit.
    EXPECT_EQ(
        posted,
        (QStringList{QString::fromLatin1(VLRepositoryUIShowBlameNotification) + " docs/read me.txt @" + first,
                     QString::fromLatin1(VLRepositoryUIShowRawFileNotification) + " later.txt @" +
                         QString::fromLatin1(folders.git({"rev-parse", "main"}, "repo").trimmed())}));

    // A revision that names no commit says so in the list.
    blob.setArguments({.revision = QString(40, QLatin1Char('e')), .filePath = QStringLiteral("notes.txt")});
    blob.update();
    // The error takes the place of the files as a single row.
    QTest::mouseClick(blob.fileButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !selector.isLoading(); }));
    ASSERT_EQ(selector.rowTexts().size(), 1);
    EXPECT_TRUE(selector.rowTexts().first().startsWith("The files could not be listed"))
        << qPrintable(selector.rowTexts().first());
    selector.cancel();
}

// A tab or line break in a name reads on the row's one line, and the row still opens that file.
TEST_F(BlameViewTest, theFileSelectorShowsANameWithATabOrLineBreakOnOneLineAndOpensThatFile)
{
    folders.makeRepository("repo", false);
    // In the order in which the selector should list them; the second is the file shown at first.
    const QStringList names{"line\nbreak.txt", "tab\tname.txt"};
    for (const QString& name : names)
        folders.writeFile("repo/" + name, "x\n");
    folders.commitAll("repo", "Odd names");
    VLBlobViewController blob;
    show(blob, makeRecord("repo"), {.revision = head(), .filePath = names[1], .showsBlame = true});
    VLFileSelectorViewController& selector = blob.fileSelectorViewController();
    QTest::mouseClick(blob.fileButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !selector.isLoading(); }));
    // The rows show the folded names, while the notification below has to carry the real one.
    EXPECT_EQ(selector.rowTexts(),
              (QStringList{VLSingleLineText::fromPath(names[0]), VLSingleLineText::fromPath(names[1])}));

    QStringList blamed;
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLRepositoryUIShowBlameNotification), nullptr,
        [&](const Notification& notification) {
            blamed.append(notification.userInfo.value(VLRepositoryUIFilePathKey).toString());
        });
    // Only the first name contains "line", so the filter leaves the row whose text differs from
    // its path.
    QTest::keyClicks(selector.searchField(), "line");
    QTest::keyClick(selector.searchField(), Qt::Key_Return);
    EXPECT_EQ(blamed, QStringList{names[0]});
}

// The files read as a file chooser lists them, not in git's byte order, and a double click on one
// shows it.
TEST_F(BlameViewTest, theFileSelectorListsFilesAsAFileChooserDoesAndShowsTheDoubleClickedOne)
{
    folders.makeRepository("repo", false);
    // Chosen so that byte order would go wrong in three ways: capitals before small letters,
    // file10 before file2, and docs-old.txt before the docs folder, since the hyphen sorts before
    // the slash.
    for (const char* name :
         {"B.txt", "a.txt", "file10.txt", "file2.txt", "docs/Z.txt", "docs/y.txt", "docs-old.txt"})
        folders.writeFile(QStringLiteral("repo/") + QLatin1String(name), "x\n");
    folders.commitAll("repo", "Files");
    VLBlobViewController blob;
    show(blob, makeRecord("repo"),
         {.revision = head(), .filePath = QStringLiteral("a.txt"), .showsBlame = true});
    VLFileSelectorViewController& selector = blob.fileSelectorViewController();
    QTest::mouseClick(blob.fileButton(), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !selector.isLoading(); }));
    // Letters are compared without case, digits by their number, and a folder's files stay
    // together ahead of the longer name that begins the same.
    const QStringList listed{"a.txt",        "B.txt",     "docs/y.txt", "docs/Z.txt",
                             "docs-old.txt", "file2.txt", "file10.txt"};
    ASSERT_EQ(selector.rowTexts(), listed);

    QStringList blamed;
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLRepositoryUIShowBlameNotification), nullptr,
        [&](const Notification& notification) {
            blamed.append(notification.userInfo.value(VLRepositoryUIFilePathKey).toString());
        });
    KDTableView* table = selector.tableView();
    // The click lands on the row's visible rectangle, found through its place in the expected
    // order, which the assertion above has just confirmed.
    const QPoint row =
        table->visualRect(table->model()->index(int(listed.indexOf("file10.txt")), 0)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row);
    // The real sequence is a click, then a double click on the same row; the file must be reported
    // once for both.
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, row);
    EXPECT_EQ(blamed, QStringList{"file10.txt"});
    EXPECT_FALSE(selector.popover().isShown()) << "a choice closes the selector";
}

// The working copy has no tree to list: HEAD's files stand for it, and the chosen one shows as it is
// on disk, or as HEAD has it once deleted there.
TEST_F(BlameViewTest, theFileSelectorOfTheWorkingCopyOffersHEADsFilesAndShowsTheChosenOneOnDisk)
{
    folders.makeRepository("repo", false);
    for (const char* name : {"kept.txt", "gone.txt", "shown.txt"})
        folders.writeFile(QStringLiteral("repo/") + QLatin1String(name), "x\n");
    folders.commitAll("repo", "Files");
    // Deleted on disk but not committed, so HEAD still has it.
    QFile::remove(folders.path("repo/gone.txt"));
    // An untracked file is in no commit, so it must not be among the files offered.
    folders.writeFile("repo/untracked.txt", "new\n");
    VLBlobViewController blob;
    show(blob, makeRecord("repo"),
         {.revision = VLGitHelpers::workingTreeRevision(), .filePath = QStringLiteral("shown.txt")});
    VLFileSelectorViewController& selector = blob.fileSelectorViewController();
    QStringList shown;
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLRepositoryUIShowRawFileNotification), nullptr,
        [&](const Notification& notification) {
            shown.append(notification.userInfo.value(VLRepositoryUIFilePathKey).toString() + " @" +
                         notification.userInfo.value(VLRepositoryUIRevisionKey).toString());
        });
    // The test only observes the request and does not follow it, so the view stays on shown.txt
    // and the selector is opened from there both times.
    for (const char* chosen : {"kept", "gone"}) {
        QTest::mouseClick(blob.fileButton(), Qt::LeftButton);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !selector.isLoading(); }));
        EXPECT_EQ(selector.rowTexts(), (QStringList{"gone.txt", "kept.txt", "shown.txt"}));
        // The search field is not cleared by the test, so the second round also depends on the
        // reopened selector taking the new text by itself.
        QTest::keyClicks(selector.searchField(), chosen);
        QTest::keyClick(selector.searchField(), Qt::Key_Return);
    }
    // The file on disk opens at the working copy; the deleted one falls back to HEAD's commit.
    EXPECT_EQ(shown,
              (QStringList{"kept.txt @" + VLGitHelpers::workingTreeRevision(), "gone.txt @" + head()}));
}

// The header names the commit HEAD is on as HEAD, and the commit's short hash once HEAD has left it.
TEST_F(BlameViewTest, theHeaderReadsHEADWhileHEADIsOnTheCommitShown)
{
    // The title can read HEAD only when the repository's branches are known, so this test installs
    // the refs managers and loads the branches, which the tests expecting a short hash do not.
    VLGitRefsManagers::install();
    const auto repository = makeHistory();
    const auto reloadBranches = [&] {
        auto reload = std::make_shared<VLGitReloadRepositoryAction>(repository);
        // Restricts the reload to branches, which is all the title depends on.
        reload->setOptions(qint64(VLGitReloadRepositoryOption::Branches));
        VLActionManager::sharedManager().performAction(reload);
    };
    reloadBranches();
    // Kept as a string, because head() will give the new commit after the next one is made.
    const QString shown = head();
    // The reload is asynchronous; the view is opened once HEAD's branch points at the commit.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return repository->headBranch() && repository->headBranch()->commitHash() == shown; }));
    VLBlobViewController blob;
    show(blob, repository, {.revision = shown, .filePath = QStringLiteral("notes.txt"), .showsBlame = true});
    EXPECT_EQ(blob.titleText(), "notes.txt at HEAD");

    // As a terminal would, while the file shows.
    folders.writeFile("repo/notes.txt", "eight\n");
    folders.commitAll("repo", "Rewrite the notes");
    reloadBranches();
    // No update is called on the view: the reloaded branches alone must change the title.
    EXPECT_TRUE(pumpMainQueueUntil([&] { return blob.titleText() == "notes.txt at " + shown.left(7); }))
        << blob.titleText().toStdString();
}

// The index and the working copy are no commit: the file's history opens at HEAD's.
TEST_F(BlameViewTest, fileHistoryOfTheFileInTheIndexOrTheWorkingCopyOpensAtHEAD)
{
    VLGitRefsManagers::install();
    const auto repository = makeHistory();
    auto reload = std::make_shared<VLGitReloadRepositoryAction>(repository);
    reload->setOptions(qint64(VLGitReloadRepositoryOption::Branches));
    VLActionManager::sharedManager().performAction(reload);
    // Without a loaded HEAD branch there would be no commit at which to open the history.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return repository->headBranch() != nullptr; }));
    QStringList opened;
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLRepositoryUIShowFileHistoryNotification), nullptr,
        [&](const Notification& notification) {
            opened.append(notification.userInfo.value(VLRepositoryUIFilePathKey).toString() + " @" +
                          notification.userInfo.value(VLRepositoryUIRevisionKey).toString());
        });
    // The first revision is the working copy, the second, empty one the index.
    for (const QString& revision : {VLGitHelpers::workingTreeRevision(), QString()}) {
        VLBlobViewController blob;
        show(blob, repository, {.revision = revision, .filePath = QStringLiteral("notes.txt")});
        ASSERT_TRUE(blob.fileHistoryButton()->isEnabled());
        QTest::mouseClick(blob.fileHistoryButton(), Qt::LeftButton);
    }
    // Both requests carry the commit's hash instead of the revision the view had.
    EXPECT_EQ(opened, (QStringList{"notes.txt @" + head(), "notes.txt @" + head()}));
}

TEST_F(BlameViewTest, theRevisionSelectorOffersTheCommitsOfTheFileAndShowsItsBlameAtTheChosenOne)
{
    const auto repository = makeHistory();
    // This commit does not touch notes.txt, so HEAD itself must be absent from the selector
    // although the view is open there.
    folders.writeFile("repo/other.txt", "other\n");
    folders.git({"add", "other.txt"}, "repo");
    folders.git({"commit", "--quiet", "-m", "Add another file"}, "repo");
    VLBlobViewController blob;
    show(blob, repository, {.revision = head(), .filePath = QStringLiteral("notes.txt"), .showsBlame = true});
    auto* button = blob.view()->findChild<QToolButton*>(QStringLiteral("revisionSelectorButton"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), "Revision…");
    QTest::mouseClick(button, Qt::LeftButton);
    VLRevisionSelectorViewController& selector = blob.revisionSelectorViewController();
    ASSERT_TRUE(selector.popover().isShown());
    // The selector fills its list in the background, and its controller or model may not exist
    // yet, so both are tested before they are used.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return selector.itemController() && !selector.itemController()->isLoading() && selector.listModel() &&
               selector.listModel()->rowCount() > 0;
    }));
    QStringList rows;
    for (int row = 0; row < selector.listModel()->rowCount(); ++row)
        rows.append(selector.listModel()->index(row, 0).data().toString());
    // Newest first, and without "Add another file".
    EXPECT_EQ(rows, (QStringList{"Add two lines", "Shout the third line", "Write five lines"}));

    QStringList posted;
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLRepositoryUIShowBlameNotification), nullptr,
        [&posted](const Notification& notification) {
            posted.append(notification.userInfo.value(VLRepositoryUIFilePathKey).toString() + " @" +
                          notification.userInfo.value(VLRepositoryUIRevisionKey).toString());
        });
    selector.searchField()->clear();
    QTest::keyClicks(selector.searchField(), "Shout");
    // Filtering loads again, so the single row has to be awaited before Return can choose it.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return !selector.itemController()->isLoading() && selector.listModel()->rowCount() == 1; }));
    QTest::keyClick(selector.searchField(), Qt::Key_Return);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !posted.isEmpty(); }));
    // With the commit for other.txt on top, Carol's is HEAD~1 and Bob's, the one chosen, HEAD~2.
    EXPECT_EQ(posted,
              QStringList{"notes.txt @" +
                          QString::fromLatin1(folders.git({"rev-parse", "HEAD~2"}, "repo").trimmed())});
}

// The commit that deleted the file is among its commits; choosing it shows the file as it was just
// before, not git's "exists on disk, but not in" the commit.
TEST_F(BlameViewTest, theRevisionSelectorShowsTheFileBeforeTheCommitThatDeletedIt)
{
    const auto repository = makeHistory();
    // Leaves five commits: the three of makeHistory, the removal at HEAD~1 and the return of the
    // file at HEAD.
    folders.git({"rm", "--quiet", "notes.txt"}, "repo");
    folders.git({"commit", "--quiet", "-m", "Remove the notes"}, "repo");
    folders.writeFile("repo/notes.txt", "back\n");
    folders.commitAll("repo", "Bring the notes back");
    const auto hashOf = [this](const char* revision) {
        return QString::fromLatin1(folders.git({"rev-parse", revision}, "repo").trimmed());
    };
    QStringList shown;
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLRepositoryUIShowRawFileNotification), nullptr,
        [&shown](const Notification& notification) {
            shown.append(notification.userInfo.value(VLRepositoryUIRevisionKey).toString());
        });
    for (const char* chosen : {"Remove", "Bring"}) {
        VLBlobViewController blob;
        show(blob, repository, {.revision = head(), .filePath = QStringLiteral("notes.txt")});
        VLRevisionSelectorViewController& selector = blob.revisionSelectorViewController();
        QTest::mouseClick(blob.revisionButton(), Qt::LeftButton);
        QTest::keyClicks(selector.searchField(), chosen);
        // Waits until the filter has left one commit, so Return cannot pick a different one.
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return selector.itemController() && !selector.itemController()->isLoading() &&
                   selector.listModel() && selector.listModel()->rowCount() == 1;
        })) << chosen;
        // The list grows over both rounds, so the wait compares with the length before this
        // choice.
        const qsizetype count = shown.size();
        QTest::keyClick(selector.searchField(), Qt::Key_Return);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return shown.size() > count; })) << chosen;
    }
    // The removal at HEAD~1 leads to HEAD~2, the last commit that still had the file; the commit
    // that brought it back is shown as it is.
    EXPECT_EQ(shown, (QStringList{hashOf("HEAD~2"), hashOf("HEAD")}));
}

// git blames a binary file too, but its lines mean nothing: the view says so and numbers no rows.
TEST_F(BlameViewTest, theBlameOfAFileTooLargeToShowEndsAtItsShownLinesAndSaysSo)
{
    folders.makeRepository("repo", false);
    QByteArray huge;
    // Five lines beyond the limit, which the text must leave out and the other columns must not
    // number.
    for (int line = 1; line <= VLBlobText::LineLimit + 5; ++line)
        huge += QByteArray::number(line) + '\n';
    folders.writeFile("repo/huge.txt", huge);
    folders.commitAll("repo", "huge");
    const auto repository = makeRecord("repo");
    VLBlobViewController blob;
    show(blob, repository, {.revision = head(), .filePath = QStringLiteral("huge.txt"), .showsBlame = true});
    VLBlameViewController& blame = blob.blameViewController();
    // Has a timeout of its own, since git has to blame more lines than the view will show.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return hasFinished(blame) && blame.textView()->blobText().lineCount() > 0; }, 120000));
    EXPECT_EQ(blame.statusText(), QStringLiteral("File too large to show: the first %1 lines are shown.")
                                      .arg(QLocale().toString(VLBlobText::LineLimit)));
    // All three columns end at the same line, or they could not scroll as one.
    EXPECT_EQ(blame.lineNumberView()->rowCount(), VLBlobText::LineLimit);
    EXPECT_EQ(blame.textView()->rowCount(), VLBlobText::LineLimit);
    EXPECT_EQ(blame.annotationView()->rowCount(), VLBlobText::LineLimit);
}

// A binary file, and an empty one, say why no line shows, instead of blank columns.
TEST_F(BlameViewTest, aBinaryOrEmptyFileShowsItsMessageAndNoNumberedRows)
{
    folders.makeRepository("repo", false);
    // Nine bytes with an explicit length, because of the zeros among them, and a hundred more: the
    // 109 of the expected message.
    folders.writeFile("repo/logo.bin", QByteArray("\x89PNG\r\n\0\0\0", 9) + QByteArray(100, 'x'));
    folders.writeFile("repo/empty.txt", "");
    folders.commitAll("repo", "logo");
    const auto repository = makeRecord("repo");
    const struct {
        const char* path;
        const char* message;
    } cases[] = {
        {"logo.bin", "Binary file, 109 bytes"},
        {"empty.txt", "Empty file"},
    };
    for (const auto& [path, message] : cases) {
        SCOPED_TRACE(path);
        VLBlobViewController blob;
        show(blob, repository, {.revision = head(), .filePath = QString::fromUtf8(path), .showsBlame = true});
        VLBlameViewController& blame = blob.blameViewController();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return hasFinished(blame); }));
        // The message's beginning is compared, which leaves room for more after it.
        EXPECT_TRUE(blame.statusText().startsWith(message)) << qPrintable(blame.statusText());
        // An empty file counts as no lines here, not as one blank line with a number.
        EXPECT_EQ(blame.lineNumberView()->rowCount(), 0);
        EXPECT_EQ(blame.textView()->rowCount(), 0);
        EXPECT_EQ(blame.annotationView()->rowCount(), 0);
    }
}

// Blame of an untracked file shown from the working copy says, in the user's words, that the file
// has no history yet, not git's "no such path in HEAD" nor "(No error message given)".
TEST_F(BlameViewTest, theBlameOfAnUntrackedFileSaysItHasNoHistoryYet)
{
    makeHistory();
    // Written but never added, so the file exists on disk and in no commit.
    folders.writeFile("repo/new.txt", "new\n");
    VLBlobViewController blob;
    show(blob, makeRecord("repo"),
         {.revision = VLGitHelpers::workingTreeRevision(),
          .filePath = QStringLiteral("new.txt"),
          .showsBlame = true});
    VLBlameViewController& blame = blob.blameViewController();
    // The failure ends the loading as a result would.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return hasFinished(blame); }));
    // Compared in full, so that nothing of git's own wording can follow the sentence.
    EXPECT_EQ(
        blame.statusText(),
        "The annotations could not be loaded: “new.txt” has no history yet: it has never been committed.");
}
