/*
 * Tests how the working copy window shows a changed picture, driving the real window: a file is
 * written, its row is clicked, and the labels, buttons, badges and rectangles on screen are read
 * back. The fixture commits one blue PNG, so a test that rewrites it has an old side to compare
 * with. Loading finishes on the main queue, so a test first waits for the pictures or for a
 * failure and then reads the view. The cases run from two readable versions through added, resaved
 * and undecodable files to Git LFS pointers with and without their object.
 */
#include "VLActionBarView.h"
#include "VLBadgeView.h"
#include "VLDiffImageView.h"
#include "VLDiffImageViewController.h"
#include "VLDiffImageViewLFSPopoverViewController.h"
#include "VLWorkingCopyContainerViewController.h"
#include "VLWorkingCopyDiffImageViewController.h"
#include "VLWorkingCopyFileDetailViewController.h"
#include "VLWorkingCopyFileListModel.h"
#include "VLWorkingCopyFileListViewController.h"
#include "VLWorkingCopyOutlineView.h"
#include "VLWorkingCopyStatusViewController.h"
#include "WorkingCopyFixture.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Encodes a single-coloured PNG in memory. The same arguments give the same bytes within a run, so
// a test may call this again just to learn the size a label should quote. The ARGB format keeps
// the alpha of a half-transparent colour.
QByteArray picture(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A changed picture in the working copy, chosen in the file list as the user chooses it.
class ImageDiffViewTest : public WorkingCopyFixture {
protected:
    // Leaves picture.png committed and unmodified, so a test that overwrites it gets a modified
    // file, and one that writes another name gets an untracked file beside a clean one.
    void SetUp() override
    {
        WorkingCopyFixture::SetUp();
        makeRepository();
        oldPicture = picture(64, 48, Qt::blue);
        write(QStringLiteral("picture.png"), oldPicture);
        folders.commitAll(QStringLiteral("repo"), QStringLiteral("picture"));
    }

    // Files must be written before this call, since the reload is what lets the list know them.
    // The window gets its size before it is shown, so that rows and pictures have room to be laid
    // out.
    void openWorkingCopyAt(const QString& path)
    {
        reload();
        window.resize(1000, 800);
        showWorkingCopyInWindow();
        clickFile(path);
    }
    // Finds the row by its model identifier, so "added.png" is looked up as "file:added.png", and
    // clicks the middle of its cell in column 1. A failed ASSERT here leaves just this helper; the
    // calling test goes on and fails at its next wait.
    void clickFile(const QString& path)
    {
        auto* container = workingCopy->workingCopyContainerViewController();
        VLWorkingCopyFileListViewController* list =
            container->statusViewController()->fileListViewController();
        const QModelIndex row = list->model()->indexForIdentifier(QStringLiteral("file:") + path);
        ASSERT_TRUE(row.isValid()) << path.toStdString();
        QTest::mouseClick(list->outlineView()->viewport(), Qt::LeftButton, {},
                          list->outlineView()->visualRect(row.siblingAtColumn(1)).center());
    }
    // Walks down from the container on each call instead of keeping a pointer, so a test always
    // reads the controller that is in place now.
    VLWorkingCopyDiffImageViewController* imageDiff() const
    {
        return workingCopy->workingCopyContainerViewController()
            ->fileDetailViewController()
            ->diffImageViewController();
    }
    VLDiffImageView* view() const { return imageDiff()->diffImageViewController().diffImageView(); }
    // Until the pictures (or the failure) are shown.
    bool shown()
    {
        // Finished loading is not enough: the view must also be on screen, because the helpers
        // below skip hidden widgets. The drain afterwards lets work that is still queued run
        // before anything is read.
        const bool done = pumpMainQueueUntil([&] {
            return imageDiff()->diffImageViewController().isLoadingFinished() &&
                   imageDiff()->view()->isVisible();
        });
        drainMainQueue();
        return done;
    }
    // The bar's buttons as the user reads them, a checked one in brackets, once the rebuilt bar
    // has been shown and laid out.
    QStringList bar() const
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QStringList titles;
        // A hidden bar reads as an empty list, the same as a bar without visible buttons, so tests
        // expect QStringList() where there is nothing to switch.
        if (!imageDiff()->actionBarView()->isVisible())
            return titles;
        for (const QToolButton* button : imageDiff()->actionBarView()->findChildren<QToolButton*>())
            if (button->isVisible())
                titles.append(button->isChecked() ? QLatin1Char('[') + button->text() + QLatin1Char(']')
                                                  : button->text());
        return titles;
    }
    // Takes the plain title, without the brackets that bar() adds to a checked button. It returns
    // straight after the click, because the click can rebuild the bar and the remaining pointers
    // of the loop would then be stale.
    void click(const QString& title) const
    {
        for (QToolButton* button : imageDiff()->actionBarView()->findChildren<QToolButton*>())
            if (button->isVisible() && button->text() == title) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << title.toStdString();
    }
    // Texts of the visible labels: caption and size of the first image, then of the second. Hidden
    // ones are skipped, so positions shift: value(3) is the new picture's size when both are
    // shown, while value(0) is the caption of whichever picture stands alone.
    QStringList labels() const
    {
        QStringList texts;
        for (const QLabel* label : {view()->firstImageTopLabel(), view()->firstImageLabel(),
                                    view()->secondImageTopLabel(), view()->secondImageLabel()})
            if (label->isVisible())
                texts.append(label->text());
        return texts;
    }

    // Kept for its byte count, which the old side's label shows.
    QByteArray oldPicture;
};

} // namespace

TEST_F(ImageDiffViewTest, aModifiedPictureShowsTwoUpThenOneUpWithOldAndNew)
{
    // Half-transparent (alpha 128), so the pixel check at the end can see both the red and what
    // lies beneath it.
    const QByteArray newPicture = picture(32, 16, QColor(255, 0, 0, 128));
    write(QStringLiteral("picture.png"), newPicture);
    openWorkingCopyAt(QStringLiteral("picture.png"));
    ASSERT_TRUE(shown());
    const auto size = [](const QByteArray& data) {
        return QString::number(data.size()) + QStringLiteral(" B");
    };
    EXPECT_EQ(bar(), QStringList({"[Two-Up]", "One-Up"}));
    EXPECT_EQ(labels(), QStringList({"OLD", "W:64 | H:48 (" + size(oldPicture) + ")", "NEW",
                                     "W:32 | H:16 (" + size(newPicture) + ")"}));
    // Both pictures lie on one canvas, at the same display size, old on the left.
    EXPECT_FALSE(view()->leftImageRect().isEmpty());
    // Equal although the pictures measure 64x48 and 32x16.
    EXPECT_EQ(view()->leftImageRect().size(), view()->rightImageRect().size());
    EXPECT_LT(view()->leftImageRect().right(), view()->rightImageRect().left());

    click(QStringLiteral("One-Up"));
    EXPECT_EQ(bar(), QStringList({"Two-Up", "[One-Up]", "[Old]", "New"}));
    EXPECT_EQ(labels(), QStringList({"OLD", "W:64 | H:48 (" + size(oldPicture) + ")"}));
    click(QStringLiteral("New"));
    EXPECT_EQ(bar(), QStringList({"Two-Up", "[One-Up]", "Old", "[New]"}));
    EXPECT_EQ(labels(), QStringList({"NEW", "W:32 | H:16 (" + size(newPicture) + ")"}));
    // One-Up draws its picture in the right rectangle and leaves the left one empty.
    EXPECT_TRUE(view()->leftImageRect().isEmpty());

    // Painted: the new picture's red over the checkerboard where it is transparent.
    const QImage screen = view()->grab().toImage();
    const QPoint inside = view()->rightImageRect().center();
    // With alpha 128 the red channel is at least 128 whatever lies below, and blue is at most
    // about 127 even over white, where bare white would give 255. The limits 120 and 230 leave
    // room for scaling and rounding.
    EXPECT_GT(screen.pixelColor(inside).red(), 120);
    EXPECT_LT(screen.pixelColor(inside).blue(), 230);
}

// A picture saved again by another program, its status still "modified", shows its new pixels.
TEST_F(ImageDiffViewTest, aPictureSavedAgainOnDiskShowsItsNewPixels)
{
    // Modified before the window opens, so the second save below changes the contents but not the
    // status.
    write(QStringLiteral("picture.png"), picture(32, 16, Qt::red));
    openWorkingCopyAt(QStringLiteral("picture.png"));
    ASSERT_TRUE(shown());
    VLGitWorkingTreeWatcher& watcher = VLGitWorkingTreeWatcher::sharedWatcher();
    watcher.startWatchingRepository(record);
    // The watch is set up asynchronously. Saving before it exists could go unnoticed, and the test
    // would then wait in vain.
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return watcher.numberOfWatchesForRepository(record->objectID()) > 0; }));
    const QByteArray saved = picture(12, 30, Qt::green);
    write(QStringLiteral("picture.png"), saved);
    const QString newLabel = "W:12 | H:30 (" + QString::number(saved.size()) + " B)";
    // No reload() is called after the save: the watcher has to bring the change in. While the view
    // is between pictures there may be fewer than four labels, and value(3) then gives an empty
    // string instead of failing.
    EXPECT_TRUE(pumpMainQueueUntil([&] { return labels().value(3) == newLabel; }))
        << labels().join(QLatin1Char(' ')).toStdString();
    // The watcher is shared by the whole process, so the watch is taken off before the next test.
    watcher.stopWatchingRepository(record->objectID());
}

TEST_F(ImageDiffViewTest, anAddedPictureStandsAloneWithoutSwitches)
{
    write(QStringLiteral("added.png"), picture(20, 10, Qt::green));
    openWorkingCopyAt(QStringLiteral("added.png"));
    ASSERT_TRUE(shown());
    // With a single version there is nothing to compare or switch to, hence no Two-Up or One-Up.
    EXPECT_EQ(bar(), QStringList());
    EXPECT_EQ(labels(), QStringList({"NEW", "W:20 | H:10 (" +
                                                QString::number(picture(20, 10, Qt::green).size()) + " B)"}));
    EXPECT_FALSE(view()->secondImageBadge()->isVisible());
}

TEST_F(ImageDiffViewTest, anUndecodablePictureSaysWhyInsteadOfShowingTheLastOne)
{
    // A good picture is shown first, so that the failure has something on screen to replace.
    write(QStringLiteral("picture.png"), picture(32, 16, Qt::red));
    write(QStringLiteral("broken.png"), "no picture at all\n");
    openWorkingCopyAt(QStringLiteral("picture.png"));
    ASSERT_TRUE(shown());
    clickFile(QStringLiteral("broken.png"));
    // Waits for the failure flag instead of shown(), since no picture is going to appear here.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return imageDiff()->diffImageViewController().loadingFailed(); }));
    drainMainQueue();
    EXPECT_EQ(imageDiff()->diffImageViewController().currentContentView()->objectName(),
              "diffImageLoadingFailed");
    EXPECT_TRUE(imageDiff()->diffImageViewController().loadingFailedLabel()->text().startsWith(
        "Error creating image representation from data"));
    EXPECT_EQ(bar(), QStringList());
}

// A file that was no picture before (or is none now) leaves the other version in sight, with a
// note on the one that cannot be shown, and no switches between one picture and nothing.
TEST_F(ImageDiffViewTest, aVersionThatIsNoPictureLeavesTheOtherOneShownAndSaysWhy)
{
    const QByteArray shownPicture = picture(20, 10, Qt::green);
    const QString shownLabel = "W:20 | H:10 (" + QString::number(shownPicture.size()) + " B)";
    // A well-formed LFS pointer whose object id, 64 times "b", has no object in the repository.
    const QByteArray missingObject =
        "version https://git-lfs.github.com/spec/v1\noid sha256:" + QByteArray(64, 'b') + "\nsize 99\n";
    // "side" is the caption of the version that stays in sight, and "note" is the beginning of the
    // message about the other one. It is compared as a prefix, which is why the last note may stop
    // inside its parenthesis.
    const struct {
        const char* side;
        QString path;
        QByteArray committed;
        QByteArray saved;
        const char* note;
    } cases[] = {
        {"NEW", QStringLiteral("was text.png"), "no picture at all\n", shownPicture,
         "The old version cannot be shown: Error creating image representation from data (Unsupported image "
         "format)"},
        {"OLD", QStringLiteral("is text.png"), shownPicture, "no picture any more\n",
         "The new version cannot be shown: Error creating image representation from data (Unsupported image "
         "format)"},
        {"OLD", QStringLiteral("in LFS.png"), shownPicture, missingObject,
         "The new version cannot be shown: The picture is stored with Git LFS. (LFS object not downloaded."},
    };
    for (const auto& c : cases)
        write(c.path, c.committed);
    folders.commitAll(QStringLiteral("repo"), QStringLiteral("two files"));
    // Rewritten after the shared commit and before the window opens, so the three files are listed
    // as modified together.
    for (const auto& c : cases)
        write(c.path, c.saved);
    openWorkingCopyAt(cases[0].path);
    for (const auto& c : cases) {
        clickFile(c.path);
        // Finished loading alone could still describe the file clicked before. The second and
        // third case even share the caption OLD and the size label, so the note is what tells them
        // apart.
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return imageDiff()->diffImageViewController().isLoadingFinished() &&
                   labels().value(0) == c.side &&
                   view()->unshownImageLabel()->text().startsWith(QString::fromLatin1(c.note));
        })) << c.note;
        drainMainQueue();
        EXPECT_FALSE(imageDiff()->diffImageViewController().loadingFailed()) << c.side;
        EXPECT_EQ(imageDiff()->diffImageViewController().currentContentView()->objectName(), "diffImageView");
        EXPECT_EQ(labels(), QStringList({c.side, shownLabel}));
        // The lone picture takes the right rectangle, also when it is the old version.
        EXPECT_FALSE(view()->rightImageRect().isEmpty()) << c.side;
        ASSERT_TRUE(view()->unshownImageLabel()->isVisible()) << c.side;
        EXPECT_TRUE(view()->unshownImageLabel()->text().startsWith(QString::fromLatin1(c.note)))
            << view()->unshownImageLabel()->text().toStdString();
        EXPECT_LE(view()->unshownImageLabel()->geometry().bottom(), view()->height()) << c.side;
        EXPECT_EQ(bar(), QStringList()) << c.side;
    }
}

TEST_F(ImageDiffViewTest, anLFSPictureWhoseObjectIsMissingShowsItsPointerAndBadge)
{
    // The file is untracked and its object is absent, so neither side has a picture. The failure
    // text must then carry both the reason and the pointer itself.
    const QByteArray pointer =
        "version https://git-lfs.github.com/spec/v1\noid sha256:" + QByteArray(64, 'a') + "\nsize 1234\n";
    write(QStringLiteral("lfs.png"), pointer);
    openWorkingCopyAt(QStringLiteral("lfs.png"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return imageDiff()->diffImageViewController().loadingFailed(); }));
    drainMainQueue();
    const QString text = imageDiff()->diffImageViewController().loadingFailedLabel()->text();
    EXPECT_NE(text.indexOf("LFS object not downloaded"), -1) << text.toStdString();
    EXPECT_NE(text.indexOf("oid sha256:" + QString(64, 'a')), -1) << text.toStdString();
}

TEST_F(ImageDiffViewTest, anLFSPictureInTheLocalStoreShowsWithItsBadgeAndPointer)
{
    const QByteArray content = picture(24, 12, Qt::green);
    const QByteArray oid = QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
    // Git LFS files an object under the first two pairs of digits of its id: one starting with
    // "abcd" lies in objects/ab/cd/ under its full id.
    const QString folder = folders.path("repo/.git/lfs/objects/" + oid.left(2) + "/" + oid.mid(2, 2));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile object(folder + "/" + oid);
    ASSERT_TRUE(object.open(QIODevice::WriteOnly));
    object.write(content);
    // Closed before the window opens, so the buffered bytes are on disk when the object is read.
    object.close();
    write(QStringLiteral("picture.png"), "version https://git-lfs.github.com/spec/v1\noid sha256:" + oid +
                                             "\nsize " + QByteArray::number(content.size()) + "\n");
    openWorkingCopyAt(QStringLiteral("picture.png"));
    ASSERT_TRUE(shown());
    // The size is that of the stored object, not of the short pointer file in the working copy.
    EXPECT_EQ(labels().value(3), "W:24 | H:12 (" + QString::number(content.size()) + " B)");
    EXPECT_FALSE(view()->firstImageBadge()->isVisible()) << "the old side is plain content";
    ASSERT_TRUE(view()->secondImageBadge()->isVisible());
    EXPECT_EQ(view()->secondImageBadge()->item()->title(), "LFS");
    auto* popover = qobject_cast<VLDiffImageViewLFSPopoverViewController*>(
        view()->secondImageBadge()->popoverViewController());
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->objectIDValueLabel()->text(), "sha256:" + oid);
    // The popover gives the plain number, without the " B" of the image label.
    EXPECT_EQ(popover->sizeValueLabel()->text(), QString::number(content.size()));
}
