#pragma once

#include "VLDialogueViewController.h"

#include <QPointer>
#include <QStringList>
#include <memory>

class QCheckBox;
class VLGitDiffOptions;

// Not registered: off until the user turns it on.
inline constexpr char VLUserDefaultsSavePatchOmitPrefixes[] = "VLUserDefaultsSavePatchOmitPrefixes";

// Asks before commits are saved as patch files, one per commit; its one option, leaving out the
// "a/" and "b/" prefixes of the paths, is remembered in the user defaults.
class VLSavePatchDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLSavePatchDialogueViewController(QObject* parent = nullptr);

    const QStringList& revisions() const { return m_revisions; }
    void setRevisions(const QStringList& revisions) { m_revisions = revisions; }
    // Called after the revisions are set: the text speaks of files for any number of them.
    void update() override;
    bool omitsPrefixes() const;
    void setOmitsPrefixes(bool omitsPrefixes);
    QCheckBox* omitPrefixesButton() const;
    std::shared_ptr<VLGitDiffOptions> diffOptions() const;

protected:
    QWidget* loadContentView() override;

private:
    QStringList m_revisions;
    QPointer<QCheckBox> m_omitPrefixesButton;
};
