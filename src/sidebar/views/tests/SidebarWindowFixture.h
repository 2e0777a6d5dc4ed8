/*
 * Opens a repository window for each test and gives the test text snapshots of it to compare.
 * SetUp builds the repository and opens the window, returning once the sidebar has loaded or the
 * wait has failed. The helpers then work on the live widgets, reached through sidebar() and
 * outline(), so they need an open window. A typical test clicks a row by identifier and compares
 * the shown rows, the selected titles or the path bar.
 */
#pragma once

// Header only.

#include "SidebarRepository.h"
#include "UserDefaults.h"
#include "VLGitRemoteActivityManager.h"
#include "VLGitRepositoryQueue.h"
#include "VLHistoryInitializer.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowNavigationBarViewController.h"
#include "VLPathControl.h"
#include "VLRemotesInitializer.h"
#include "VLRepositorySidebarItem.h"
#include "VLRepositorySidebarItemsController.h"
#include "VLRepositorySidebarOutlineModel.h"
#include "VLRepositorySidebarViewController.h"
#include "VLRepositoryViewController.h"
#include "VLSidebarActivityViewController.h"
#include "VLSidebarDefaults.h"
#include "VLSidebarInitializer.h"
#include "VLWorkingTreeInitializer.h"
#include "WorkingCopyWindowFixture.h"

#include <QTreeView>

// Failures name the rows as text.
inline void PrintTo(const QString& text, std::ostream* stream)
{
    *stream << '"' << text.toStdString() << '"';
}

// A repository window over the sidebar's test repository, with the sidebar and History installed
// as the application installs them.
class SidebarWindowFixture : public WorkingCopyWindowFixture {
protected:
    void SetUp() override
    {
        WorkingCopyWindowFixture::SetUp();
        // A function-local static runs its initializer once per process, so the installers are not
        // repeated for later tests.
        static const bool installed = [] {
            VLRemotesInitializer::install();
            VLSidebarInitializer::install();
            VLWorkingTreeInitializer::install();
            VLHistoryInitializer::install();
            return true;
        }();
        (void)installed;
        // Set before openWindow, so the sidebar's first load already finds these values.
        UserDefaults::standardUserDefaults().registerDefaults(
            {{QString::fromLatin1(VLUserDefaultsGroupsRefsInSidebar), true},
             {QString::fromLatin1(VLUserDefaultsTagsSortMode), 1}});
        activityManager = std::make_unique<VLGitRemoteActivityManager>(ManagedObjectContext::mainContext());
        // The view controller gets a raw pointer while the fixture keeps ownership, so TearDown
        // has to clear it.
        VLSidebarActivityViewController::setActivityManager(activityManager.get());
        makeSidebarRepository(folders);
        // Runs after the repository exists and before the window opens, so refs from an override
        // are there for the first load.
        addRefs();
        openWindow("repo");
        waitForRows();
    }
    // The rows arrive once the repository's refs were read behind the window's first paint, with
    // the groups expanded as they were left.
    void waitForRows()
    {
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] {
                const auto* items = sidebar().sidebarItemsController();
                // A null controller counts as not loaded yet, so the wait goes on.
                return items && !items->isInitialReload();
            },
            20000));
    }
    // Refs the test's repository has before the window opens.
    virtual void addRefs() {}

    void TearDown() override
    {
        // The base teardown runs while the manager is still alive. The shared pointer is then
        // cleared before reset, so it never refers to a destroyed object.
        WorkingCopyWindowFixture::TearDown();
        VLSidebarActivityViewController::setActivityManager(nullptr);
        activityManager.reset();
    }

    VLRepositorySidebarViewController& sidebar() const
    {
        return dynamic_cast<VLRepositorySidebarViewController&>(*repositoryView().sidebarViewController());
    }
    // The cast is unchecked: the outline view must really be a QTreeView.
    QTreeView& outline() const { return static_cast<QTreeView&>(*sidebar().outlineView()); }

    // The rows on screen, children indented, each with its badge's segments.
    QStringList shownRows(const QModelIndex& parent = {}, int depth = 0) const
    {
        QStringList rows;
        const QAbstractItemModel& model = *outline().model();
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            QString text = QString(depth * 2, QLatin1Char(' ')) + index.data().toString();
            const QStringList badges =
                index.data(VLRepositorySidebarOutlineModel::BadgeTextsRole).toStringList();
            if (!badges.isEmpty())
                text += " [" + badges.join(", ") + "]";
            rows.append(text);
            // A collapsed row is listed but its children are not. An expanded "A" with child "b"
            // and badges 1 and 2 gives "A", then "  b [1, 2]".
            if (outline().isExpanded(index))
                rows += shownRows(index, depth + 1);
        }
        return rows;
    }

    QModelIndex indexOf(const QString& identifier) const { return sidebar().indexForIdentifier(identifier); }

    void click(const QString& identifier, Qt::KeyboardModifiers modifiers = {})
    {
        const QModelIndex index = indexOf(identifier);
        ASSERT_TRUE(index.isValid()) << identifier.toStdString();
        // visualRect is in viewport coordinates, so the row must be scrolled into view for the
        // click to land on it.
        outline().scrollTo(index);
        QTest::mouseClick(outline().viewport(), Qt::LeftButton, modifiers,
                          outline().visualRect(index).center());
        // Lets work queued by the click run before the test looks at the result.
        drainMainQueue();
    }

    // The place the window's path bar names after the repository, as "History > main".
    QString shownPlace() const
    {
        VLPathControl* path = window->mainContentViewController().navigationBarViewController().pathControl();
        QStringList titles;
        // Skips items 0 and 1: four items give the last two joined, and two or fewer give an empty
        // string.
        for (int i = 2; i < path->numberOfItems(); ++i)
            titles << path->titleOfItemAtIndex(i);
        return titles.join(" > ");
    }

    std::unique_ptr<VLGitRemoteActivityManager> activityManager;

    QStringList selectedTitles() const
    {
        QStringList titles;
        for (const VLRepositorySidebarItem* item : sidebar().selectedItems())
            titles.append(item->title());
        return titles;
    }
};
