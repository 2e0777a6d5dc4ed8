#pragma once

#include "VLDialogueViewController.h"
#include "VLGitTagsOnRemotes.h"

#include <QPointer>
#include <QStringList>

class QLabel;

// Asks before local tags are deleted: "Delete Tag" for one, "Delete Tags" for several. Below, what
// the remotes said of the tags: one that a remote keeps comes back with a fetch.
class VLDeleteTagsViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLDeleteTagsViewController(QObject* parent = nullptr);
    ~VLDeleteTagsViewController() override;

    void setTagNames(const QStringList& tagNames);
    // Asks the repository's remotes for the tags while the sheet is shown; a repository without a
    // remote to ask shows nothing of them.
    void askRemotes(const std::shared_ptr<VLGitRepository>& repository);

protected:
    QWidget* loadContentView() override;

private:
    void showAnswers(const QList<VLGitTagsOnRemotes::RemoteAnswer>& answers);

    QStringList m_tagNames;
    QString m_remotesText;
    QPointer<QLabel> m_remotesLabel;
    VLGitTagsOnRemotes::Stop m_stopAsking;
};
