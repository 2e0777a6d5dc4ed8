#pragma once

#include "VLGitEnumerations.h"
#include "VLGitSubmoduleConfigOperation.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class VLGitSubmodule;

// One configuration file's section of a submodule (.gitmodules or the local configuration): its
// URL and a pop-up per option whose first entry, "Use Default", stands for no value in that file.
class VLSubmoduleConfigView : public QWidget {
    Q_OBJECT
public:
    // Called with the chosen option and value (0 for "Use Default") when the user picks another.
    using ChoiceHandler = std::function<void(VLGitSubmoduleOption option, qint64 value)>;

    // editURLHandler runs when the user asks to edit the URL.
    VLSubmoduleConfigView(VLGitSubmoduleConfigType configType, ChoiceHandler choiceHandler,
                          std::function<void()> editURLHandler, QWidget* parent = nullptr);

    VLGitSubmoduleConfigType configType() const { return m_configType; }
    void showSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule);
    QComboBox* popUpForOption(VLGitSubmoduleOption option) const;
    QPushButton* editURLButton() const;

    // The option's value in the file, 0 when it sets none there.
    static qint64 valueOfOption(const VLGitSubmodule& submodule, VLGitSubmoduleOption option,
                                VLGitSubmoduleConfigType configType);

private:
    const VLGitSubmoduleConfigType m_configType;
    const ChoiceHandler m_choiceHandler;
    QPointer<QLabel> m_url;
    QPointer<QPushButton> m_editURLButton;
    QList<std::pair<VLGitSubmoduleOption, QPointer<QComboBox>>> m_popUps;
};
