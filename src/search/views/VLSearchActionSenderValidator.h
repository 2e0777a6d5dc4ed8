#pragma once

#include "VLActionSenderValidator.h"

#include <QPointer>

class VLSearchController;

// Enables "searchInScope:" and "findInContext:" while its search controller has an active scope
// configuration, so that the commands are off while no searchable view is on screen.
class VLSearchActionSenderValidator : public VLActionSenderValidator {
public:
    // Not owned.
    void setSearchController(VLSearchController* searchController) { m_searchController = searchController; }
    bool validateSearchInScope(QAction* item) const;

protected:
    void registerActions() override;

private:
    QPointer<VLSearchController> m_searchController;
};
