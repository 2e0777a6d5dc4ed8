#pragma once

#include "VLTouchBarController.h"

#include <memory>

class QMenu;
class VLGitRepository;

// The application's bar, around the bars of the windows: Quick Open of the five repositories opened
// last, cloning and the activity window. Its Quick Open titles follow the repositories; a change of
// their number rebuilds the bar.
class VLRootTouchBarController : public VLTouchBarController {
    Q_OBJECT
public:
    VLRootTouchBarController();
    ~VLRootTouchBarController() override;

    QString customizationIdentifier() const override;
    QStringList defaultItemIdentifiers() const override;
    QStringList customizationRequiredItemIdentifiers() const override;
    QStringList customizationAllowedItemIdentifiers() const override;

    // At most five stored repositories, the one opened last first; never opened ones last.
    static QList<std::shared_ptr<VLGitRepository>> localRepositories();
    const QList<std::shared_ptr<VLGitRepository>>& quickOpenRepositories() const { return m_quickOpenRepositories; }
    QMenu* quickOpenMenu() const { return m_quickOpenMenu.get(); }
    void update() override;

protected:
    VLTouchBarItem* makeItemForIdentifier(const QString& identifier) override;

private:
    void fillQuickOpenMenu();

    QList<std::shared_ptr<VLGitRepository>> m_quickOpenRepositories;
    std::unique_ptr<QMenu> m_quickOpenMenu;
};
