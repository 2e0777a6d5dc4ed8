#pragma once

#include "VLMenuGenerator.h"

// The context-line choices offered everywhere, each with its number as represented object.
class VLDiffContextLinesMenuGenerator : public VLMenuGenerator {
    Q_OBJECT
public:
    static const QList<int>& contextLineChoices();
    // "1 line", "%1 lines".
    static QString titleForContextLines(int contextLines);

protected:
    void makeMenuItems() override;
};
