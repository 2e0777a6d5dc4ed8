#pragma once

#include "VLAbstractRepositorySelectorViewController.h"

#include <QStringList>
#include <functional>
#include <memory>

class QStandardItemModel;
class VLGitRef;
class VLRefSelectorItemController;

inline constexpr char VLRefSelectorViewControllerShowsHEADKey[] = "kRefSelectorViewControllerShowsHEADKey";
inline constexpr char VLRefSelectorViewControllerDisallowedRefNames[] = "kRefSelectorViewControllerDisallowedRefNames";

// A popover for picking HEAD (when shown), a local branch or a tag by typing part of its name.
// The choice goes to the handlers: a ref, or HEAD, which has none. The chosen row stays selected
// across rebuilds while it is offered.
class VLRefSelectorViewController : public VLAbstractRepositorySelectorViewController {
    Q_OBJECT
public:
    explicit VLRefSelectorViewController(QObject* parent = nullptr);
    ~VLRefSelectorViewController() override;

    bool showsHEADRevision() const { return m_showsHEADRevision; }
    void setShowsHEADRevision(bool shows) { m_showsHEADRevision = shows; }
    void setLoadsTags(bool loads);
    void setDisallowedRefNames(const QStringList& names) { m_disallowedRefNames = names; }
    void setDidSelectRefHandler(std::function<void(const std::shared_ptr<VLGitRef>& ref)> handler)
    {
        m_didSelectRef = std::move(handler);
    }
    void setDidSelectHEADRevisionHandler(std::function<void()> handler) { m_didSelectHEAD = std::move(handler); }

    VLRefSelectorItemController& itemController() const { return *m_itemController; }
    QStandardItemModel* listModel() const { return m_model; }

protected:
    void viewDidLoad() override;
    void viewDidAppear() override;
    void updateViewState() override;
    void updateViewComponents() override;
    void notifyDelegateWithCurrentSelection() override;
    bool shouldSelectRow(int row) const override;

private:
    void reloadItems();
    void itemsDidChange();

    bool m_showsHEADRevision = false;
    QStringList m_disallowedRefNames;
    std::function<void(const std::shared_ptr<VLGitRef>&)> m_didSelectRef;
    std::function<void()> m_didSelectHEAD;
    std::unique_ptr<VLRefSelectorItemController> m_itemController;
    QStandardItemModel* m_model = nullptr;
    // The full name of the row selected last; empty for HEAD or none.
    QString m_selectedFullRefName;
};
