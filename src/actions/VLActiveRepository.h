#pragma once

#include "VLUndoController.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <typeinfo>

class VLGitController;
class VLGitRepository;

// The transient companion of one repository for the rest of the run: its undo controller and its
// per-repository controllers, one of each class. Main thread only.
class VLActiveRepository {
public:
    explicit VLActiveRepository(const std::shared_ptr<VLGitRepository>& repository);

    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    VLUndoController& undoController() { return m_undoController; }

    // The controller of that class, made on first request by the function and kept.
    std::shared_ptr<VLGitController>
    actionControllerForClassName(const QString& className,
                                 const std::function<std::shared_ptr<VLGitController>()>& makeController);
    template <class Controller> std::shared_ptr<Controller> actionController()
    {
        return std::static_pointer_cast<Controller>(
            actionControllerForClassName(QString::fromLatin1(typeid(Controller).name()), [this] {
                return Controller::actionControllerWithRepository(m_repository);
            }));
    }
    QList<std::shared_ptr<VLGitController>> actionControllers() const
    {
        return m_actionControllersByClassName.values();
    }

private:
    const std::shared_ptr<VLGitRepository> m_repository;
    VLUndoController m_undoController;
    QHash<QString, std::shared_ptr<VLGitController>> m_actionControllersByClassName;
};
