// Cost of the secret rule on what failed git runs carry: one typical error description, and the
// standard output of a failed command that printed 1 MiB. Prints figures; asserts nothing.
#include "Error.h"
#include "VLSecretRedactor.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

template <typename Work> double medianMicroseconds(int rounds, const Work& work)
{
    std::vector<qint64> nanoseconds;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        nanoseconds.push_back(timer.nsecsElapsed());
    }
    std::sort(nanoseconds.begin(), nanoseconds.end());
    return double(nanoseconds[nanoseconds.size() / 2]) / 1e3;
}

} // namespace

int main()
{
    const ErrorPtr error = Error::make(
        "ZODivErrorDomain", 202,
        {{"ZODivCommandErrorOutputErrorKey",
          "fatal: unable to access 'https://alice:hunter2@git.example.com/r.git/': The requested URL "
          "returned "
          "error: 403"},
         {"ZODivCommandArgumentsErrorKey", QStringList{"--git-dir=/home/alice/r/.git", "fetch", "origin"}},
         {"ZODivCommandEnvironmentErrorKey", QVariantMap{{"GIT_ASKPASS", "/usr/lib/velto/askpass"},
                                                         {"GIT_TERMINAL_PROMPT", "0"},
                                                         {"https_proxy", "http://bob:pw@proxy:3128"},
                                                         {"VELTO_ACCOUNT_TOKEN", "ghp_x"}}},
         {"ZODivCommandExitStatusErrorKey", 128}});
    QString description;
    const double describing = medianMicroseconds(2000, [&] { description = error->debugDescription(); });

    QString output;
    while (output.size() < 1024 * 1024)
        output +=
            QStringLiteral("commit 3f2a9c0d1e4b5a6c7d8e9f00112233445566778899\nAuthor: A U Thor "
                           "<author@example.com>\n\n    Merge branch 'feature/x' of https://host/r\n\n");
    QString redacted;
    const double redacting =
        medianMicroseconds(20, [&] { redacted = VLSecretRedactor::redactedString(output); });

    std::printf("error description: %.1f us (%lld characters)\n", describing, qlonglong(description.size()));
    std::printf("1 MiB of git output: %.1f ms (%.0f MiB/s)\n", redacting / 1e3,
                double(output.size()) / (1024.0 * 1024.0) / (redacting / 1e6));
    return 0;
}
