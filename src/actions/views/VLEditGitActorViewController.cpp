/*
 * Lets the user enter a name and e-mail address for one repository. The constructor copies the
 * repository's current user into m_userName and m_userEmail, loadContentView fills the two fields
 * from them, and the getters read the fields once they exist. Each edit reports through
 * validatesSubmitButtonDidChange that the answer of validatesSubmitButton may be a different one.
 * Nothing here writes to the repository; the entered values are there for the caller to fetch.
 */
#include "VLEditGitActorViewController.h"

#include "VLGitRepository.h"
#include "VLGitUser.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>

VLEditGitActorViewController::VLEditGitActorViewController(const std::shared_ptr<VLGitRepository>& repository,
                                                           QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(repository)
{
    setMessageTitle(QApplication::translate("VLEditGitActorViewController", "Edit Committer Identity"));
    setMessageText(QApplication::translate("VLEditGitActorViewController",
                                           "Enter name and email address that shall only be valid for this "
                                           "repository.\n\nYou can enter global values for name and email in "
                                           "the preferences dialog."));
    setShowsContentView(true);
    // Both a null repository and a repository without a user are accepted; the fields then start
    // empty and Submit stays invalid until they are filled.
    if (const auto user = repository ? repository->user() : nullptr) {
        m_userName = user->name();
        m_userEmail = user->email();
    }
}

QString VLEditGitActorViewController::userName() const
{
    // The field is a QPointer and turns null when its widget is destroyed; the getter then gives
    // the value the dialogue started with.
    return (m_userNameField ? m_userNameField->text() : m_userName).trimmed();
}

QString VLEditGitActorViewController::userEmail() const
{
    return (m_userEmailField ? m_userEmailField->text() : m_userEmail).trimmed();
}

bool VLEditGitActorViewController::validatesSubmitButton() const
{
    // Tests the trimmed values, so a name of two spaces counts as empty.
    return !userName().isEmpty() && !userEmail().isEmpty();
}

QWidget* VLEditGitActorViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_userNameField = new QLineEdit(m_userName, view);
    m_userNameField->setObjectName(QStringLiteral("userNameField"));
    m_userEmailField = new QLineEdit(m_userEmail, view);
    m_userEmailField->setObjectName(QStringLiteral("userEmailField"));
    layout->addRow(QApplication::translate("VLEditGitActorViewController", "Name:"), m_userNameField);
    layout->addRow(QApplication::translate("VLEditGitActorViewController", "E-mail:"), m_userEmailField);
    for (QLineEdit* field : {m_userNameField.data(), m_userEmailField.data()})
        connect(field, &QLineEdit::textChanged, this, [this] { validatesSubmitButtonDidChange(); });
    return view;
}
