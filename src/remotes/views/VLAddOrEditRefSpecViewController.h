#pragma once

#include "VLDialogueViewController.h"

#include <QPointer>

class QLineEdit;
enum class VLGitRefSpecType;

// The sheet in which a refspec is typed: a new one, or a change of the one given. Submitting is
// possible once the text is a refspec git takes and, when editing, differs from the old one.
class VLAddOrEditRefSpecViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    // No old text adds. The type says which list the refspec goes to: git reads each its own way.
    explicit VLAddOrEditRefSpecViewController(VLGitRefSpecType type, QString oldRefSpecString = {},
                                              QObject* parent = nullptr);

    const QString& oldRefSpecString() const { return m_oldRefSpecString; }
    // The text as typed, trimmed.
    QString refSpecString() const;
    // Its rendered form, as the remote's list keeps it.
    QString renderedRefSpecString() const;

    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;

private:
    void validateRefSpec();

    const VLGitRefSpecType m_type;
    const QString m_oldRefSpecString;
    QPointer<QLineEdit> m_refSpecField;
    bool m_isRefSpecValid = false;
};
