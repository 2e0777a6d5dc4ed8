/*
 * Takes one task through registration, a restart, a move to a second session and removal, checking
 * that it is valid solely in the run whose identifier it carries.
 */
#include "VLBackgroundSession.h"

#include <gtest/gtest.h>

TEST(VLBackgroundSession, aTaskCountsOnlyInTheRunItWasRegisteredIn)
{
    VLBackgroundSession session;
    EXPECT_FALSE(session.hasActiveTasks());
    EXPECT_TRUE(session.activeTasks().isEmpty());
    // The length of a UUID string with hyphens and without braces.
    EXPECT_EQ(session.identifier().size(), 36);

    const auto task = VLBackgroundTask::taskWithName(QStringLiteral("loadDiff"));
    session.addTask(task);
    EXPECT_TRUE(session.validateTask(task));
    EXPECT_TRUE(session.hasActiveTasks());

    const QString firstRun = session.identifier();
    session.restartSession();
    EXPECT_NE(session.identifier(), firstRun);
    EXPECT_FALSE(session.validateTask(task));
    EXPECT_FALSE(session.hasActiveTasks());
    session.removeTask(task);
    EXPECT_EQ(task->backgroundSessionIdentifier(), firstRun) << "removing a stale task changes nothing";

    session.addTask(task);
    EXPECT_TRUE(session.validateTask(task));
    VLBackgroundSession other;
    other.addTask(task);
    EXPECT_TRUE(other.validateTask(task));
    EXPECT_FALSE(session.validateTask(task));
    // The first session still counts as active although it no longer validates the moved task, so
    // the two answers must not be taken for one another.
    EXPECT_TRUE(session.hasActiveTasks());

    other.removeTask(task);
    EXPECT_TRUE(task->backgroundSessionIdentifier().isEmpty());
    EXPECT_FALSE(other.hasActiveTasks());
}
