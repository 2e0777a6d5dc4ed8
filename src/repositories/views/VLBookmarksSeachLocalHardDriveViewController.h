#pragma once

#include "VLDialogueViewController.h"

#include <QUrl>
#include <memory>

class VLSearchLocalHardDriveViewController;

// The sheet "Add Local Repositories": the repositories found on disk without a bookmark, of which
// the ticked ones are added; its submit button is enabled while any is ticked.
class VLBookmarksSeachLocalHardDriveViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLBookmarksSeachLocalHardDriveViewController(QObject* parent = nullptr);
    ~VLBookmarksSeachLocalHardDriveViewController() override;

    VLSearchLocalHardDriveViewController& searchLocalHardDriveViewController() const { return *m_list; }
    QList<QUrl> selectedRepositoryURLs() const;
    bool validatesSubmitButton() const override { return m_numberOfSelectedRepositories != 0; }

protected:
    QWidget* loadContentView() override;

private:
    std::unique_ptr<VLSearchLocalHardDriveViewController> m_list;
    qsizetype m_numberOfSelectedRepositories = 0;
};
