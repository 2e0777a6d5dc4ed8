#pragma once

#include "VLCompareTool.h"

#include <QComboBox>
#include <optional>

// The defined diff or merge tools by name, each with its application's icon: a tool whose program
// is not installed, or whose launch script is missing, is listed disabled ("not installed"). It
// starts at the chosen tool, else at the one git's configuration names, else at the first usable one.
class VLCompareToolPopUpButton : public QComboBox {
    Q_OBJECT
public:
    enum class Kind { DiffTool, MergeTool };
    explicit VLCompareToolPopUpButton(Kind kind, QWidget* parent = nullptr);
    // Lists the tools loaded now, keeping the one shown when it is still there.
    void reloadTools();

    // The tool shown, when it can be used.
    std::optional<VLCompareTool> selectedTool() const;
    // Stores the tool shown as the chosen one, when it can be used.
    void storeSelectedTool() const;
    // The icon of the tool's desktop entry, or the not-installed image when it has none; a tool of
    // git's configuration shows git's image.
    static QIcon iconForTool(const VLCompareTool& tool);

private:
    const Kind m_kind;
    QString m_pickedIdentifier;
};
