// The Pull Requests section's hot paths: one filter keystroke over 5,000 open pull requests with
// 2 KB descriptions (the rows of the last fetch filtered in memory), and a 500-comment
// conversation's first layout (each text rendered once, laid out once per width). Prints p50 and
// p95; asserts nothing.
#include "BenchStore.h"
#include "BenchTiming.h"
#include "KDMarkdown.h"
#include "ManagedObjectContext.h"
#include "VLPullRequestsItemController.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServiceRepository.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Sorts a copy and takes the element at fraction times size, cut to a whole index. The 55
// keystrokes below give index 27 for 0.5 and 52 for 0.95 (52.25 cut). The cap keeps a fraction of
// 1 on the last element; an empty vector has none, so at least one value is needed.
double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(fraction * double(values.size())))];
}

} // namespace

int main(int argc, char** argv)
{
    BenchStore store(argc, argv);
    if (!store.open())
        return 1;
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    ErrorPtr error;
    const auto service =
        VLService::fetchOrCreatePublicServiceWithType(VLServiceType::GitLab, context, &error);
    const auto ada = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
    const auto tool = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), ada);
    // The sentence has 64 characters, so 32 repeats make exactly the 2048 that each body takes.
    const QString filler =
        QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit, é à ü. ").repeated(32);
    for (int i = 0; i < 5000; ++i) {
        auto pullRequest = VLServicePullRequest::servicePullRequestWithIdentifier(
            QString::number(i), ada, i, QDateTime::currentDateTimeUtc().addSecs(-i), tool, context);
        pullRequest->setTitle(QStringLiteral("Change number %1 of the login form").arg(i));
        pullRequest->setBody(filler.left(2048));
        pullRequest->setBranch(VLServicePullRequestBranch::servicePullRequestBranchWithRefName(
            QStringLiteral("topic-%1").arg(i), QString(40, QLatin1Char('a')), ada, tool, context));
    }
    context.save(&error);

    VLPullRequestsItemController controller;
    controller.setServiceRepository(tool);
    const double fetch = milliseconds([&] { controller.reload(); });
    std::vector<double> keystrokes;
    // Typed one character at a time, eleven prefixes a round. The first seven, up to the space,
    // occur in every title; "number 4" occurs in 1,111 of them, "number 49" in 111, "number 499"
    // in 11 and the whole in one.
    const QString typed = QStringLiteral("number 4999");
    for (int round = 0; round < 5; ++round)
        for (int length = 1; length <= typed.size(); ++length) {
            // Set outside the timed call, which leaves the filtering alone in the figure.
            controller.setTextSearchPattern(typed.left(length));
            keystrokes.push_back(milliseconds([&] { controller.reloadFiltering(); }));
        }
    std::printf("5000 pull requests: fetch and fold %.1f ms; filter keystroke p50 %.2f ms, p95 %.2f ms (%zu "
                "keystrokes)\n",
                fetch, percentile(keystrokes, 0.5), percentile(keystrokes, 0.95), keystrokes.size());

    const QString comment =
        QStringLiteral("A **comment** with `code`, a [link](https://example.test) and a list:\n\n"
                       "- one\n- two\n\n") +
        filler.left(400);
    // Kept alive past the render, since the layout runs below reuse the same documents.
    std::vector<std::unique_ptr<KDMarkdown>> documents;
    const double render = milliseconds([&] {
        for (int i = 0; i < 500; ++i)
            documents.push_back(std::make_unique<KDMarkdown>(comment));
    });
    // Qt may put off part of a document's layout; asking for its size makes it finish within the
    // timed span.
    const auto layout = [&](qreal width) {
        return milliseconds([&] {
            for (const auto& document : documents) {
                document->setTextWidth(width);
                document->documentLayout()->documentSize();
            }
        });
    };
    // The order counts: the first call meets documents not yet laid out at 600, the second repeats
    // that width, the third changes it.
    const double first = layout(600);
    const double again = layout(600);
    const double other = layout(800);
    std::printf("500 comments: render %.1f ms, layout at 600 px %.1f ms, again %.1f ms, at 800 px %.1f ms\n",
                render, first, again, other);
    return 0;
}
