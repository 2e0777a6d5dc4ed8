/*
 * Tests how the configuration controller turns raw values into a usable git-flow configuration and
 * how it words a refusal. The tests write straight into the controller's public values, then
 * compare what configurationInfo() makes of them and what validate() says. Both tests start from a
 * default-built controller, so the expected texts rest on the built-in defaults.
 */
#include "VLGitFlowConfigurationController.h"
#include <gtest/gtest.h>

namespace {

// Folds the outcome of validate() into one string: empty for valid values, the failure reason for
// a reported fault, and "(no error)" when validate() refuses without filling the error. The last
// marker keeps a silent refusal from passing for a valid result.
QString failureOf(const VLGitFlowConfigurationController& controller)
{
    ErrorPtr error;
    if (controller.validate(&error))
        return {};
    return error ? error->userInfo().value(QString::fromLatin1(ErrorFailureReasonKey)).toString()
                 : QStringLiteral("(no error)");
}

} // namespace

TEST(GitFlowConfigurationController, blankValuesGiveTheDefaultsAndTrimmedValuesAreKept)
{
    VLGitFlowConfigurationController controller;
    EXPECT_EQ(
        controller.configurationInfo(),
        VLGitFlowConfigurationInfo({"master", "develop", "feature/", "release/", "hotfix/", "support/", {}}));
    EXPECT_EQ(failureOf(controller), "");
    // Line breaks count as blanks at both ends, so this becomes "next".
    controller.values.developBranch = " \n next\n";
    controller.values.versionTagPrefix = "   ";
    // The prefix stays "feat": no slash is added to one that lacks it.
    controller.values.featureBranchPrefix = "feat";
    EXPECT_EQ(controller.configurationInfo(),
              VLGitFlowConfigurationInfo({"master", "next", "feat", "release/", "hotfix/", "support/", ""}));
    EXPECT_EQ(failureOf(controller), "");
}

TEST(GitFlowConfigurationController, eachFaultIsReportedAtEveryValidationUntilItIsFixed)
{
    // Each case changes one field and leaves the rest at their defaults, which the clashes depend
    // on: "master" in the develop field equals the default master branch, and "dev" is the start
    // of the default "develop". Changing a default can therefore change which fault a case meets.
    const struct {
        QString VLGitFlowConfigurationInfo::*field;
        const char* value;
        const char* failure;
    } cases[] = {
        {&VLGitFlowConfigurationInfo::masterBranch, "my master",
         "my master is not a valid ref format. A name cannot hold spaces."},
        {&VLGitFlowConfigurationInfo::developBranch, "-develop",
         "-develop is not a valid ref format. A name cannot begin with \u201c-\u201d."},
        {&VLGitFlowConfigurationInfo::developBranch, "master", "The master and develop branches must differ"},
        {&VLGitFlowConfigurationInfo::featureBranchPrefix, "-feature/",
         "-feature/ is not a valid prefix format"},
        {&VLGitFlowConfigurationInfo::releaseBranchPrefix, "rel..", "rel.. is not a valid prefix format"},
        {&VLGitFlowConfigurationInfo::supportBranchPrefix, "sup port/",
         "sup port/ is not a valid prefix format"},
        {&VLGitFlowConfigurationInfo::releaseBranchPrefix, "feature/",
         "The feature and release prefixes must differ"},
        {&VLGitFlowConfigurationInfo::supportBranchPrefix, "feature/old/",
         "The support prefix “feature/old/” begins with the feature prefix “feature/”"},
        {&VLGitFlowConfigurationInfo::featureBranchPrefix, "dev",
         "The develop branch “develop” begins with the feature prefix “dev”"},
        {&VLGitFlowConfigurationInfo::versionTagPrefix, "v~", "v~ is not a valid prefix format"},
        {&VLGitFlowConfigurationInfo::versionTagPrefix, "v$(id)",
         "The character “$” cannot be used with git-flow: its script would read it as a shell command"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.value);
        // A new controller for each case keeps one fault from hiding the next.
        VLGitFlowConfigurationController controller;
        controller.values.*testCase.field = testCase.value;
        EXPECT_EQ(failureOf(controller), testCase.failure);
        // Another field changes: the first fault is still there.
        controller.values.hotfixBranchPrefix = "fix/";
        EXPECT_EQ(failureOf(controller), testCase.failure);
        // A null value brings back the default, so the fault goes although the hotfix prefix stays
        // "fix/".
        controller.values.*testCase.field = QString();
        EXPECT_EQ(failureOf(controller), "");
    }
}
