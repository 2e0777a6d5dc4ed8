#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>

class QLayout;
class QLineEdit;
class QMenu;

// The destination row of every clone dialogue: a path field and a Choose… menu that lists the free
// folders the default and the recent clone folders offer for the remote's name, then "Select
// Destination…". Until the user types or picks a folder, the default clone folder's free folder
// for the name is proposed, again for each new remote URL. Main thread.
class VLCloneDestinationMenuController : public QObject {
    Q_OBJECT
public:
    explicit VLCloneDestinationMenuController(QObject* parent = nullptr);

    // The field and its Choose… button, made once.
    QLayout* makeRow();
    // The remote as the dialogue names it; its repository name gives the proposals.
    void setRemoteURL(const QString& remoteURL);
    // A typed path is taken from the home folder, as a shell would; none while the field is empty.
    QUrl cloneDestinationURL() const;
    // The user's pick: kept over every later proposal.
    void setCloneDestinationURL(const QUrl& url);
    // Something is typed or proposed.
    bool hasDestinationText() const { return !m_destinationPath.trimmed().isEmpty(); }

Q_SIGNALS:
    void cloneDestinationURLDidChange();

private:
    QString repositoryName() const;
    void fillMenu(QMenu& menu);
    void selectCloneDirectory();
    void setDestinationPath(const QString& path);

    QString m_remoteURL;
    QString m_destinationPath;
    bool m_userSelected = false;
    QPointer<QLineEdit> m_field;
};
