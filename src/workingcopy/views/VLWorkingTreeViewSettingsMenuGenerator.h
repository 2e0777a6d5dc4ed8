#pragma once

#include "VLMenuGenerator.h"
#include "VLWorkingTreeViewSettings.h"

// The items that change the working-tree view settings: view as tree or list, and which unchanged,
// ignored and assume-unchanged files are shown. The current mode's item is on and disabled;
// showing non-modified items needs the tree. Each item writes the setting at once.
class VLWorkingTreeViewSettingsMenuGenerator : public VLMenuGenerator {
    Q_OBJECT
public:
    const VLWorkingTreeViewSettings& viewSettings() const { return m_viewSettings; }
    void setViewSettings(const VLWorkingTreeViewSettings& viewSettings) { m_viewSettings = viewSettings; }
    // Ctrl+Meta with the item's letter.
    void setGeneratesKeyEquivalents(bool generates) { m_generatesKeyEquivalents = generates; }
    // Reads the current settings and rebuilds the items; menus call it before they open.
    void updateWithCurrentViewSettings();

protected:
    void makeMenuItems() override;

private:
    QAction* addItem(const QString& title, QChar key, bool checked, bool enabled, Action action);

    VLWorkingTreeViewSettings m_viewSettings;
    bool m_generatesKeyEquivalents = false;
};
