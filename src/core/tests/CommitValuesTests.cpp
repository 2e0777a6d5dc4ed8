/*
 * Checks small values derived from git's text: the kind and short name of a ref, the parts of a
 * signature check, and whether a revision is a full hash. The signature test passes raw log output
 * through the parser of the Git layer first and then converts its result.
 */
#include "Error.h"
#include "VLGPGSignature.h"
#include "VLGitCommitHelpers.h"
#include "VLGitCommitRefDecorator.h"
#include "ZODivGPGSignature.h"

#include <gtest/gtest.h>

namespace {
// Taking the array by reference keeps its length, so zero bytes inside the text survive. N counts
// the terminator, which is left off.
template <std::size_t N> QByteArray bytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}
} // namespace

TEST(VLGitCommitRefDecorator, typeAndShortNameFollowTheFullName)
{
    using Type = VLGitCommitRefDecorator::RefType;
    // A known prefix is cut once, so "feature/x" keeps its slash. Stash and other refs keep the
    // full name, and a bare HEAD counts as a branch.
    const struct {
        QString fullRefName;
        Type type;
        QString refName;
    } cases[] = {
        {"HEAD", Type::Branch, "HEAD"},
        {"refs/heads/feature/x", Type::Branch, "feature/x"},
        {"refs/tags/v1.0", Type::Tag, "v1.0"},
        {"refs/remotes/origin/main", Type::RemoteBranch, "origin/main"},
        {"refs/stash", Type::Stash, "refs/stash"},
        {"refs/notes/commits", Type::Other, "refs/notes/commits"},
    };
    for (const auto& test : cases) {
        const VLGitCommitRefDecorator decorator(test.fullRefName);
        EXPECT_EQ(decorator.refType(), test.type) << test.fullRefName.toStdString();
        EXPECT_EQ(decorator.refName(), test.refName);
        EXPECT_EQ(decorator.fullRefName(), test.fullRefName);
    }
}

TEST(VLGPGSignature, gitsCheckBecomesStatusSignerAndKey)
{
    const QString hash(40, 'a');
    ErrorPtr error;
    // A record is hash, status, signer, fingerprint and key, each closed by a zero byte, and the
    // next record follows directly.
    const auto signatures = ZODivGPGSignature::signaturesFromLogOutput(
        hash.toLatin1() + bytes("\0G\0Ann Signer <ann@example.com>\0FINGERPRINT\0KEYID\0") +
            QString(40, 'b').toLatin1() + bytes("\0N\0\0\0"),
        &error);
    ASSERT_TRUE(signatures) << error->debugDescription().toStdString();
    const VLGPGSignature good = VLGPGSignature::gpgSignatureWithZODivGPGSignature(signatures->value(hash));
    EXPECT_EQ(good.status(), VLGPGSignature::Status::Good);
    EXPECT_TRUE(good.isGoodSignature());
    EXPECT_EQ(good.username(), std::optional<QString>("Ann Signer"));
    EXPECT_EQ(good.email(), std::optional<QString>("ann@example.com"));
    EXPECT_EQ(good.fingerprint(), std::optional<QString>("FINGERPRINT"));
    EXPECT_EQ(good.signingKey(), std::optional<QString>("KEYID"));
    const VLGPGSignature none =
        VLGPGSignature::gpgSignatureWithZODivGPGSignature(signatures->value(QString(40, 'b')));
    EXPECT_EQ(none.status(), VLGPGSignature::Status::NoSignature);
    // An empty signer field gives no value rather than an empty name.
    EXPECT_FALSE(none.username());

    // Output of another shape fails rather than shifting fields.
    EXPECT_FALSE(ZODivGPGSignature::signaturesFromLogOutput(hash.toLatin1() + bytes("\0Q\0\0\0\0"), &error));
    // Too few fields; the line above has an unknown status letter.
    EXPECT_FALSE(ZODivGPGSignature::signaturesFromLogOutput(hash.toLatin1() + bytes("\0G\0\0"), &error));
}

TEST(VLGitCommitHelpers, fullHashesOfEitherLengthAndCaseAreCommitHashes)
{
    // Just 40 or 64 hexadecimal digits qualify, so 39, 41 and 63 fail, as does the letter g.
    const std::pair<QString, bool> cases[] = {
        {QString(40, 'a'), true},  {QString(40, 'A'), true},  {QString(64, 'f'), true},
        {QString(39, 'a'), false}, {QString(41, 'a'), false}, {QString(63, 'a'), false},
        {"main", false},           {"abc1234", false},        {QString(40, 'g'), false},
    };
    for (const auto& [revision, isHash] : cases)
        EXPECT_EQ(VLGitCommitHelpers::isCommitHash(revision), isHash) << revision.toStdString();
    EXPECT_EQ(VLGitCommitHelpers::shortRevisionFromRevision("main"), "main");
    // Hashes are cut to 7 digits; "main" is not a hash and stays whole.
    EXPECT_EQ(VLGitCommitHelpers::shortRevisionFromRevision(QString(40, 'a')), QString(7, 'a'));
}
