#pragma once

#include "VLDialogueViewController.h"

#include <QPointer>

class QLineEdit;

// Asks for one pattern for the repository's ignore file, starting from the entry's escaped path;
// it can be submitted once it is not empty.
class VLAddCustomIgnorePatternViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLAddCustomIgnorePatternViewController(QObject* parent = nullptr);

    QString pattern() const;
    void setPattern(const QString& pattern);
    bool validatesSubmitButton() const override;
    QLineEdit* patternField() const;

protected:
    QWidget* loadContentView() override;

private:
    QString m_pattern;
    QPointer<QLineEdit> m_patternField;
};
