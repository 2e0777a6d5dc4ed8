#pragma once

#include "VLHistoryViewSettings.h"
#include "VLMenuGenerator.h"

#include <QKeySequence>

class VLHistoryViewSettingsMenuController;

// The items of the History view settings menu, from one snapshot of the settings: graph, first
// parent, sort order, date grouping, row size, signature verification and branch comparison, each
// checked as the snapshot says and sent to the menu controller.
class VLHistoryViewSettingsMenuGenerator : public VLMenuGenerator {
    Q_OBJECT
public:
    explicit VLHistoryViewSettingsMenuGenerator(VLHistoryViewSettingsMenuController& target);

    void setGeneratesKeyEquivalents(bool generatesKeyEquivalents) { m_generatesKeyEquivalents = generatesKeyEquivalents; }
    // The key equivalent of Show Graph.
    static QKeySequence showGraphKeys();
    void setViewSettings(const VLHistoryViewSettings& viewSettings) { m_viewSettings = viewSettings; }
    // "Compare Branches" is offered only when the shown refs can be compared.
    void setCanCompareBranches(bool canCompareBranches) { m_canCompareBranches = canCompareBranches; }
    // "Verify GPG Signatures" needs a GPG program.
    void setHasGPGProgram(bool hasGPGProgram) { m_hasGPGProgram = hasGPGProgram; }

protected:
    void makeMenuItems() override;

private:
    QAction* addToggle(const QString& title, const QString& action, bool isOn, bool isEnabled,
                       const Action& perform);
    void addHeading(const QString& title);

    VLHistoryViewSettingsMenuController& m_target;
    bool m_generatesKeyEquivalents = false;
    VLHistoryViewSettings m_viewSettings;
    bool m_canCompareBranches = false;
    bool m_hasGPGProgram = false;
};
