/*
 * Asks for a repository's description in a single text field. dialogueWindow does the whole
 * set-up: it creates the view controller, hands it the repository and its present description,
 * wraps it in a dialogue and begins the sheet. The text rests in m_userDescription until
 * loadContentView creates the field, which is read from then on. Storing the new description is
 * left to the caller.
 */
#include "VLEditRepositoryDescriptionViewController.h"

#include "VLDialogueWindowController.h"
#include "VLGitRepository.h"

#include <QApplication>
#include <QLineEdit>

VLEditRepositoryDescriptionViewController::VLEditRepositoryDescriptionViewController(QObject* parent)
    : VLDialogueViewController(parent)
{
    setMessageTitle(
        QApplication::translate("VLEditRepositoryDescriptionViewController", "Edit Repository Description"));
    setMessageText(QApplication::translate("VLEditRepositoryDescriptionViewController",
                                           "Enter a description text for this repository."));
    setShowsContentView(true);
}

std::shared_ptr<VLDialogueWindowController>
VLEditRepositoryDescriptionViewController::dialogueWindow(QWidget* window,
                                                          const std::shared_ptr<VLGitRepository>& repository,
                                                          std::function<void(int response)> completionHandler)
{
    auto viewController = std::make_unique<VLEditRepositoryDescriptionViewController>();
    // The repository is dereferenced on the next line, so it must not be null.
    viewController->setRepository(repository);
    viewController->setUserDescription(repository->userDescription());
    auto dialogue = VLDialogueWindowController::dialogueWithViewController(std::move(viewController));
    // The response goes straight to the caller's handler; the caller also receives the dialogue as
    // a shared pointer.
    dialogue->beginSheetModalForWindow(window, std::move(completionHandler));
    return dialogue;
}

QString VLEditRepositoryDescriptionViewController::userDescription() const
{
    return m_descriptionField ? m_descriptionField->text() : m_userDescription;
}

void VLEditRepositoryDescriptionViewController::setUserDescription(const QString& description)
{
    m_userDescription = description;
    // Before the field exists the stored text is enough, since loadContentView starts the field
    // with it.
    if (m_descriptionField)
        m_descriptionField->setText(description);
}

QWidget* VLEditRepositoryDescriptionViewController::loadContentView()
{
    // The field is the entire content view and has no parent yet, so its ownership passes on with
    // the returned pointer.
    m_descriptionField = new QLineEdit(m_userDescription);
    m_descriptionField->setObjectName(QStringLiteral("descriptionField"));
    return m_descriptionField;
}
