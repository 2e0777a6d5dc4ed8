#pragma once

#include "VLDialogueViewController.h"
#include "VLGitRemoteConnection.h"

#include "VLCollapsableView.h"

#include <QLineEdit>
#include <QPointer>
#include <memory>
#include <optional>

class VLGitRemoteConnectionValidator;
class VLGitRemoteConnectionViewController;
class VLGitRemoteURL;
class VLGitRepository;

// Base of the dialogues that give a remote its URL and connection (add a remote, edit a URL): the
// URL field, the connection chooser, off for git:// and file URLs and closed for them until the
// dialogue shows (its scheme alone decides, unless the subclass takes an invalid URL alike), and the
// submit that first tries the connection ("Validating…") and submits itself once it works.
class VLRemoteConnectionDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    // Where the connection is tried: in the repository, whose configuration its remotes' fetches
    // read, or outside any, as git clones a submodule (with the user's configuration alone).
    enum class ConnectionCheck { InRepository, OutsideRepositories };

    explicit VLRemoteConnectionDialogueViewController(std::shared_ptr<VLGitRepository> repository,
                                                      QObject* parent = nullptr,
                                                      ConnectionCheck check = ConnectionCheck::InRepository);
    ~VLRemoteConnectionDialogueViewController() override;

    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    std::shared_ptr<VLGitRemoteConnection> remoteConnection() const;
    bool isValidating() const { return m_validating; }

    bool validatesSubmitButton() const override;

protected:
    bool submitDialogue(ErrorPtr* error) override;
    bool cancelDialogue(ErrorPtr* error) override;
    QWidget* loadContentView() override;

    // The subclass's rows above the URL field (the name of a new remote), below it, and below the
    // connection (where a clone goes).
    virtual void addFieldsAboveURL(class QFormLayout& layout) { Q_UNUSED(layout) }
    virtual void addFieldsBelowURL(class QFormLayout& layout) { Q_UNUSED(layout) }
    virtual void addFieldsBelowConnection(class QFormLayout& layout) { Q_UNUSED(layout) }
    // What the URL names: a Git repository, or a Subversion one (checked with git-svn).
    virtual VLGitRemoteSCMType scmType() const { return VLGitRemoteSCMType::Git; }
    // The subclass's part of the submit condition, with its reason.
    virtual bool validatesFields(QString* reason) const
    {
        Q_UNUSED(reason)
        return true;
    }
    // Whether the subclass's rows still lack what the submit needs before the URL is judged: the
    // submit stays off then with no reason, so a URL half typed shows none.
    virtual bool awaitsFields() const { return false; }
    // Whether a URL that is not valid turns the connection off too. A URL being typed afresh is
    // invalid at almost every key: its row would flicker on and off.
    virtual bool disablesConnectionForInvalidURL() const { return false; }
    // The URL as the configuration holds it or shall hold it, for the check and the store, when it
    // differs from the one shown.
    virtual QString configuredURLForURL(const QString& url) const
    {
        Q_UNUSED(url)
        return {};
    }
    // The URL git reaches for the one typed, which the checks judge: a path starting "./" or "../"
    // is the repository's folder's, where git runs; a subclass whose URLs are relative to another
    // resolves them itself (empty: none it can resolve).
    virtual QString resolvedURLForURL(const QString& url) const;
    void setURLString(const QString& string);
    VLGitRemoteConnectionViewController& connectionViewController() const
    {
        return *m_connectionViewController;
    }
    // Runs after any field changed.
    void fieldsDidChange();

private:
    void validationDidEnd();
    void updateConnectionContainer();
    void updateConnectionEnabled();

    const std::shared_ptr<VLGitRepository> m_repository;
    const std::shared_ptr<VLGitRemoteURL> m_remoteURL;
    VLGitRemoteConnectionViewController* m_connectionViewController;
    std::shared_ptr<VLGitRemoteConnectionValidator> m_validator;
    // What the user types for the check's prompts serves the command the dialogue leads to.
    const QString m_promptSessionIdentifier;
    QPointer<QLineEdit> m_URLField;
    QPointer<VLCollapsableView> m_serviceAccountView;
    bool m_URLTyped = false;
    bool m_validating = false;
    bool m_needsValidating = true;
    // Whether the URL asks for a connection at all: git:// and file URLs connect as no one.
    bool m_needsConnection = true;
    // The error line the fields last asked for; none once an input changed, so that the next
    // evaluation writes the line whatever a failed check left there.
    mutable std::optional<QString> m_fieldReason;
};
