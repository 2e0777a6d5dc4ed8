/*
 * Checks the small value types for actors, contributions and log options, and their conversion
 * from and to the types of the Git layer. Two ideas run through the tests: an identifier decides
 * whether values count as the same, and an option left unset differs from one that is set but
 * empty. Log options are tested first for their own identifier and then for what is passed on to
 * Git. No store or repository is needed, and the tests share no state.
 */
#include "VLGitActor.h"
#include "VLGitActorHelpers.h"
#include "VLGitContribution.h"
#include "VLGitHelpers.h"
#include "VLGitLogOptions.h"
#include "ZODivActor.h"
#include "ZODivLogOptions.h"

#include <gtest/gtest.h>

TEST(VLGitActor, actorsAreEqualByIdentifierOnly)
{
    // The pairs separate the identifier from everything else: a and b share only the identifier
    // and are equal, while a and c share all but the identifier and are not.
    const VLGitActor a("Ann", "ann@example.com", QString("id-1"), std::nullopt);
    const VLGitActor b("Bob", "bob@example.com", QString("id-1"), QString("Bobby"));
    const VLGitActor c("Ann", "ann@example.com", QString("id-2"), std::nullopt);
    const VLGitActor anonymous1("Ann", "ann@example.com", std::nullopt, std::nullopt);
    const VLGitActor anonymous2("Bob", "bob@example.com", std::nullopt, std::nullopt);
    EXPECT_TRUE(a.isEqualToActor(b));
    EXPECT_FALSE(a.isEqualToActor(c));
    // Two actors without an identifier are equal even with different names and addresses. Code
    // that must tell people apart has to give them identifiers first.
    EXPECT_TRUE(anonymous1.isEqualToActor(anonymous2));
    EXPECT_FALSE(anonymous1.isEqualToActor(a));
    EXPECT_FALSE(a.isEqualToActor(anonymous1));
}

TEST(VLGitContribution, madeFromNameAndEmailHasAnAnonymousAuthor)
{
    const VLGitContribution contribution =
        VLGitContribution::contributionWithAuthorName("Ann", "ann@x.org", 3);
    EXPECT_EQ(contribution.author().name(), QStringLiteral("Ann"));
    EXPECT_EQ(contribution.author().email(), QStringLiteral("ann@x.org"));
    EXPECT_FALSE(contribution.author().identifier());
    // The display name stays unset; it is not filled in from the name and address.
    EXPECT_FALSE(contribution.author().displayName());
    EXPECT_EQ(contribution.numberOfCommits(), 3u);
}

TEST(VLGitLogOptions, identifierIsStableAndSeparatesEveryOption)
{
    const VLGitLogOptions defaults;
    EXPECT_EQ(defaults.identifier(), VLGitLogOptions().identifier());
    EXPECT_EQ(defaults.identifier().size(), 32);

    std::vector<VLGitLogOptions> variants(17);
    // Written one after the other without a separator, 1 and 23 would give the same digits as 12
    // and 3, so these two variants catch an identifier that runs its fields together.
    variants[0].sortOptions = 1;
    variants[0].limit = 23;
    variants[1].sortOptions = 12;
    variants[1].limit = 3;
    // One pattern containing a comma against two patterns: joined with ", " both would read "a,
    // b". The empty list in variant 4 must in turn differ from the unset default.
    variants[2].searchPatterns = QStringList{"a, b"};
    variants[3].searchPatterns = QStringList{"a", "b"};
    variants[4].searchPatterns = QStringList{};
    variants[5].authorSearchPatterns = QStringList{"a"};
    // The same pattern in another field has to give another identifier, so the field must count as
    // well as its value; the two equal dates below test the same thing.
    variants[6].committerSearchPatterns = QStringList{"a"};
    variants[7].contentSearchPatterns = QStringList{"a"};
    variants[8].sinceDate = QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
    variants[9].untilDate = QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
    variants[10].offset = 5;
    variants[11].drawsGraph = true;
    variants[12].showsFirstParentOnly = true;
    variants[13].followsRenames = true;
    variants[14].verifiesGPGSignatures = true;
    variants[15].omitsRefNames = true;
    variants[16].showsRightSideWithoutCopies = true;

    // The set drops duplicates, so its size reaches 17 + 1 = 18 only if no two identifiers are
    // equal, the default's included.
    QSet<QString> identifiers{defaults.identifier()};
    for (const VLGitLogOptions& options : variants)
        identifiers.insert(options.identifier());
    EXPECT_EQ(identifiers.size(), int(variants.size()) + 1);
}

TEST(VLGitLogOptions, aCopyKeepsItsPatternsWhenTheOriginalChanges)
{
    VLGitLogOptions original;
    original.searchPatterns = QStringList{"fix"};
    const VLGitLogOptions copy = original;
    original.searchPatterns = QStringList{"feature"};
    EXPECT_EQ(copy.searchPatterns, QStringList{"fix"});
    // The identifier follows the current field values, so one that was taken before a change no
    // longer describes the options.
    EXPECT_NE(copy.identifier(), original.identifier());
}

TEST(VLGitHelpers, logOptionsReachGitWithoutTheGraphAndAlwaysWithExtendedRegularExpressions)
{
    const ZODivLogOptions defaults = VLGitHelpers::gitLogOptionsFromLogOptions(VLGitLogOptions());
    // Starts from the Git layer's own defaults and changes one field, so the comparison also fails
    // if the conversion sets anything else.
    ZODivLogOptions expectedDefaults;
    expectedDefaults.extendedRegexSyntax = true;
    EXPECT_EQ(defaults, expectedDefaults) << "no limit, no offset, no patterns";

    VLGitLogOptions withGraph;
    withGraph.drawsGraph = true;
    // Drawing the graph changes nothing in the options given to Git, yet the identifier differs.
    // Two equal Git queries can therefore belong to different identifiers.
    EXPECT_EQ(VLGitHelpers::gitLogOptionsFromLogOptions(withGraph), defaults);
    EXPECT_NE(withGraph.identifier(), VLGitLogOptions().identifier());

    VLGitLogOptions options;
    // The sort options are flags that can be combined; each one sets its own field on the Git
    // side, and the date order, which is not among them, must stay off.
    options.sortOptions = VLGitLogSortTopological | VLGitLogSortReverse;
    options.limit = 50;
    options.offset = 100;
    options.showsFirstParentOnly = true;
    options.followsRenames = true;
    options.verifiesGPGSignatures = true;
    options.authorSearchPatterns = QStringList{"ann"};
    options.contentSearchPatterns = QStringList{};
    options.untilDate = QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
    const ZODivLogOptions git = VLGitHelpers::gitLogOptionsFromLogOptions(options);
    EXPECT_TRUE(git.firstParent);
    EXPECT_FALSE(git.sortByDate);
    EXPECT_TRUE(git.sortByTopoOrder);
    EXPECT_TRUE(git.reverseOrder);
    EXPECT_EQ(git.limit, 50u);
    EXPECT_EQ(git.offset, 100u);
    // The search patterns were never set and must stay unset, whereas the content patterns were
    // set to an empty list and must arrive as one.
    EXPECT_FALSE(git.searchPatterns);
    EXPECT_EQ(git.searchAuthorPatterns, QStringList{"ann"});
    EXPECT_EQ(git.searchContentPatterns, QStringList{}) << "an empty list is still given";
    EXPECT_FALSE(git.sinceDate);
    EXPECT_EQ(git.untilDate, options.untilDate);
    EXPECT_TRUE(git.followRenames);
    EXPECT_TRUE(git.verifiesGPGSignatures);
}

TEST(VLGitActorHelpers, oneIdentifierPerAddressWhateverItsCase)
{
    const VLGitActor ann = VLGitActorHelpers::actorFromGitActor({"Ann", "Ann@Example.com"});
    EXPECT_EQ(ann.name(), QStringLiteral("Ann"));
    EXPECT_EQ(ann.email(), QStringLiteral("Ann@Example.com"));
    EXPECT_EQ(ann.displayName(), QStringLiteral("Ann <Ann@Example.com>"));
    // Neither the name nor the case of the address matters for equality, though the display name
    // above keeps the case as it was given.
    EXPECT_TRUE(ann.isEqualToActor(VLGitActorHelpers::actorFromGitActor({"Ann B.", "ann@example.com"})));
    EXPECT_FALSE(ann.isEqualToActor(VLGitActorHelpers::actorFromGitActor({"Ann", "ann@elsewhere.org"})));

    const VLGitActor nameOnly = VLGitActorHelpers::actorFromGitActor({"Bob", ""});
    // An empty address becomes no address at all, and the display name is then the bare name
    // without angle brackets.
    EXPECT_FALSE(nameOnly.email());
    EXPECT_EQ(nameOnly.displayName(), QStringLiteral("Bob"));
    // Two actors without any identifier would be equal, so this result shows that an actor with
    // only a name is not left anonymous: Bob and Carl must remain distinct.
    EXPECT_FALSE(nameOnly.isEqualToActor(VLGitActorHelpers::actorFromGitActor({"Carl", ""})));
}
