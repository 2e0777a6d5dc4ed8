/*
 * Declares one shared table from identifier strings to navigation controllers; a lookup returns a
 * shared pointer, so a controller found there stays alive while the caller keeps that pointer.
 */
#pragma once

#include <QHash>
#include <QString>
#include <memory>

class VLNavigationController;

// Finds a window's navigation controller by its identifier; holds none alive.
class VLNavigationControllerManager {
public:
    static VLNavigationControllerManager& sharedManager();
    void setNavigationController(const std::shared_ptr<VLNavigationController>& navigationController,
                                 const QString& identifier);
    std::shared_ptr<VLNavigationController>
    navigationControllerForIdentifier(const QString& identifier) const;

private:
    // Mutable so that the const lookup may change the table.
    mutable QHash<QString, std::weak_ptr<VLNavigationController>> m_navigationControllersByIdentifier;
};
