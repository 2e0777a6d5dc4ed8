/*
 * Exercises what operations share: the progress object, the identifier, the delegate calls, the
 * translation of errors and the wait for loading. Most tests hand a ProbeOperation a lambda as its
 * work, put it on a local OperationQueue and block in waitUntilFinished. Results such as the
 * error, the flags and the recorded events are read after that wait, because the work runs through
 * the queue and not in the test body. The progress and identifier tests need no queue and act on
 * the objects directly.
 */
#include "OperationQueue.h"
#include "OperationTestSupport.h"
#include "VLAppErrors.h"
#include "VLGitErrors.h"
#include "ZODivError.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <thread>

TEST(VLProgress, neverDecreasesAndSummarisesItsLastLine)
{
    // One object is used to the end of the test, so the later expectations build on the values set
    // earlier.
    VLProgress progress;
    EXPECT_TRUE(progress.isIndeterminate());
    EXPECT_EQ(progress.maxValue(), 1.0);
    EXPECT_FALSE(progress.lastValue());
    progress.setValue(0.5);
    EXPECT_FALSE(progress.isIndeterminate());
    EXPECT_DOUBLE_EQ(progress.lastDeltaValue(), 0.5);
    // A lower value does not replace a higher one: after 0.5, setting 0.25 leaves 0.5. The call
    // still counts as an update, since the last delta drops from 0.5 to 0.0.
    progress.setValue(0.25);
    EXPECT_DOUBLE_EQ(progress.value(), 0.5);
    EXPECT_EQ(progress.lastValue(), 0.5);
    EXPECT_DOUBLE_EQ(progress.lastDeltaValue(), 0.0);

    struct Case {
        QStringList appended;
        QString output;
        QString summary;
    };
    // Strings are joined by a newline, so "last line", "" and "\n" become "last line\n\n\n". The
    // expected summaries fit trimming the whole output and then taking its last line: "first\n
    // indented  " keeps the indent because "first" precedes it, while "\n  only  " loses it.
    const Case cases[] = {
        {{}, QString(), QString()},
        {{QString()}, QString(), QString()},
        {{QStringLiteral("")}, QStringLiteral(""), QString()},
        {{QStringLiteral("one"), QStringLiteral("two")}, QStringLiteral("one\ntwo"), QStringLiteral("two")},
        {{QStringLiteral("last line"), QStringLiteral(""), QStringLiteral("\n")},
         QStringLiteral("last line\n\n\n"),
         QStringLiteral("last line")},
        {{QStringLiteral("first"), QStringLiteral("  indented  ")}, QStringLiteral("first\n  indented  "),
         QStringLiteral("  indented")},
        {{QStringLiteral(""), QStringLiteral("  only  ")}, QStringLiteral("\n  only  "), QStringLiteral("only")},
        {{QStringLiteral(" "), QStringLiteral("\t")}, QStringLiteral(" \n\t"), QString()},
    };
    for (const Case& testCase : cases) {
        VLProgress lines;
        for (const QString& string : testCase.appended)
            lines.appendOutputString(string);
        EXPECT_EQ(lines.output(), testCase.output);
        // QString treats a null and an empty string as equal, so the comparison above cannot tell
        // the first three rows apart. Appending a null string must leave the output null,
        // appending an empty one must not.
        EXPECT_EQ(lines.output().isNull(), testCase.output.isNull());
        EXPECT_EQ(lines.summary(), testCase.summary);
    }

    progress.setMinValue(0.1);
    progress.setMaxValue(2.0);
    progress.appendOutputString(QStringLiteral("text"));
    const VLProgress copy = progress;
    EXPECT_EQ(copy.value(), progress.value());
    EXPECT_EQ(copy.maxValue(), 2.0);
    EXPECT_EQ(copy.lastValue(), progress.lastValue());
    EXPECT_EQ(copy.output(), QStringLiteral("text"));
    // The minimum is not carried over: 0.1 was set before the copy was made, yet it reads as unset
    // here, unlike the maximum, the values and the output.
    EXPECT_FALSE(copy.minValue());
}

TEST(VLOperation, hasOneIdentifierWhateverThreadAsksFirst)
{
    const auto operation = std::make_shared<VLOperation>();
    // Sized before the threads start, so each one writes its own element and the vector never
    // reallocates under them.
    std::vector<QString> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] { seen[i] = operation->identifier(); });
    // The joins must come before the strings are read, as nothing else orders the threads' writes
    // with this one.
    for (auto& thread : threads)
        thread.join();
    for (const QString& identifier : seen)
        EXPECT_EQ(identifier, seen.front());
    // The anchors demand exactly 8-4-4-4-12 uppercase hex digits, so lowercase letters or
    // surrounding braces would fail.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
            .match(seen.front())
            .hasMatch());
    EXPECT_NE(VLOperation().identifier(), seen.front());
}

namespace {

// Turns the callbacks into strings in a single list, so one comparison checks their number, order
// and content. The list has no lock, so it is read once the operation has finished.
class RecordingDelegate : public VLOperationDelegate {
public:
    void operationDidStart(VLOperation&) override { events.append(QStringLiteral("start")); }
    void operationDidUpdateProgress(VLOperation&, const VLProgress& progress) override
    {
        events.append(QStringLiteral("progress ") + progress.summary());
    }
    void operationDidFinish(VLOperation& operation) override
    {
        // The flag becomes "1" only if the operation already counts as finished and has its end
        // date when the delegate is told.
        events.append(
            QStringLiteral("finish %1").arg(operation.isFinished() && operation.dateFinished().isValid()));
    }
    QStringList events;
};

} // namespace

TEST(VLOperation, tellsItsDelegateOfStartProgressAndFinish)
{
    TestStore store;
    const auto delegate = std::make_shared<RecordingDelegate>();
    const auto operation = std::make_shared<ProbeOperation>(
        store.context(), VLGitRepositoryDescriptor(), QStringList{}, false, [](ProbeOperation& self) {
            // Two changes to the progress, but the test expects a single progress event, whose
            // summary is already "halfway".
            self.updateProgress([](VLProgress& p) { p.setValue(0.5); });
            self.appendProgressOutput(QStringLiteral("halfway"));
        });
    operation->setDelegate(delegate);
    OperationQueue queue(QStringLiteral("test.delegate"), 1);
    queue.addOperation(operation);
    operation->waitUntilFinished();
    EXPECT_EQ(delegate->events, (QStringList{QStringLiteral("start"), QStringLiteral("progress halfway"),
                                             QStringLiteral("finish 1")}));
    EXPECT_DOUBLE_EQ(operation->progress().value(), 0.5);
    EXPECT_TRUE(operation->dateStarted().isValid());
    // Less or equal, because a short operation may start and finish within the same clock tick.
    EXPECT_LE(operation->dateStarted(), operation->dateFinished());
}

TEST(VLGitOperation, mapsGitLayerErrorsOnFinishAndMarksAnInvalidRepository)
{
    TestStore store;
    QTemporaryDir folder;
    const auto repository = store.makeRepository(folder.path());
    // Starts out valid, so that the change made by the invalidating case can be seen.
    repository->setValid(true);
    ASSERT_TRUE(store.context()->save(nullptr));
    struct Case {
        const char* name;
        ErrorPtr error;
        QString domain;
        int code;
        bool invalidates;
    };
    // The first and last rows are translated to another domain and code, and only the first costs
    // the repository its valid flag. The middle row shows that an error from a different domain
    // passes through with its code of 100 unchanged.
    const Case cases[] = {
        {"invalid repository",
         Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidRepository)),
         QString::fromLatin1(VLGitErrorDomain), int(VLGitErrorCode::VLGitInvalidRepositoryError), true},
        {"another domain stays", Error::make(QStringLiteral("OtherDomain"), 100),
         QStringLiteral("OtherDomain"), 100, false},
        {"a cancelled run is the user's cancellation",
         Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Cancelled)),
         QString::fromLatin1(VLApplicationErrorDomain),
         int(VLApplicationErrorCode::VLApplicationCancellationError), false},
    };
    OperationQueue queue(QStringLiteral("test.mapping"), 1);
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const ErrorPtr error = testCase.error;
        const auto operation = std::make_shared<ProbeOperation>(
            store.context(), VLGitRepositoryDescriptor(*repository), QStringList{}, true,
            [error](ProbeOperation& self) { self.finishWithError(error); });
        queue.addOperation(operation);
        operation->waitUntilFinished();
        ASSERT_NE(operation->error(), nullptr);
        EXPECT_EQ(operation->error()->domain(), testCase.domain);
        EXPECT_EQ(operation->error()->code(), testCase.code);
        EXPECT_EQ(repository->isValid(), !testCase.invalidates);
        // Undoes what the first case did; without it the later rows would find the repository
        // invalid already.
        repository->setValid(true);
        ASSERT_TRUE(store.context()->save(nullptr));
    }
}

TEST(VLGitOperation, waitUntilLoadedEndsWhenLoadedOrCancelled)
{
    TestStore store;
    OperationQueue queue(QStringLiteral("test.loaded"), 2);
    const auto loading = std::make_shared<ProbeOperation>(
        store.context(), VLGitRepositoryDescriptor(), QStringList{}, false, [](ProbeOperation& self) {
            // Set from a second thread, because this one blocks in waitUntilLoaded on the next
            // line.
            std::thread([&self] { self.setLoaded(true); }).detach();
            self.waitUntilLoaded();
        });
    const auto cancelled = std::make_shared<ProbeOperation>(store.context(), VLGitRepositoryDescriptor(),
                                                            QStringList{}, false, [](ProbeOperation& self) {
                                                                // Cancelled before the wait begins, so the wait has
                                                                // to notice a cancellation that has already
                                                                // happened.
                                                                self.cancel();
                                                                self.waitUntilLoaded();
                                                            });
    queue.addOperation(loading);
    queue.addOperation(cancelled);
    loading->waitUntilFinished();
    cancelled->waitUntilFinished();
    EXPECT_TRUE(loading->isLoaded());
    EXPECT_FALSE(cancelled->isLoaded());
    // The flag is set after the work returns, so it proves that the wait ended and that the
    // operation was not just dropped unrun.
    EXPECT_TRUE(cancelled->executed);
}
