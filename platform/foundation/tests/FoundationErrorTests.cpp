/*
 * Checks how the error manager turns a domain, a code and user info into an error with texts, and
 * how errors carry other errors. Definitions are registered in a shared manager that outlives each
 * test, so the tests rely on the first registration of a domain staying in force. They cover
 * placeholder filling, texts given by the caller, definitions made on demand and codes nobody
 * defined. The last tests look at plain Error objects, the setError helper and the main thread
 * assertion.
 */
#include "Assert.h"
#include "KDErrorManager.h"

#include <gtest/gtest.h>

namespace {

const QString TestDomain = QStringLiteral("FoundationTestErrorDomain");

// Called by each test that needs the domain, so any of them can run alone or in any order; calls
// after the first change nothing.
void registerTestDomain()
{
    // Code 4 has three placeholders, filled from the listed user info keys in that order: path,
    // found, minimum. Code 5 has neither placeholders nor keys.
    KDErrorManager::sharedManager().addErrorDefinitions(
        {
            {{KDErrorDefinitionCodeKey, 4},
             {KDErrorDefinitionNameKey, "Old version"},
             {KDErrorDefinitionDescriptionKey, "Git is too old"},
             {KDErrorDefinitionFailureReasonKey, "Git at “%@” is %@, but %@ is needed."},
             {KDErrorDefinitionFailureReasonKeysKey, QStringList{"path", "found", "minimum"}}},
            {{KDErrorDefinitionCodeKey, 5},
             {KDErrorDefinitionNameKey, "Plain"},
             {KDErrorDefinitionDescriptionKey, "Plain failure"},
             {KDErrorDefinitionFailureReasonKey, "Nothing to fill."}},
        },
        TestDomain);
}

} // namespace

TEST(FoundationErrorManager, fillsPlaceholdersInOrder)
{
    registerTestDomain();
    // "extra" belongs to no placeholder; it must still arrive in the user info, as must the values
    // that were used for the text.
    const ErrorPtr error = KDErrorManager::sharedManager().errorWithDomain(
        TestDomain, 4, {{"path", "/usr/bin/git"}, {"found", "1.8"}, {"minimum", "2.20"}, {"extra", 1}});
    EXPECT_TRUE(error->is(TestDomain, 4));
    EXPECT_EQ(error->localizedDescription(), "Git is too old");
    EXPECT_EQ(error->localizedFailureReason(), "Git at “/usr/bin/git” is 1.8, but 2.20 is needed.");
    EXPECT_EQ(error->userInfo().value("extra"), 1);
    EXPECT_EQ(error->userInfo().value("path"), "/usr/bin/git");
}

TEST(FoundationErrorManager, placeholderTextInsideAValueStaysLiteral)
{
    registerTestDomain();
    // Filling one placeholder after another in the growing text would put "1" into the path; the
    // expected reason shows that inserted values are not searched again.
    const ErrorPtr error = KDErrorManager::sharedManager().errorWithDomain(
        TestDomain, 4, {{"path", "/tmp/%@"}, {"found", "1"}, {"minimum", "2"}});
    EXPECT_EQ(error->localizedFailureReason(), "Git at “/tmp/%@” is 1, but 2 is needed.");
}

TEST(FoundationErrorManager, textsInTheUserInfoWin)
{
    registerTestDomain();
    // Code 5 has texts of its own, "Plain failure" and "Nothing to fill.", which must give way to
    // those of the caller.
    const ErrorPtr error = KDErrorManager::sharedManager().errorWithDomain(
        TestDomain, 5, {{ErrorDescriptionKey, "Own title"}, {ErrorFailureReasonKey, "Own reason"}});
    EXPECT_EQ(error->localizedDescription(), "Own title");
    EXPECT_EQ(error->localizedFailureReason(), "Own reason");
}

TEST(FoundationErrorManager, aSecondRegistrationOfADomainIsIgnored)
{
    registerTestDomain();
    // The second set is dropped as a whole: code 5 keeps its text, and the new code 6 is not added
    // either.
    KDErrorManager::sharedManager().addErrorDefinitions(
        {{{KDErrorDefinitionCodeKey, 5}, {KDErrorDefinitionDescriptionKey, "Replaced"}},
         {{KDErrorDefinitionCodeKey, 6}, {KDErrorDefinitionDescriptionKey, "New"}}},
        TestDomain);
    EXPECT_EQ(KDErrorManager::sharedManager().errorWithDomain(TestDomain, 5)->localizedDescription(),
              "Plain failure");
    EXPECT_FALSE(KDErrorManager::sharedManager().definition(TestDomain, 6).has_value());
}

// A domain registered by its maker costs nothing until its first error, which carries its texts;
// the maker runs once, and a second registration is ignored like any.
TEST(FoundationErrorManager, aDomainsDefinitionsAreMadeAtItsFirstError)
{
    // A domain of each run's own: the manager keeps what an earlier repetition registered.
    static int run = 0;
    const QString domain = QStringLiteral("FoundationMadeOnDemandErrorDomain%1").arg(++run);
    int made = 0;
    // Builds a maker that returns one definition with the given text. All makers count into the
    // same variable, so a final count of 1 also shows that the second maker never ran.
    const auto make = [&made](const QString& text) {
        return [&made, text] {
            ++made;
            return QList<QVariantMap>{
                {{KDErrorDefinitionCodeKey, 1}, {KDErrorDefinitionDescriptionKey, text}}};
        };
    };
    KDErrorManager::sharedManager().addErrorDefinitions(domain, make(QStringLiteral("Made on demand")));
    KDErrorManager::sharedManager().addErrorDefinitions(domain, make(QStringLiteral("Second")));
    // Registering alone must not run a maker.
    EXPECT_EQ(made, 0);
    EXPECT_EQ(KDErrorManager::sharedManager().errorWithDomain(domain, 1)->localizedDescription(),
              "Made on demand");
    // Looking for a code the maker did not supply finds nothing and must not run it again.
    EXPECT_FALSE(KDErrorManager::sharedManager().definition(domain, 2).has_value());
    EXPECT_EQ(KDErrorManager::sharedManager().errorWithDomain(domain, 1)->localizedDescription(),
              "Made on demand");
    EXPECT_EQ(made, 1);
}

TEST(FoundationErrorManager, undefinedCodesAndDomainsGetNoTexts)
{
    registerTestDomain();
    // First a known domain with an unknown code, then an unknown domain with code 4, which exists
    // only in the test domain: both parts have to match.
    for (const auto& [domain, code] :
         {std::pair{TestDomain, 1111}, std::pair{QStringLiteral("Unknown"), 4}}) {
        const ErrorPtr error = KDErrorManager::sharedManager().errorWithDomain(domain, code, {{"k", "v"}});
        EXPECT_TRUE(error->is(domain, code));
        EXPECT_FALSE(error->userInfo().contains(ErrorDescriptionKey));
        EXPECT_TRUE(error->localizedFailureReason().isEmpty());
        // The user info is exactly what was passed in, with no empty texts added.
        EXPECT_EQ(error->userInfo(), (QVariantMap{{"k", "v"}}));
    }
}

TEST(FoundationError, underlyingAndDetailedErrorsTravelInUserInfo)
{
    const ErrorPtr inner = Error::make("D", 1);
    // The underlying error travels as a single variant, the detailed ones as a typed list; both
    // must be readable again through the accessors.
    const ErrorPtr outer =
        Error::make("D", 2,
                    {{ErrorUnderlyingErrorKey, variantFromError(inner)},
                     {ErrorDetailedErrorsKey, QVariant::fromValue(QList<ErrorPtr>{inner})}});
    EXPECT_EQ(outer->underlyingError(), inner);
    ASSERT_TRUE(outer->detailedErrors().has_value());
    EXPECT_EQ(outer->detailedErrors()->size(), 1);
    // A value of the wrong type, here a map, counts as no detailed errors and not as an empty
    // list.
    EXPECT_FALSE(
        Error::make("D", 3, {{ErrorDetailedErrorsKey, QVariantMap{}}})->detailedErrors().has_value());
    EXPECT_TRUE(outer->debugDescription().contains("Code=2"));
    // Without a description in the user info the text is built from the domain and the code, here
    // "D" and 1.
    EXPECT_EQ(inner->localizedDescription(), "The operation couldn't be completed. (D error 1.)");

    ErrorPtr out;
    setError(&out, inner);
    EXPECT_EQ(out, inner);
    // A null target is allowed, for callers that do not want the error; the call only has to
    // return.
    setError(nullptr, inner);
}

TEST(FoundationAssert, mainThreadAssertionText)
{
    EXPECT_STREQ(MainThreadAssertionText, "Method is expected to be performed on main thread.");
    // Has to pass without stopping the run, so the test body must run on the main thread.
    VL_ASSERT_MAIN_THREAD();
}
