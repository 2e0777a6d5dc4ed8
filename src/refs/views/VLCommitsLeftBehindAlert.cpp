/*
 * Asks git which commits would be left on no ref if HEAD moved to a revision, and lets the user
 * keep them on a new branch before the command runs. The read answers through a callback that hops
 * to the main queue, where the command goes on at once if nothing is left behind, or an alert is
 * put up. The alert's answer then cancels, goes on, or creates the branch first and goes on only
 * if that succeeded. The undo lock is carried through the callbacks and released once on each of
 * these paths, before the command or failure callback runs.
 */
#include "VLCommitsLeftBehindAlert.h"

#include "KDAlert.h"
#include "KDSheet.h"
#include "MainQueue.h"
#include "VLGitBranchManager.h"
#include "VLGitCreateBranchActionValidator.h"
#include "VLGitRepository.h"
#include "VLUndoLock.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("VLCommitsLeftBehindAlert", source);
}

} // namespace

// The parameters are references, but the [=] captures copy the objects themselves, so they outlive
// this call, which returns before the read has answered. A path added here must release the lock
// and then call at most one of the two callbacks.
void VLCommitsLeftBehindAlert::askBeforeLeaving(QWidget* window,
                                                const std::shared_ptr<VLGitRepository>& repository,
                                                const QString& revision, const Texts& texts,
                                                const std::shared_ptr<VLUndoLock>& undoLock,
                                                std::function<void(const QString& headCommitHash)> proceed,
                                                std::function<void(const ErrorPtr& error)> failed)
{
    // The window may be destroyed while the read runs; the pointer then turns null.
    const QPointer<QWidget> weakWindow = window;
    const std::weak_ptr<VLGitRepository> weakRepository = repository;
    VLGitBranchManager::managerWithRepository(repository)
        ->commitsLeftBehindByCheckingOut(
            revision, [=](const ZODivCommitsLeftBehind& leftBehind, const ErrorPtr& error) {
                MainQueue::async([=] {
                    if (error) {
                        undoLock->release();
                        failed(error);
                        return;
                    }
                    const QString head = leftBehind.headCommitHash;
                    // The alert needs at least one hash, since it reads the first of the list.
                    // With no window left to show it on, the command goes on unasked.
                    if (leftBehind.commitHashes.isEmpty() || !weakWindow) {
                        undoLock->release();
                        proceed(head);
                        return;
                    }
                    present(weakWindow, repository, leftBehind, texts,
                            [=](const std::optional<QString>& branchName) {
                                // The answer has three forms: no value is Cancel, an empty name
                                // goes on without a branch, and any other text names the branch. A
                                // repository gone by now ends like Cancel, with neither callback
                                // run.
                                const auto own = weakRepository.lock();
                                if (!own || !branchName) {
                                    undoLock->release();
                                    return;
                                }
                                if (branchName->isEmpty()) {
                                    undoLock->release();
                                    proceed(head);
                                    return;
                                }
                                // The lock stays held until the creation has answered, and the
                                // branch starts at the hash read earlier, not at wherever HEAD is
                                // by then.
                                VLGitBranchManager::managerWithRepository(own)->createBranchWithName(
                                    *branchName, head, 0, [=](const QString&, const ErrorPtr& branchError) {
                                        // Without its branch the commits would be left behind after all.
                                        MainQueue::async([=] {
                                            undoLock->release();
                                            branchError ? failed(branchError) : proceed(head);
                                        });
                                    });
                            });
                });
            });
}

// Needs a non-empty commit list.
void VLCommitsLeftBehindAlert::present(QWidget* window, const std::shared_ptr<VLGitRepository>& repository,
                                       const ZODivCommitsLeftBehind& commitsLeftBehind, const Texts& texts,
                                       std::function<void(const std::optional<QString>& branchName)> answer)
{
    const qsizetype count = commitsLeftBehind.commitHashes.size();
    auto* alert = new QMessageBox(window);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setIcon(QMessageBox::Warning);
    // Subjects are the user's text, never markup.
    alert->setTextFormat(Qt::PlainText);
    alert->setText(count == 1 ? text("%1 leaves 1 commit on no branch.").arg(texts.what)
                              : text("%1 leaves %2 commits on no branch.").arg(texts.what).arg(count));
    // The first hash is shown beside the newest subject, so the list has to start with the newest
    // commit. Passing both values in one arg call keeps a "%1" or "%2" inside the subject as plain
    // text.
    const QString newest =
        QStringLiteral("\u201c%1 %2\u201d")
            .arg(commitsLeftBehind.commitHashes.first().left(7), commitsLeftBehind.newestSubject);
    alert->setInformativeText(
        (count == 1
             ? text("No branch, tag or remote branch holds %1; afterwards only the reflog finds it. "
                    "Name a branch to keep it on, or go on without one.")
             : text("No branch, tag or remote branch holds %1 and the commits before it; afterwards "
                    "only the reflog finds them. Name a branch to keep them on, or go on without one."))
            .arg(newest));
    auto* accessory = new QWidget;
    auto* layout = new QVBoxLayout(accessory);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* name = new QLineEdit(accessory);
    name->setObjectName(QStringLiteral("branchNameField"));
    name->setPlaceholderText(text("Branch name"));
    layout->addWidget(name);
    // Why a name is refused, said as it is typed: git would refuse it only once the alert had gone.
    auto* refusal = new QLabel(accessory);
    refusal->setObjectName(QStringLiteral("branchNameRefusal"));
    refusal->setWordWrap(true);
    refusal->hide();
    layout->addWidget(refusal);
    KDAlert::setAccessoryView(alert, accessory);
    QPushButton* keep =
        alert->addButton(text("Create Branch and %1").arg(texts.command), QMessageBox::AcceptRole);
    QPushButton* goOn = alert->addButton(texts.command, QMessageBox::DestructiveRole);
    alert->addButton(text("Cancel"), QMessageBox::RejectRole);
    alert->setDefaultButton(keep);
    // The field starts empty and the check below runs only on a change, so the button has to be
    // switched off here.
    keep->setEnabled(false);
    // A name typed at once goes into the field; Return there does nothing until it is a valid one.
    name->setFocus();
    const std::weak_ptr<VLGitRepository> weakRepository = repository;
    const QString head = commitsLeftBehind.headCommitHash;
    QObject::connect(name, &QLineEdit::textChanged, keep,
                     [keep, refusal, weakRepository, head](const QString& typed) {
                         const auto own = weakRepository.lock();
                         ErrorPtr error;
                         bool isValid = false;
                         // An empty or blank field skips the validator: the button goes off and no
                         // refusal is shown, as there is no error. The name is trimmed as in the
                         // answer below, so " fix " is checked and created as "fix".
                         if (own && !typed.trimmed().isEmpty()) {
                             VLGitCreateBranchActionValidator validator(own);
                             validator.refName = typed.trimmed();
                             validator.startingRevision = head;
                             isValid = validator.validate(&error);
                         }
                         keep->setEnabled(isValid);
                         refusal->setText(error ? error->localizedFailureReason() : QString());
                         refusal->setVisible(error != nullptr);
                     });
    // Compares the clicked button, not the result code; closing the alert in another way counts as
    // Cancel. The first button can be clicked only with a valid name, so an empty string can only
    // mean going on without a branch.
    QObject::connect(alert, &QMessageBox::finished, alert,
                     [alert, keep, goOn, name, answer = std::move(answer)](int) {
                         if (alert->clickedButton() == keep)
                             answer(name->text().trimmed());
                         else if (alert->clickedButton() == goOn)
                             answer(QString());
                         else
                             answer(std::nullopt);
                     });
    KDBeginSheet(alert, window, nullptr);
}
