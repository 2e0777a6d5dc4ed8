#pragma once

#include "ZODivCommand.h"
#include "ZODivRefSpec.h"

#include <QList>
#include <optional>

// Beside PushRejected: how the first refused ref was refused, in git's porcelain words ("fetch
// first", "non-fast-forward", "stale info", ...), "remote rejected" when the server itself (a
// hook, a protected branch) refused it, "pre-push hook" when the repository's own pre-push hook
// stopped the push before anything was sent, or "lfs upload" when that hook was Git LFS's and could not
// upload the files it tracks; "rebase stopped" when git-svn, refused as out of date,
// took in Subversion's new commits and its rebase onto them stopped on a conflict.
inline constexpr char ZODivPushRejectionErrorKey[] = "ZODivPushRejectionErrorKey";
// With "remote rejected": the server's reason ("pre-receive hook declined").
inline constexpr char ZODivPushRejectionReasonErrorKey[] = "ZODivPushRejectionReasonErrorKey";
// What the server's hooks said ("remote: " lines, without the prefix), one line each, when the
// remote refused a ref.
inline constexpr char ZODivPushRemoteMessageErrorKey[] = "ZODivPushRemoteMessageErrorKey";
// With "pre-push hook": what the hook printed, one line each; with "lfs upload": Git LFS's failures
// alone, without its progress and advice.
inline constexpr char ZODivPushHookMessageErrorKey[] = "ZODivPushHookMessageErrorKey";
// Of a push refused in part: every refused ref's short name with git's reason, one QVariantMap
// each ("name", "reason"), in git's order; and the short names of the refs that went through.
inline constexpr char ZODivPushRefusedRefsErrorKey[] = "ZODivPushRefusedRefsErrorKey";
inline constexpr char ZODivPushPushedRefNamesErrorKey[] = "ZODivPushPushedRefNamesErrorKey";
// Of a push to a remote with several push URLs, refused in part: the URLs that refused a ref and
// those that took one, each once, in git's order.
inline constexpr char ZODivPushRefusingURLsErrorKey[] = "ZODivPushRefusingURLsErrorKey";
inline constexpr char ZODivPushTakingURLsErrorKey[] = "ZODivPushTakingURLsErrorKey";

// `git push --porcelain` of a refspec (or git's default push) to a remote or to ".". A push that
// the remote refuses in part or whole ends with PushRejected, its message naming each refused ref
// with git's reason and the remote's own "remote:" lines (a hook's text).
class ZODivPushCommand : public ZODivCommand {
public:
    // One line of the porcelain report: "<flag>\t<from>:<to>\t<summary> (<reason>)".
    struct RefUpdate {
        char flag = ' '; // ' ' fast-forward, '+' forced, '-' deleted, '*' new, '!' rejected, '=' up to date
        QString localRefName;
        QString remoteRefName;
        QString summary;
        QString reason;
        // The push URL of its report's "To <url>" line, as git shows it.
        QString destination;
        bool isRejected() const { return flag == '!'; }
        // Sent and taken by the remote: created, moved, forced or deleted there.
        bool isPushed() const { return flag == ' ' || flag == '+' || flag == '-' || flag == '*'; }
        // The ref's name on the remote as the user knows it: "main", "v2.1".
        QString remoteShortName() const;
        // As git words it without --porcelain: "   1a2b3c4..5d6e7f8  main -> main".
        QString displayLine() const;
    };

    static std::unique_ptr<ZODivPushCommand>
    gitPushCommandWithRepository(const ZODivRepository& repository, const QString& remoteName,
                                 const std::optional<ZODivRefSpec>& refSpec);

    void setPushesTags(bool pushesTags) { m_pushesTags = pushesTags; }
    void setForcesPush(bool forces) { m_forcesPush = forces; }
    void setForcesPushWithLease(bool forces) { m_forcesPushWithLease = forces; }
    // The commit the remote ref must still hold; the lease then names the refspec's destination.
    void setLeaseValueCommitHash(const QString& commitHash) { m_leaseValueCommitHash = commitHash; }

    static QList<RefUpdate> refUpdatesFromPorcelainOutput(const QByteArray& output);
    // The report as git words it without --porcelain: each "To <url>" line, then its refs' lines.
    static QByteArray reportFromPorcelainOutput(const QByteArray& output);
    // The error of a failed `git push --porcelain` run elsewhere: PushRejected when its report
    // refused a ref, naming the first with how it was refused and the server's lines, and listing
    // every refused ref and every pushed one; else as it was.
    static ErrorPtr errorForRefusedRefs(const ErrorPtr& error);
    const QList<RefUpdate>& refUpdates() const { return m_refUpdates; }

protected:
    QStringList commandOptions() const override;
    QStringList positionalArguments() const override;
    ErrorPtr validationError() const override;
    ErrorPtr errorForRun(const GitRunRequest& request, const GitRunResult& result) override;

private:
    static std::optional<RefUpdate> refUpdateFromPorcelainLine(const QString& line);

    ZODivPushCommand(const ZODivRepository& repository, QString remoteName,
                     std::optional<ZODivRefSpec> refSpec);

    const QString m_remoteName;
    const std::optional<ZODivRefSpec> m_refSpec;
    bool m_pushesTags = false;
    bool m_forcesPush = false;
    bool m_forcesPushWithLease = false;
    QString m_leaseValueCommitHash;
    QList<RefUpdate> m_refUpdates;
};
