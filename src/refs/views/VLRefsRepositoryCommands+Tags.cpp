#include "VLRefsRepositoryCommands.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLCreateTagViewController.h"
#include "VLDeleteTagsViewController.h"
#include "VLGPGSignature.h"
#include "VLGitCreateTagAction.h"
#include "VLGitDeleteTagsAction.h"
#include "VLGitRestoreTagsAction.h"
#include "VLGitTag.h"
#include "VLGitTagInfo.h"
#include "VLGitTagManager.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLGitRepositoryController", source);
}

QString deleteTagsUndoName(qsizetype count)
{
    return count == 1 ? QStringLiteral("Delete Tag") : QStringLiteral("Delete %1 Tags").arg(count);
}

QString signatureStatusText(VLGPGSignature::Status status)
{
    switch (status) {
    case VLGPGSignature::Status::Good:
        return text("Good signature");
    case VLGPGSignature::Status::UnknownValidity:
        return text("Good signature of a key whose owner is not confirmed");
    case VLGPGSignature::Status::Bad:
        return text("Bad signature: the tag was changed after it was signed");
    case VLGPGSignature::Status::SignatureExpired:
        return text("Expired signature");
    case VLGPGSignature::Status::KeyExpired:
        return text("Signature of an expired key");
    case VLGPGSignature::Status::KeyRevoked:
        return text("Signature of a revoked key");
    case VLGPGSignature::Status::CannotBeChecked:
        return text("The signature cannot be checked: the signing key is not known");
    case VLGPGSignature::Status::Unknown:
    case VLGPGSignature::Status::NoSignature:
        break;
    }
    return text("The tag is not signed");
}

} // namespace

void VLRefsRepositoryCommands::createNewTagFromRevision(const QString& revision)
{
    showSheet(
        [&] {
            auto dialogue = std::make_unique<VLCreateTagViewController>(repository());
            if (!revision.isEmpty())
                dialogue->setStartingRevision(revision);
            return dialogue;
        },
        [](VLRefsRepositoryCommands& self, VLCreateTagViewController& dialogue) {
            self.createTagWithName(dialogue.refName(), dialogue.startingRevision(), dialogue.message(),
                                   dialogue.signsTag(), dialogue.gpgKeyFingerprint());
        });
}

void VLRefsRepositoryCommands::createTagWithName(const QString& name, const QString& startingRevision,
                                                 const QString& message, bool signsTag,
                                                 const QString& gpgKeyFingerprint)
{
    auto action = std::make_shared<VLGitCreateTagAction>(repository(), name, startingRevision, message,
                                                         signsTag, gpgKeyFingerprint);
    // The tag to take back is known only once made; until then the step does nothing.
    const auto created = std::make_shared<std::optional<VLGitTagInfo>>();
    action->setUndoAction(registerUndo([created](VLRefsRepositoryCommands& commands) {
        if (*created)
            commands.undoCreateTag(**created);
    }));
    setUndoActionName(QStringLiteral("Create Tag"));
    performUndoableAction(action, [action, created] { *created = action->createdTagInfo(); });
}

void VLRefsRepositoryCommands::undoCreateTag(const VLGitTagInfo& tagInfo)
{
    const auto action = std::make_shared<VLGitDeleteTagsAction>(repository(), QList<VLGitTagInfo>{tagInfo});
    // The redo brings back the very tag object, so a signed tag comes back signed.
    action->setUndoAction(registerUndo([tagInfo](VLRefsRepositoryCommands& commands) {
        const auto restore =
            std::make_shared<VLGitRestoreTagsAction>(commands.repository(), QList<VLGitTagInfo>{tagInfo});
        restore->setUndoAction(commands.registerUndo(
            [tagInfo](VLRefsRepositoryCommands& undo) { undo.undoCreateTag(tagInfo); }));
        commands.performUndoableAction(restore);
    }));
    // Only while the tag still names what was created: a tag made anew under that name stays.
    performUndoableAction(action);
}

void VLRefsRepositoryCommands::deleteTags(const QList<std::shared_ptr<VLGitTag>>& tags)
{
    if (tags.isEmpty())
        return;
    QList<VLGitTagInfo> infos;
    QStringList names;
    for (const auto& tag : tags) {
        infos.append(VLGitTagInfo::tagInfoWithTag(*tag));
        names.append(tag->refName());
    }
    showSheet(
        [&] {
            auto dialogue = std::make_unique<VLDeleteTagsViewController>();
            dialogue->setTagNames(names);
            return dialogue;
        },
        [infos](VLRefsRepositoryCommands& self, VLDeleteTagsViewController&) {
            self.deleteTagsWithInfos(infos);
        });
}

void VLRefsRepositoryCommands::deleteTagsWithInfos(const QList<VLGitTagInfo>& tagInfos)
{
    VL_PARAMETER_ASSERT(!tagInfos.isEmpty(), "tagInfos");
    const auto action = std::make_shared<VLGitDeleteTagsAction>(repository(), tagInfos);
    action->setUndoAction(
        registerUndo([tagInfos](VLRefsRepositoryCommands& commands) { commands.undoDeleteTags(tagInfos); }));
    setUndoActionName(deleteTagsUndoName(tagInfos.size()));
    performUndoableAction(action);
}

void VLRefsRepositoryCommands::undoDeleteTags(const QList<VLGitTagInfo>& tagInfos)
{
    const auto action = std::make_shared<VLGitRestoreTagsAction>(repository(), tagInfos);
    action->setUndoAction(registerUndo(
        [tagInfos](VLRefsRepositoryCommands& commands) { commands.deleteTagsWithInfos(tagInfos); }));
    performUndoableAction(action);
}

void VLRefsRepositoryCommands::verifyTag(const std::shared_ptr<VLGitTag>& tag)
{
    QWidget* window = repositoryWindow();
    if (!window || !tag)
        return;
    const QString name = tag->refName();
    const QPointer<QWidget> guardedWindow(window);
    const auto weakSelf = weakController();
    VLGitTagManager::managerWithRepository(repository())
        ->verifyGPGSignatureForTagWithName(name, [weakSelf, guardedWindow,
                                                  name](const std::optional<VLGPGSignature>& signature,
                                                        const ErrorPtr& error) {
            MainQueue::async([weakSelf, guardedWindow, name, signature, error] {
                const auto self = lockCommands(weakSelf);
                if (!self || !guardedWindow)
                    return;
                if (error) {
                    self->presentError(error);
                    return;
                }
                auto* alert =
                    new QMessageBox(QMessageBox::Information, text("Signature of Tag “%1”").arg(name),
                                    signatureStatusText(signature->status()), QMessageBox::Ok, guardedWindow);
                alert->setObjectName(QStringLiteral("tagSignatureAlert"));
                if (signature->isSigned())
                    alert->setInformativeText(text("Signer: %1 %2\nKey: %3")
                                                  .arg(signature->username().value_or(QString()),
                                                       signature->email().value_or(QString()),
                                                       signature->fingerprint().value_or(
                                                           signature->signingKey().value_or(QString()))));
                alert->setAttribute(Qt::WA_DeleteOnClose);
                alert->setWindowModality(Qt::WindowModal);
                alert->show();
            });
        });
}
