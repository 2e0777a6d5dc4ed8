#pragma once

#include "VLDialogueViewController.h"

#include <QStringList>

// Asks before tracked-file patterns leave the repository's Git LFS tracking, naming the pattern
// when there is one.
class VLRemoveLFSTrackedFilePatternViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLRemoveLFSTrackedFilePatternViewController(QStringList patterns, QObject* parent = nullptr);

    const QStringList& patterns() const { return m_patterns; }

private:
    QStringList m_patterns;
};
