#pragma once

#include "VLGitAction.h"

#include <QByteArray>

// Applies a patch through the working-tree manager; the working tree is reloaded after success.
class VLGitApplyPatchAction : public VLGitAction {
public:
    using VLGitAction::VLGitAction;

    const QByteArray& patchData() const { return m_patchData; }
    void setPatchData(const QByteArray& patchData) { m_patchData = patchData; }
    unsigned options() const { return m_options; }
    void setOptions(unsigned options) { m_options = options; }

protected:
    void main() override;
    void actionDidFinish() override;

private:
    QByteArray m_patchData;
    unsigned m_options = 0;
};
