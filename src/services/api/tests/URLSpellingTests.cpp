/*
 * Compares storedSpelling with Qt's own reading of the same text, so the expected values come from
 * QUrl at run time and not from a written table.
 */
#include "VLServiceURLSpelling.h"

#include <gtest/gtest.h>

// A service's address text is stored as the URL it reads as would spell it, whether or not it is
// taken as it stands.
TEST(ServiceURLSpelling, givesTheSpellingOfTheURLTheTextReadsAs)
{
    // Plain addresses stand beside ones that QUrl respells or rejects: a port written ":0443" is
    // read as the number 443 and comes back as ":443". The literal with the u-umlaut is split in
    // two because a hex escape takes in every hex digit that follows, and the "c" of "cher" is
    // one.
    const char* const addresses[] = {
        "https://gitlab.example.test/group/project.git",
        "http://127.0.0.1:8080/group/sub/Project_1.git",
        "https://gitlab.example.test",
        "https://gitlab.example.test/",
        "https://gitlab.example.test/~user/project",
        "HTTPS://gitlab.example.test/group/project",
        "https://GitLab.Example.Test/group/project",
        "https://gitlab.example.test:0443/group/project",
        "https://gitlab.example.test:99999/group/project",
        "https://gitlab.example.test:/group/project",
        "https://user@gitlab.example.test/group/project",
        "https://gitlab.example.test/group/my project",
        "https://gitlab.example.test/group/caf\xc3\xa9",
        "https://b\xc3\xbc"
        "cher.example.test/group/project",
        "https://xn--bcher-kva.example.test/group/project",
        "https://gitlab.example.test/group/%7Euser",
        "https://gitlab.example.test/group/%7euser",
        "https://gitlab.example.test/a/../b",
        "https://gitlab.example.test/a/./b",
        "https://gitlab.example.test/a/..",
        "https://gitlab.example.test/a/.",
        "https://gitlab.example.test/.hidden/..b",
        "https://gitlab.example.test/a//b",
        "https://gitlab.example.test:8080",
        "https://10.0.0.1:65536/group/project",
        "https://10.0.0.256/group/project",
        "https://gitlab.example.test/group/project?ref=main",
        "https://gitlab.example.test/group/project#readme",
        "https://gitlab.example.test/group/[project]",
        "https://127.000.0.1/group/project",
        "https://127.1/group/project",
        "https://0x7f000001/group/project",
        "https://-gitlab.example.test/group/project",
        "https://gitlab..example.test/group/project",
        "https://gitlab.example.test./group/project",
        "https://[::1]:8443/group/project",
        "ssh://git@gitlab.example.test/group/project.git",
        "gitlab.example.test/group/project",
        "not a URL",
        "",
    };
    for (const char* address : addresses) {
        const QString text = QString::fromUtf8(address);
        const QUrl url(text);
        // An empty URL is expected as a null string, not merely an empty one.
        const QString expected = url.isEmpty() ? QString() : url.toString(QUrl::FullyEncoded);
        EXPECT_EQ(VLServiceURLSpelling::storedSpelling(text).toStdString(), expected.toStdString())
            << address;
        // Null and empty strings both convert to an empty std::string, so the comparison above
        // cannot tell them apart and nullness is checked separately.
        EXPECT_EQ(VLServiceURLSpelling::storedSpelling(text).isNull(), expected.isNull()) << address;
    }
}
