#include "VLRefAutocompleteCompleter.h"

#include "VLRefAutocompleteItemController.h"

#include <QLineEdit>
#include <QStringListModel>

VLRefAutocompleteCompleter::VLRefAutocompleteCompleter(std::shared_ptr<VLGitRepository> repository, QObject* parent)
    : QCompleter(parent)
    , m_itemController(std::make_unique<VLRefAutocompleteItemController>())
    , m_model(new QStringListModel(this))
{
    m_itemController->setRepository(std::move(repository));
    m_itemController->setLoadsBranches(true);
    m_itemController->setLoadsRemoteBranches(true);
    m_itemController->setLoadsTags(true);
    setModel(m_model);
    // The item controller has filtered already, by a rule the completer does not know.
    setCompletionMode(QCompleter::UnfilteredPopupCompletion);
}

VLRefAutocompleteCompleter::~VLRefAutocompleteCompleter() = default;

VLRefAutocompleteCompleter* VLRefAutocompleteCompleter::attachToLineEdit(QLineEdit& field,
                                                                         std::shared_ptr<VLGitRepository> repository)
{
    auto* completer = new VLRefAutocompleteCompleter(std::move(repository), &field);
    field.setCompleter(completer);
    connect(&field, &QLineEdit::textEdited, completer, &VLRefAutocompleteCompleter::updateSuggestions);
    return completer;
}

void VLRefAutocompleteCompleter::updateSuggestions(const QString& typedText)
{
    m_itemController->setSearchPattern(typedText);
    m_itemController->reload();
    QStringList titles;
    for (const auto& item : m_itemController->items())
        titles.append(item.title);
    m_model->setStringList(titles);
    if (!titles.isEmpty() && widget() && widget()->hasFocus())
        complete();
}
