#pragma once

#include "VLDialogueViewController.h"

#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <memory>

class QComboBox;
class QFormLayout;
class VLCloneDestinationMenuController;
class VLGitRemoteConnection;
class VLServiceRepository;

// Base of the dialogues that clone a repository of a hosting-service account: its own clone URLs
// to choose from (https with the account's user name, and ssh), starting with the user's default;
// a destination proposed under the repository's name; and the options of the subclass. Clone is
// enabled once the destination passes the clone-destination check and the chosen URL gives a
// connection with the repository's account.
class VLServicesCloneDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLServicesCloneDialogueViewController(std::shared_ptr<VLServiceRepository> serviceRepository,
                                                   QObject* parent = nullptr);
    ~VLServicesCloneDialogueViewController() override;

    const std::shared_ptr<VLServiceRepository>& serviceRepository() const { return m_serviceRepository; }
    QStringList cloneURLs() const { return m_cloneURLs; }
    QString cloneURLString() const { return m_cloneURLString; }
    void setCloneURLString(const QString& string);
    QUrl destinationURL() const;
    // Null while the chosen URL gives none.
    std::shared_ptr<VLGitRemoteConnection> remoteConnection() const;
    // The clone options, each present only when it holds.
    virtual QVariantMap options() const = 0;
    virtual bool isSVN() const = 0;

    bool validatesSubmitButton() const override { return m_valid; }

protected:
    QWidget* loadContentView() override;
    // The subclass's rows below the destination.
    virtual void addOptionRows(QFormLayout& form) = 0;
    // Why the options cannot be cloned; empty while they can.
    virtual QString optionsRefusal() const { return {}; }
    // Runs after anything the submit depends on changed.
    void updateSubmitState();

private:
    const std::shared_ptr<VLServiceRepository> m_serviceRepository;
    const QStringList m_cloneURLs;
    QString m_cloneURLString;
    VLCloneDestinationMenuController* const m_destinationMenuController;
    QPointer<QComboBox> m_URLPopUp;
    bool m_valid = false;
};
