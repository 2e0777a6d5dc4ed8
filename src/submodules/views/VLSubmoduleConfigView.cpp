/*
 * Builds a form for one configuration of a submodule and reports what the user picks in it,
 * writing nothing itself. The constructor lays out the URL row and a pop-up for each option;
 * showSubmodule then fills them from a submodule and can be called again for another. Both the
 * filling and the reporting use the integer kept as item data, with 0 for the default, so the
 * entry texts carry no meaning. Changes leave through the two handlers given to the constructor.
 */
#include "VLSubmoduleConfigView.h"

#include "VLGitSubmodule.h"
#include "VLGitSubmoduleCustomOptions.h"
#include "VLGitSubmoduleDefaultOptions.h"
#include "VLGitSubmoduleHelpers.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Each option's values in the order the pop-up lists them, after "Use Default".
QList<qint64> valuesOfOption(VLGitSubmoduleOption option)
{
    // The numbers are the raw option values, the same ones valueOfOption returns. 0 is left out
    // because the constructor adds it itself as the first entry.
    switch (option) {
    case VLGitSubmoduleOption::IgnoreMode:
        return {1, 2, 3, 4};
    case VLGitSubmoduleOption::UpdateStrategy:
        return {1, 2, 3, 4};
    case VLGitSubmoduleOption::RecurseSubmodules:
        return {1, 2, 3};
    }
    return {};
}

QString labelOfOption(VLGitSubmoduleOption option)
{
    switch (option) {
    case VLGitSubmoduleOption::IgnoreMode:
        return VLSubmoduleConfigView::tr("Ignore:");
    case VLGitSubmoduleOption::UpdateStrategy:
        return VLSubmoduleConfigView::tr("Update:");
    case VLGitSubmoduleOption::RecurseSubmodules:
        return VLSubmoduleConfigView::tr("Fetch Recursively:");
    }
    return {};
}

// The name joins the option's configuration variable and "PopUp", so a pop-up can be found by the
// variable it stands for.
QString objectNameOfOption(VLGitSubmoduleOption option)
{
    return VLGitSubmoduleConfigOperation::variableForOption(option) + QStringLiteral("PopUp");
}

} // namespace

VLSubmoduleConfigView::VLSubmoduleConfigView(VLGitSubmoduleConfigType configType, ChoiceHandler choiceHandler,
                                             std::function<void()> editURLHandler, QWidget* parent)
    : QWidget(parent)
    , m_configType(configType)
    , m_choiceHandler(std::move(choiceHandler))
{
    auto* form = new QFormLayout(this);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_url = new QLabel(this);
    m_url->setObjectName(QStringLiteral("configURL"));
    m_url->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_editURLButton = new QPushButton(tr("Edit URL…"), this);
    m_editURLButton->setObjectName(QStringLiteral("editURLButton"));
    connect(m_editURLButton, &QPushButton::clicked, this, [editURLHandler = std::move(editURLHandler)] {
        if (editURLHandler)
            editURLHandler();
    });
    auto* urlRow = new QHBoxLayout;
    urlRow->addWidget(m_url, 1);
    urlRow->addWidget(m_editURLButton);
    form->addRow(tr("URL:"), urlRow);
    for (const VLGitSubmoduleOption option :
         {VLGitSubmoduleOption::IgnoreMode, VLGitSubmoduleOption::UpdateStrategy,
          VLGitSubmoduleOption::RecurseSubmodules}) {
        auto* popUp = new QComboBox(this);
        popUp->setObjectName(objectNameOfOption(option));
        // The data is stored as qint64, the type showSubmodule searches for and the choice handler
        // receives. Keeping this entry first also matters: index 0 is the fallback for a value the
        // pop-up doesn't list.
        popUp->addItem(tr("Use Default"), qint64(0));
        for (const qint64 value : valuesOfOption(option))
            popUp->addItem(VLGitSubmoduleConfigOperation::stringValueForOption(option, value), value);
        // QComboBox sends activated only for a choice by the user, not for setCurrentIndex, so
        // showSubmodule can fill the pop-ups without reporting a change. It is also sent when the
        // entry already shown is picked again, so the handler can receive an unchanged value.
        connect(popUp, &QComboBox::activated, this, [this, option, popUp](int index) {
            if (m_choiceHandler)
                m_choiceHandler(option, popUp->itemData(index).toLongLong());
        });
        form->addRow(labelOfOption(option), popUp);
        // The list pairs the option with its widget, and showSubmodule and popUpForOption both
        // work from it. An option added to the loop is therefore filled and found without further
        // code there.
        m_popUps.append({option, popUp});
    }
}

qint64 VLSubmoduleConfigView::valueOfOption(const VLGitSubmodule& submodule, VLGitSubmoduleOption option,
                                            VLGitSubmoduleConfigType configType)
{
    // The casts bring the local and the default options to one type, which the conditional
    // expression needs. Without options for this configuration the result is 0, shown as "Use
    // Default".
    const std::shared_ptr<VLGitSubmoduleOptions> options =
        configType == VLGitSubmoduleConfigType::LocalConfig
            ? std::static_pointer_cast<VLGitSubmoduleOptions>(submodule.customConfig())
            : std::static_pointer_cast<VLGitSubmoduleOptions>(submodule.defaultConfig());
    if (!options)
        return 0;
    switch (option) {
    case VLGitSubmoduleOption::IgnoreMode:
        return qint64(options->ignore());
    case VLGitSubmoduleOption::UpdateStrategy:
        return qint64(options->updateStrategy());
    case VLGitSubmoduleOption::RecurseSubmodules:
        return qint64(options->recurseSubmodules());
    }
    return 0;
}

void VLSubmoduleConfigView::showSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule)
{
    // Without a submodule the URL is emptied, the pop-ups go to their first entry and the controls
    // are disabled. A submodule without options in this configuration looks alike but stays
    // enabled, so that values can still be chosen for it.
    const auto options = !submodule ? nullptr
                         : m_configType == VLGitSubmoduleConfigType::LocalConfig
                             ? std::static_pointer_cast<VLGitSubmoduleOptions>(submodule->customConfig())
                             : std::static_pointer_cast<VLGitSubmoduleOptions>(submodule->defaultConfig());
    m_url->setText(options ? options->url() : QString());
    m_editURLButton->setEnabled(submodule != nullptr);
    for (const auto& [option, popUp] : m_popUps) {
        popUp->setEnabled(submodule != nullptr);
        const int index = popUp->findData(submodule ? valueOfOption(*submodule, option, m_configType) : 0);
        // findData gives -1 for a value that has no entry. A stored 7, for example, is shown as
        // index 0 instead of leaving the pop-up blank.
        popUp->setCurrentIndex(index < 0 ? 0 : index);
    }
}

QPushButton* VLSubmoduleConfigView::editURLButton() const
{
    return m_editURLButton;
}

QComboBox* VLSubmoduleConfigView::popUpForOption(VLGitSubmoduleOption option) const
{
    for (const auto& [shown, popUp] : m_popUps)
        if (shown == option)
            return popUp;
    return nullptr;
}
