/*
 * Runs real system commands through an operation queue and checks what the finished operation
 * reports: error, exit status and captured output. Each test adds the operation, waits for it to
 * finish and only then reads the results. Input, environment and working directory are given
 * before the operation is added.
 */
#include "KDCommandOperation.h"
#include "OperationQueue.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(KDCommandOperation, reportsOutputExitStatusAndFailures)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    struct Case {
        const char* name;
        QString executable;
        QStringList arguments;
        std::optional<KDCommandOperationErrorCode> error;
        // Empty when the command never started and so has no status, which differs from a status
        // of 0.
        std::optional<int> exitStatus;
        QByteArray output;
    };
    // The echo case shows that no shell comes between: "a b" stays one argument and $HOME is
    // printed as written. The pwd case compares with the canonical path because the temporary
    // folder may be reached through a symbolic link, which pwd resolves.
    const Case cases[] = {
        {"success",
         QStringLiteral("/bin/echo"),
         {QStringLiteral("a b"), QStringLiteral("$HOME")},
         std::nullopt,
         0,
         "a b $HOME\n"},
        {"working directory",
         QStringLiteral("/bin/pwd"),
         {},
         std::nullopt,
         0,
         QDir(folder.path()).canonicalPath().toUtf8() + "\n"},
        {"non-zero exit", QStringLiteral("/bin/false"), {}, KDCommandOperationErrorCode::Failed, 1, {}},
        {"missing executable",
         folder.filePath(QStringLiteral("nothing-here")),
         {},
         KDCommandOperationErrorCode::LaunchFailed,
         std::nullopt,
         {}},
    };
    OperationQueue queue(QStringLiteral("test.command"), 4);
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        auto operation =
            std::make_shared<KDCommandOperation>(testCase.executable, testCase.arguments, folder.path());
        queue.addOperation(operation);
        // The operation runs on a worker, so its status and output are read only after this
        // returns.
        operation->waitUntilFinished();
        EXPECT_EQ(operation->exitStatus(), testCase.exitStatus);
        EXPECT_EQ(operation->standardOutput(), testCase.output);
        if (testCase.error) {
            ASSERT_NE(operation->error(), nullptr);
            EXPECT_TRUE(operation->error()->is(QString::fromLatin1(KDCommandOperationErrorDomain),
                                               int(*testCase.error)));
        } else {
            EXPECT_EQ(operation->error(), nullptr);
        }
    }
}

TEST(KDCommandOperation, cancellingKillsTheRunningCommand)
{
    OperationQueue queue(QStringLiteral("test.commandCancel"), 1);
    auto operation = std::make_shared<KDCommandOperation>(QStringLiteral("/bin/sleep"),
                                                          QStringList{QStringLiteral("600")});
    queue.addOperation(operation);
    // Cancelling a pending operation would test something else, so wait until it executes. The
    // isFinished check ends the loop if the command fails early.
    while (!operation->isExecuting() && !operation->isFinished())
        std::this_thread::yield();
    operation->cancel();
    // The command would sleep for ten minutes, so this returns promptly only if cancelling ends
    // it.
    operation->waitUntilFinished();
    ASSERT_NE(operation->error(), nullptr);
    EXPECT_EQ(operation->error()->code(), int(KDCommandOperationErrorCode::Cancelled));
}

TEST(KDCommandOperation, passesItsEnvironmentAndStandardInputAndReadsNothingWithoutOne)
{
    OperationQueue queue(QStringLiteral("test.command"), 1);
    // Starts out empty rather than as a copy of this process's environment, so HOME is unset in
    // the child.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("VELTO_PROBE"), QStringLiteral("ünïcode:value"));
    // printf repeats its format for each argument: the probe gives "ünïcode:value|", the unset
    // HOME gives a bare "|", and cat then appends the standard input.
    auto withInput = std::make_shared<KDCommandOperation>(
        QStringLiteral("/bin/sh"),
        QStringList{QStringLiteral("-c"), QStringLiteral("printf '%s|' \"$VELTO_PROBE\" \"$HOME\"; cat")});
    withInput->setEnvironment(environment);
    withInput->setStandardInput("secret line\n");
    queue.addOperation(withInput);
    withInput->waitUntilFinished();
    EXPECT_EQ(withInput->error(), nullptr);
    EXPECT_EQ(QString::fromUtf8(withInput->standardOutput()), QStringLiteral("ünïcode:value||secret line\n"))
        << "only the given environment";

    // Without input the command must not wait on the caller's terminal.
    auto withoutInput = std::make_shared<KDCommandOperation>(QStringLiteral("/bin/cat"), QStringList{});
    // cat ends only when its input does, so finishing here shows that it met an end of input at
    // once.
    queue.addOperation(withoutInput);
    withoutInput->waitUntilFinished();
    EXPECT_EQ(withoutInput->error(), nullptr);
    EXPECT_TRUE(withoutInput->standardOutput().isEmpty());
}
