/*
 * Keeps a ledger, under one mutex, of the secrets each git run was answered with, and settles it
 * when the run ends. Secrets the user typed and marks of keyring use share one list, where an
 * empty secret means the keyring supplied it. runDidEnd takes the run's entries out, judges the
 * result and then either stores the typed secrets or marks the keyring's places as refused.
 * Refused places outlive the run and steer what later runs may use. Nothing is recorded for a run
 * with an empty name.
 */
#include "VLAskpassRunAnswers.h"

#include "Error.h"
#include "KDKeychain.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"
#include "ZODivPushCommand.h"

#include <algorithm>

VLAskpassRunAnswers& VLAskpassRunAnswers::sharedAnswers()
{
    static VLAskpassRunAnswers answers;
    return answers;
}

void VLAskpassRunAnswers::keepUntilRunSucceeds(const QString& run, const Place& place, const QString& secret)
{
    // An empty secret is turned away because in m_answers it would read as a mark of keyring use.
    if (run.isEmpty() || secret.isEmpty())
        return;
    std::lock_guard lock(m_mutex);
    // Only typed entries are replaced; the mark of a keyring secret stays, so that runDidEnd can
    // still hold a refusal against it. Typing "a" and then "b" for one place leaves only "b".
    std::erase_if(m_answers, [&](const RunAnswer& answer) {
        return answer.run == run && answer.place == place && !answer.secret.isEmpty();
    });
    m_answers.push_back({run, place, secret});
}

// Checks and records under one lock, so a permission and its mark cannot be separated by another
// thread. Process 41 asking twice for one place gets true, then false; from then on process 42
// gets false too, in any run, until a new secret is stored there.
bool VLAskpassRunAnswers::mayUseStoredSecret(const Asker& asker, const Place& place)
{
    std::lock_guard lock(m_mutex);
    if (std::find(m_refusedPlaces.cbegin(), m_refusedPlaces.cend(), place) != m_refusedPlaces.cend())
        return false;
    const bool wasUsedByAsker =
        std::any_of(m_answers.cbegin(), m_answers.cend(), [&](const RunAnswer& answer) {
            return answer.run == asker.run && answer.process == asker.process && answer.place == place &&
                   answer.secret.isEmpty();
        });
    if (wasUsedByAsker) {
        // No duplicate check is needed: the search above, under the same lock, did not find the
        // place.
        m_refusedPlaces.push_back(place);
        return false;
    }
    // Without a run name no run end would ever collect the mark, so the use is allowed but not
    // recorded.
    if (!asker.run.isEmpty())
        m_answers.push_back({asker.run, place, QString(), asker.process});
    return true;
}

bool VLAskpassRunAnswers::wasRefused(const Place& place) const
{
    std::lock_guard lock(m_mutex);
    return std::find(m_refusedPlaces.cbegin(), m_refusedPlaces.cend(), place) != m_refusedPlaces.cend();
}

// Filled only by runDidEnd, so this is false while the run is still going, even if
// mayUseStoredSecret has already noticed a refusal.
bool VLAskpassRunAnswers::wasStoredSecretRefusedInRun(const QString& run) const
{
    if (run.isEmpty())
        return false;
    std::lock_guard lock(m_mutex);
    return std::find(m_runsRefusedStoredSecret.cbegin(), m_runsRefusedStoredSecret.cend(), run) !=
           m_runsRefusedStoredSecret.cend();
}

void VLAskpassRunAnswers::userDeclinedQuestionOfRun(const QString& run)
{
    if (run.isEmpty())
        return;
    std::lock_guard lock(m_mutex);
    if (std::find(m_declinedRuns.cbegin(), m_declinedRuns.cend(), run) == m_declinedRuns.cend())
        m_declinedRuns.push_back(run);
}

bool VLAskpassRunAnswers::wasDeclinedByUser(const QString& run) const
{
    if (run.isEmpty())
        return false;
    std::lock_guard lock(m_mutex);
    return std::find(m_declinedRuns.cbegin(), m_declinedRuns.cend(), run) != m_declinedRuns.cend();
}

void VLAskpassRunAnswers::userTypedPasswordInRun(const QString& run)
{
    if (run.isEmpty())
        return;
    std::lock_guard lock(m_mutex);
    if (std::find(m_runsWithTypedPassword.cbegin(), m_runsWithTypedPassword.cend(), run) ==
        m_runsWithTypedPassword.cend())
        m_runsWithTypedPassword.push_back(run);
}

bool VLAskpassRunAnswers::didUserTypePasswordInRun(const QString& run) const
{
    if (run.isEmpty())
        return false;
    std::lock_guard lock(m_mutex);
    return std::find(m_runsWithTypedPassword.cbegin(), m_runsWithTypedPassword.cend(), run) !=
           m_runsWithTypedPassword.cend();
}

// The match is on run, process and exact prompt text: two ssh of one run that ask the same
// question count separately.
void VLAskpassRunAnswers::wasGivenAnswer(const Asker& asker, const QString& prompt)
{
    if (asker.run.isEmpty())
        return;
    std::lock_guard lock(m_mutex);
    if (std::find(m_answeredPrompts.cbegin(), m_answeredPrompts.cend(), std::pair{asker, prompt}) ==
        m_answeredPrompts.cend())
        m_answeredPrompts.emplace_back(asker, prompt);
}

bool VLAskpassRunAnswers::wasAnswered(const Asker& asker, const QString& prompt) const
{
    if (asker.run.isEmpty())
        return false;
    std::lock_guard lock(m_mutex);
    return std::find(m_answeredPrompts.cbegin(), m_answeredPrompts.cend(), std::pair{asker, prompt}) !=
           m_answeredPrompts.cend();
}

// Runs in two locked steps and then without the lock, so that classifying the error and writing to
// the keychain do not hold up other threads' questions.
void VLAskpassRunAnswers::runDidEnd(const GitRunRequest& request, const GitRunResult& result)
{
    const QString run = request.environment.value(QStringLiteral("VELTO_ASKPASS_RUN"));
    if (run.isEmpty())
        return;
    {
        std::lock_guard lock(m_mutex);
        // After a failure these two stay, since the operation that maps the error reads them
        // later; the answered prompts below go either way.
        if (result.succeeded()) {
            std::erase(m_declinedRuns, run);
            std::erase(m_runsWithTypedPassword, run);
        }
        std::erase_if(m_answeredPrompts, [&](const auto& answered) { return answered.first.run == run; });
    }
    std::vector<RunAnswer> answers;
    {
        std::lock_guard lock(m_mutex);
        // Moves the run's entries to the tail and keeps the others in order: with A1, B1, A2 and
        // run A ending, B1 stays and A1, A2 are taken.
        const auto ofRun = std::stable_partition(m_answers.begin(), m_answers.end(),
                                                 [&](const RunAnswer& answer) { return answer.run != run; });
        // From here the entries belong to this call alone and are read without the lock.
        answers.assign(std::make_move_iterator(ofRun), std::make_move_iterator(m_answers.end()));
        m_answers.erase(ofRun, m_answers.end());
    }
    if (answers.empty())
        return;
    // git approves a password once the server took it, whatever comes after: a push whose refs the
    // server reported on (refused as a non-fast-forward, or by its hook, whose words may sound like
    // a refused login) got in with its answers, and so did any run that failed past the login (a
    // pull stopped on a conflict, a connection lost mid-transfer). A refused login, a server never
    // reached or a repository it has not (a host's answer to a wrong login too) tell nothing good.
    const ErrorPtr error = ZODivErrorClassifier::errorForRun(request, result);
    // False for every code when the run has no classified error, so such a failure can still count
    // as one past the login.
    const auto failedAt = [&](ZODivErrorCode code) {
        return error && error->is(QString::fromLatin1(ZODivErrorDomain), int(code));
    };
    const bool failedPastLogin =
        !result.cancelled && result.terminationSignal == 0 && result.startFailure == GitStartFailure::None &&
        !failedAt(ZODivErrorCode::RemoteAuthentication) && !failedAt(ZODivErrorCode::RemoteConnection) &&
        !failedAt(ZODivErrorCode::RemoteRepositoryNotFound);
    // The last case covers a push whose output reports on refs even though its error was
    // classified as a refused login. It needs no particular exit state, only that the run was not
    // cancelled.
    const bool serverTookAnswers =
        result.succeeded() || failedPastLogin ||
        (!result.cancelled && request.arguments.contains(QStringLiteral("push")) &&
         !ZODivPushCommand::refUpdatesFromPorcelainOutput(result.standardOutput).isEmpty());
    if (serverTookAnswers) {
        for (RunAnswer& answer : answers) {
            if (answer.secret.isEmpty())
                continue;
            // The UTF-8 form is a separate buffer that the wipe at the end does not reach, so it
            // is overwritten as soon as the keychain call returns.
            QByteArray secret = answer.secret.toUtf8();
            // A place without a service is a password under its keychain URL; one with a service
            // is a key's passphrase.
            const bool isStored = answer.place.service.isEmpty()
                                      ? KDKeychain::setInternetPassword(secret, answer.place.keychainURL,
                                                                        answer.place.account, nullptr)
                                      : KDKeychain::setGenericPassword(secret, answer.place.service,
                                                                       answer.place.account, nullptr);
            secret.fill('\0');
            // If the write failed, the keyring may still hold the refused secret, so the place
            // stays refused.
            if (isStored) {
                std::lock_guard lock(m_mutex);
                std::erase(m_refusedPlaces, answer.place);
            }
        }
    } else {
        // Only the server's refusal says the stored secret is wrong; a lost connection says nothing.
        if (failedAt(ZODivErrorCode::RemoteAuthentication)) {
            // Only marks of keyring use count here; typed secrets are simply dropped. Two ssh of
            // one run may have used the same place and left two marks, hence the duplicate checks
            // on both lists.
            std::lock_guard lock(m_mutex);
            for (const RunAnswer& answer : answers) {
                if (!answer.secret.isEmpty())
                    continue;
                if (std::find(m_refusedPlaces.cbegin(), m_refusedPlaces.cend(), answer.place) ==
                    m_refusedPlaces.cend())
                    m_refusedPlaces.push_back(answer.place);
                if (std::find(m_runsRefusedStoredSecret.cbegin(), m_runsRefusedStoredSecret.cend(), run) ==
                    m_runsRefusedStoredSecret.cend())
                    m_runsRefusedStoredSecret.push_back(run);
            }
        }
    }
    // Reached after success and failure alike, so typed secrets are overwritten whether or not
    // they were stored.
    for (RunAnswer& answer : answers)
        answer.secret.fill(QChar(0));
}
