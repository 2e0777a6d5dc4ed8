#pragma once

#include "GitRunner.h"

#include <QString>
#include <QUrl>
#include <mutex>
#include <utility>
#include <vector>

// What the askpass helper handed each running git, held until the run's end decides on it. An
// answer the user asked to have remembered reaches the keyring only once the git that used it
// succeeded, or got in with it and failed later (a push the server refused, a fetch of a ref the
// server does not have, a pull stopped on a conflict, a connection lost mid-transfer); one whose
// login was refused, that never reached the server, or was cancelled, is forgotten. A keyring
// secret that the server refused is passed over by the later runs of this Velto, which ask the user
// instead: it is never removed, and an answer remembered there after a success replaces it. Runs
// are named by the environment's VELTO_ASKPASS_RUN. Any thread.
class VLAskpassRunAnswers {
public:
    // Where a secret is kept: a password under its keychain URL and account, a key's passphrase
    // under its service and account.
    struct Place {
        QUrl keychainURL;
        QString account;
        QString service;
        bool operator==(const Place&) const = default;
    };

    // The process that asks, ssh or git, of a run: one git may run several ssh (a submodule's
    // clone, a fetch of several remotes), each asking anew.
    struct Asker {
        QString run;
        // Its process ID, empty where the helper did not say.
        QString process;
        bool operator==(const Asker&) const = default;
    };

    static VLAskpassRunAnswers& sharedAnswers();

    // What the user typed for the run with "Remember in the keyring"; a later answer of the run for
    // the same place replaces it (ssh asks again after a wrong passphrase).
    void keepUntilRunSucceeds(const QString& run, const Place& place, const QString& secret);
    // Whether the helper may answer the asker with the keyring's secret of that place: not once the
    // server refused it, nor when the asker asks for it a second time (ssh's way of refusing one).
    bool mayUseStoredSecret(const Asker& asker, const Place& place);
    bool wasRefused(const Place& place) const;
    // The run answered with a keyring secret that the server refused: git asks once, so the run
    // failed without asking the user. Kept for the operation that maps its error.
    bool wasStoredSecretRefusedInRun(const QString& run) const;
    // The user cancelled a question of the run: its later questions are answered no without
    // asking, and its failure reads as the user's cancel. Kept after a failed run for the
    // operation that maps its error; a run that succeeded forgets it.
    void userDeclinedQuestionOfRun(const QString& run);
    bool wasDeclinedByUser(const QString& run) const;
    // The user typed a password for the run (not a passphrase, which ssh checks itself): a refused
    // login then reads as that password refused. Kept after a failed run for the operation that
    // maps its error; a run that succeeded forgets it.
    void userTypedPasswordInRun(const QString& run);
    bool didUserTypePasswordInRun(const QString& run) const;
    // The asker was given an answer to the prompt; one that asks the same again was refused it (ssh
    // after a wrong passphrase or password). Forgotten at the run's end.
    void wasGivenAnswer(const Asker& asker, const QString& prompt);
    bool wasAnswered(const Asker& asker, const QString& prompt) const;
    // The observer of every git run (GitRunner::setRunEndObserver).
    void runDidEnd(const GitRunRequest& request, const GitRunResult& result);

private:
    struct RunAnswer {
        QString run;
        Place place;
        QString secret; // empty for a secret the keyring gave
        QString process; // the asker given the keyring's secret
    };

    mutable std::mutex m_mutex;
    std::vector<RunAnswer> m_answers;
    std::vector<Place> m_refusedPlaces;
    std::vector<QString> m_declinedRuns;
    std::vector<QString> m_runsWithTypedPassword;
    std::vector<QString> m_runsRefusedStoredSecret;
    std::vector<std::pair<Asker, QString>> m_answeredPrompts;
};
