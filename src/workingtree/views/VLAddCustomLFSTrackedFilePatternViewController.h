#pragma once

#include "VLDialogueViewController.h"

#include <QPointer>

class QLineEdit;

// Asks for one file pattern for Git LFS to track; it can be submitted once it is not empty.
class VLAddCustomLFSTrackedFilePatternViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLAddCustomLFSTrackedFilePatternViewController(QObject* parent = nullptr);

    QString pattern() const;
    void setPattern(const QString& pattern);
    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;

private:
    QString m_pattern;
    QPointer<QLineEdit> m_patternField;
};
