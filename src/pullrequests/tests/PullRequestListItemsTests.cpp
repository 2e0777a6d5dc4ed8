/*
 * Checks which pull requests the list controller shows and which changes it reports to its
 * delegate. The fixture stores five pull requests of one repository whose titles, authors, numbers
 * and branches cover the odd cases. One test sets search patterns and compares the rows as text;
 * the other records the delegate calls as short strings and compares their order. Patterns take
 * effect only with the next reloadFiltering, while changed records are picked up by reload.
 */
#include "ModelFixture.h"
#include "VLServiceEnumerations.h"
#include "VLPullRequestsEmptyItem.h"
#include "VLPullRequestsItemController.h"
#include "VLPullRequestsItemControllerDelegate.h"
#include "VLPullRequestsPullRequestItem.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServiceRepository.h"

#include <QTimeZone>

namespace {

// What the list would do with the controller's reports, in order.
class RecordingDelegate : public VLPullRequestsItemControllerDelegate {
public:
    // One entry for each call, with positions joined by commas. Deleting row 1 of four gives will,
    // "delete 1", "update 0,1,2", did.
    QStringList steps;
    void pullRequestsItemControllerDidReloadItems(VLPullRequestsItemController&) override { steps << "reload"; }
    void pullRequestsItemControllerWillChangeItems(VLPullRequestsItemController&) override { steps << "will"; }
    void pullRequestsItemControllerDidDeleteItemsAtIndexes(VLPullRequestsItemController&,
                                                           const QList<qsizetype>& indexes) override
    {
        steps << QStringLiteral("delete %1").arg(join(indexes));
    }
    void pullRequestsItemControllerDidInsertItemsAtIndexes(VLPullRequestsItemController&,
                                                           const QList<qsizetype>& indexes) override
    {
        steps << QStringLiteral("insert %1").arg(join(indexes));
    }
    void pullRequestsItemControllerDidMoveItemAtIndex(VLPullRequestsItemController&, qsizetype from,
                                                      qsizetype to) override
    {
        steps << QStringLiteral("move %1 %2").arg(from).arg(to);
    }
    void pullRequestsItemControllerDidUpdateItemsAtIndexes(VLPullRequestsItemController&,
                                                           const QList<qsizetype>& indexes) override
    {
        steps << QStringLiteral("update %1").arg(join(indexes));
    }
    void pullRequestsItemControllerDidChangeItems(VLPullRequestsItemController&) override { steps << "did"; }

private:
    static QString join(const QList<qsizetype>& indexes)
    {
        QStringList texts;
        for (const qsizetype index : indexes)
            texts << QString::number(index);
        return texts.join(QLatin1Char(','));
    }
};

// Five pull requests dated on the first five days of a month, so newest first means the reverse of
// the order in which they are added. Number 5 is closed and the other four are open.
class PullRequestListItems : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        ErrorPtr error;
        service = VLService::fetchOrCreatePublicServiceWithType(VLServiceType::GitLab, mainContext(), &error);
        ASSERT_TRUE(service && service->supportsPullRequests());
        ada = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        auto grace = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("grace"));
        // Without a user name the row falls back to the full name, and nobody, who has neither, is
        // shown as unknown_user.
        grace->setUsername(QString());
        grace->setFullName(QStringLiteral("Grace Hopper"));
        auto nobody = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("nobody"));
        nobody->setUsername(QString());
        tool = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), ada);
        add(QStringLiteral("1"), 1, QStringLiteral("fix the LOGIN form"), QStringLiteral("plain"), ada,
            QStringLiteral("topic/login"), 1);
        add(QStringLiteral("2"), 2, QStringLiteral("Docs"), QStringLiteral("Café crème, résumé"), grace,
            QStringLiteral("docs"), 2);
        // Zero counts as a number and is shown as #0, while the -1 of the next one leaves the
        // number out of the row.
        add(QStringLiteral("3"), 0, QStringLiteral("Number zero"), QString(), nobody, QStringLiteral("zero"), 3);
        add(QStringLiteral("4"), -1, QStringLiteral("No number"), QString(), ada, QStringLiteral("42-fix"), 4);
        // It has the latest date and "login" in its title, so it would stand first in the full
        // list and turn up in the login search if closed pull requests were not left out.
        add(QStringLiteral("5"), 5, QStringLiteral("Closed login"), QString(), ada, QStringLiteral("old"), 5)
            ->setState(VLServicePullRequestState::Closed);
        ASSERT_TRUE(mainContext().save(&error)) << error->debugDescription().toStdString();
    }
    // The user is both the author and the owner of the branch. The caller gets the record back to
    // change it further, and nothing is stored until SetUp saves.
    std::shared_ptr<VLServicePullRequest> add(const QString& identifier, qint64 number, const QString& title,
                                              const QString& body, const std::shared_ptr<VLServiceAccount>& user,
                                              const QString& branch, int day)
    {
        auto pullRequest = VLServicePullRequest::servicePullRequestWithIdentifier(
            identifier, user, number, QDateTime(QDate(2026, 1, day), QTime(12, 0), Qt::UTC), tool,
            mainContext());
        pullRequest->setTitle(title);
        pullRequest->setBody(body);
        pullRequest->setBranch(VLServicePullRequestBranch::servicePullRequestBranchWithRefName(
            branch, QString(40, QLatin1Char('a')), user, tool, mainContext()));
        return pullRequest;
    }
    QStringList rows(const VLPullRequestsItemController& controller) const
    {
        QStringList texts;
        for (const auto& item : controller.items()) {
            // The cast tells the two kinds of rows apart; an item that is not a pull request row
            // is written as placeholder.
            if (const auto row = std::dynamic_pointer_cast<VLPullRequestsPullRequestItem>(item))
                texts << row->title() + QStringLiteral(" | ") + row->info();
            else
                texts << QStringLiteral("placeholder");
        }
        return texts;
    }

    std::shared_ptr<VLService> service;
    std::shared_ptr<VLServiceAccount> ada;
    std::shared_ptr<VLServiceRepository> tool;
};

} // namespace

// Open pull requests, newest first; the first pattern that is set filters, ignoring case and accents.
TEST_F(PullRequestListItems, filtersByTheFirstPatternSetIgnoringCaseAndAccents)
{
    VLPullRequestsItemController controller;
    controller.setServiceRepository(tool);
    controller.reload();
    EXPECT_EQ(rows(controller), (QStringList{"No number | by ada", "Number zero | #0 by unknown_user",
                                            "Docs | #2 by Grace Hopper", "fix the LOGIN form | #1 by ada"}));

    // The four patterns are listed in their order of precedence, text first and number last; an
    // empty one counts as not set.
    struct Case {
        const char* text;
        const char* author;
        const char* branch;
        const char* number;
        QStringList rows;
    };
    // Text is looked for in title and body, so "resume" finds "résumé" in the body of Docs. The
    // branch pattern "fix" finds only 42-fix, although another title contains the word. A number
    // is read from its leading digits, after an optional #, so "1abc" means 1 and "abc" means 0,
    // which is a number one of the pull requests has.
    const Case cases[] = {
        {"login", "", "", "", {"fix the LOGIN form | #1 by ada"}},
        {"CAFE CREME", "", "", "", {"Docs | #2 by Grace Hopper"}},
        {"resume", "", "", "", {"Docs | #2 by Grace Hopper"}},
        {"docs", "", "", "1", {"Docs | #2 by Grace Hopper"}}, // text wins over number
        {"", "ADA", "", "", {"No number | by ada", "fix the LOGIN form | #1 by ada"}},
        {"", "", "fix", "", {"No number | by ada"}},
        {"", "", "", "2", {"Docs | #2 by Grace Hopper"}},
        {"", "", "", "1abc", {"fix the LOGIN form | #1 by ada"}},
        {"", "", "", "#2", {"Docs | #2 by Grace Hopper"}},         // as the row writes it
        {"", "", "", "abc", {"Number zero | #0 by unknown_user"}}, // no leading digits: number 0
        {"nothing matches", "", "", "", {"placeholder"}},
    };
    for (const Case& search : cases) {
        // One controller serves all cases, so all four patterns are set each time, the empty ones
        // too; a text left from the case before would win over everything else.
        controller.setTextSearchPattern(QString::fromUtf8(search.text));
        controller.setAuthorSearchPattern(QString::fromUtf8(search.author));
        controller.setBranchSearchPattern(QString::fromUtf8(search.branch));
        controller.setNumberSearchPattern(QString::fromUtf8(search.number));
        controller.reloadFiltering();
        EXPECT_EQ(rows(controller), search.rows) << search.text << search.author << search.branch << search.number;
    }
    // The last case matched nothing, so index 0 is the placeholder here, which stands for no pull
    // request.
    EXPECT_TRUE(controller.pullRequestsAtIndexes({0}).isEmpty()) << "no commands while the placeholder shows";

    // A deleted record is left out even before the next fetch.
    controller.setTextSearchPattern(QString());
    // The text pattern had to be cleared first, since it would win over the number.
    controller.setNumberSearchPattern(QStringLiteral("2"));
    controller.reloadFiltering();
    ASSERT_EQ(rows(controller), QStringList{"Docs | #2 by Grace Hopper"});
    // The record is deleted in the context but neither saved nor fetched again, so the filtering
    // itself must notice that it is gone.
    mainContext().deleteObject(controller.items().first()->representedObject());
    controller.reloadFiltering();
    EXPECT_EQ(rows(controller), QStringList{"placeholder"});
}

// A reload replays as the steps a table follows: nothing for an unchanged list, one deletion for a
// pull request closed on the service, a whole reload when the placeholder was shown.
TEST_F(PullRequestListItems, reloadsReportOnlyTheRowsThatChanged)
{
    RecordingDelegate delegate;
    VLPullRequestsItemController controller(&delegate);
    controller.setServiceRepository(tool);
    controller.reload();
    EXPECT_EQ(delegate.steps, QStringList{"reload"});
    // Row 3 is the oldest pull request, "fix the LOGIN form"; its item is kept here to be
    // recognised after the rows above it change.
    const auto kept = controller.items().at(3);

    delegate.steps.clear();
    controller.reload();
    // No row is inserted, deleted or moved, yet all four are reported as updated, because their
    // records may have changed without changing place.
    EXPECT_EQ(delegate.steps, (QStringList{"will", "update 0,1,2,3", "did"}));

    delegate.steps.clear();
    // Row 1 is "Number zero"; as a merged pull request it is no longer open and drops out at the
    // reload.
    controller.items().at(1)->representedObject()->setState(VLServicePullRequestState::Merged);
    controller.reload();
    // The deletion counts by the old positions, the update by the new ones, so the three rows left
    // are 0, 1 and 2.
    EXPECT_EQ(delegate.steps, (QStringList{"will", "delete 1", "update 0,1,2", "did"}));
    // The item from row 3 has moved up to row 2 and is still the same object.
    EXPECT_EQ(controller.items().at(2), kept) << "a kept row keeps its item";

    delegate.steps.clear();
    // The first filtering leaves only the placeholder, the second brings the rows back. Just the
    // last step is compared, so the steps reported for the first change stay open.
    controller.setTextSearchPattern(QStringLiteral("nothing"));
    controller.reloadFiltering();
    controller.setTextSearchPattern(QString());
    controller.reloadFiltering();
    EXPECT_EQ(delegate.steps.last(), QStringLiteral("reload")) << delegate.steps.join(QLatin1Char(';')).toStdString();
    // Three and not four, since the pull request merged above stays out of the list.
    EXPECT_EQ(controller.items().size(), 3);
}
