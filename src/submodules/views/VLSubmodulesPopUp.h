#pragma once

#include <QList>
#include <functional>
#include <memory>

class QComboBox;
class QObject;
class QWidget;
class VLGitSubmodule;

// The pop-up by which Fetch Submodule and Update Submodule choose one of their submodules.
class VLSubmodulesPopUp {
public:
    // The submodule named as the given one (a reload may have replaced the record the caller
    // holds), else the first; null when there are none.
    static std::shared_ptr<VLGitSubmodule>
    initialChoice(const QList<std::shared_ptr<VLGitSubmodule>>& submodules,
                  const std::shared_ptr<VLGitSubmodule>& given);
    // "submodulesPopUp", listing the submodules by name with the chosen one current: choosing
    // another sets `chosen` and then calls didChoose, for as long as context lives.
    static QComboBox* make(QWidget* parent, const QList<std::shared_ptr<VLGitSubmodule>>& submodules,
                           std::shared_ptr<VLGitSubmodule>& chosen, const QObject* context,
                           std::function<void()> didChoose);
};
