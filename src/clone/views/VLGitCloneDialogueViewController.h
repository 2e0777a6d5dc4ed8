#pragma once

#include "VLAutocompleteWindowController.h"
#include "VLRemoteConnectionDialogueViewController.h"

#include <QPointer>
#include <QUrl>
#include <QVariantMap>

class QCheckBox;
class QFormLayout;
class QLineEdit;
class VLCloneDestinationMenuController;
class VLCloneRepositoryAutocompleteViewHelper;

// "Clone Git Repository" and "Clone SVN Repository": the remote's URL and connection, a
// destination proposed in the default clone folder under the repository's name (numbered when
// taken) until the user picks one, and the clone's options. The destination is checked as it
// changes; the submit tries the connection once ("Validating…"). When the user has turned it on,
// words typed into the Git dialogue's URL field bring suggestions of public repositories, whose
// clone URL a chosen one puts into the field.
class VLGitCloneDialogueViewController : public VLRemoteConnectionDialogueViewController,
                                         public VLAutocompleteWindowControllerDelegate {
    Q_OBJECT
public:
    enum class Kind { Git, SVN };

    explicit VLGitCloneDialogueViewController(Kind kind, QObject* parent = nullptr);
    ~VLGitCloneDialogueViewController() override;

    Kind kind() const { return m_kind; }
    // Fills the URL field as if typed (a dropped URL, a link).
    void setRemoteURLString(const QString& string);
    QUrl destinationURL() const;
    void setDestinationURL(const QUrl& url);
    // The LFS box's state at start (a restart keeps the clone's own); without, the box is ticked when
    // the user's global settings have Git LFS's filter, which downloads the files of git's own clones.
    void setUsesLFSClone(bool uses);
    // The clone options as the dialogue's controls say.
    QVariantMap options() const;
    // The suggestions' popup, made when first needed.
    VLAutocompleteWindowController* autocompleteController() const { return m_autocompleteController.get(); }

    void autocompleteControllerDidSelectItem(const VLAutocompleteItemPtr&) override {}
    void autocompleteControllerDidAcceptItem(const VLAutocompleteItemPtr& item) override;
    void autocompleteControllerDidEnd() override {}

protected:
    VLGitRemoteSCMType scmType() const override
    {
        return m_kind == Kind::SVN ? VLGitRemoteSCMType::SVN : VLGitRemoteSCMType::Git;
    }
    QWidget* loadContentView() override;
    void addFieldsBelowConnection(QFormLayout& form) override;
    bool validatesFields(QString* reason) const override;
    // Without a destination (none proposed for the URL typed so far, none picked) nothing is judged.
    bool awaitsFields() const override { return destinationURL().isEmpty(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void remoteURLDidChange(const QString& string);
    void completeURLField(const QString& text);

    const Kind m_kind;
    bool m_usesLFSClone;
    VLCloneDestinationMenuController* const m_destinationMenuController;
    QPointer<QCheckBox> m_submodulesCheckBox;
    QPointer<QCheckBox> m_LFSCheckBox;
    QPointer<QCheckBox> m_standardLayoutCheckBox;
    QPointer<QLineEdit> m_trunkField;
    QPointer<QLineEdit> m_branchesField;
    QPointer<QLineEdit> m_tagsField;
    QPointer<QLineEdit> m_URLField;
    std::unique_ptr<VLCloneRepositoryAutocompleteViewHelper> m_autocompleteViewHelper;
    std::unique_ptr<VLAutocompleteWindowController> m_autocompleteController;
};
