/*
 * Collects what a clone needs from the user: the remote, the destination and the options for Git
 * or for SVN. The base class supplies the connection part; this class adds its own rows below it,
 * and the kind fixed at construction decides which widgets exist. Widgets of the other kind, and
 * all of them before the view is loaded, stay null, and the methods rely on that. An edit of the
 * URL goes to the destination controller and, for Git, to the repository suggestions, whose
 * accepted row comes back through setRemoteURLString. The caller reads destinationURL() and
 * options() after submit.
 */
#include "VLGitCloneDialogueViewController.h"

#include "UserDefaults.h"
#include "VLCloneDestinationInputValidator.h"
#include "VLCloneDestinationMenuController.h"
#include "VLCloneRepositoryAutocompleteItem.h"
#include "VLCloneRepositoryAutocompleteItemController.h"
#include "VLCloneRepositoryAutocompleteViewHelper.h"
#include "VLGeneralDefaults.h"
#include "VLGitCloneOptions.h"
#include "VLGitGlobalConfigManager.h"
#include "VLGitRemoteURL.h"
#include "ZODivRemoteCommands.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLGitCloneDialogueViewController", source);
}

// A missing field counts as an empty one, so this can be called for a Git dialogue or before the
// view is loaded.
QStringList directoryList(const QLineEdit* field)
{
    return field ? ZODivSVNLayout::directoriesOfText(field->text()) : QStringList();
}

// Suggestions are searched for words, not for what reads as an address or a path.
constexpr char ExcludedInputCharacters[] = ":/?#.=";
// Three typed characters bring no suggestions and close those showing; the fourth starts the
// search.
constexpr int MinimumSearchLength = 4;
constexpr int VisibleSuggestions = 7;

} // namespace

VLGitCloneDialogueViewController::~VLGitCloneDialogueViewController() = default;

// The LFS choice starts from the user's global Git configuration and is kept in a member, as its
// checkbox does not exist yet. The destination controller is a child object and is deleted with
// the dialogue.
VLGitCloneDialogueViewController::VLGitCloneDialogueViewController(Kind kind, QObject* parent)
    : VLRemoteConnectionDialogueViewController(nullptr, parent)
    , m_kind(kind)
    , m_usesLFSClone(VLGitGlobalConfigManager::sharedManager().filtersLFSFiles())
    , m_destinationMenuController(new VLCloneDestinationMenuController(this))
{
    connect(m_destinationMenuController, &VLCloneDestinationMenuController::cloneDestinationURLDidChange,
            this, &VLGitCloneDialogueViewController::fieldsDidChange);
    setMessageTitle(kind == Kind::Git ? text("Clone Git Repository") : text("Clone SVN Repository"));
    setMessageText(text("Enter the URL of the repository to clone and where to put it."));
    setSubmitButtonTitle(text("Clone"));
    setHelpPath(QStringLiteral("clone-repository"));
}

void VLGitCloneDialogueViewController::setRemoteURLString(const QString& string)
{
    // Setting a line edit's text from code does not emit textEdited, so the destination has to be
    // told of the new URL by hand.
    setURLString(string);
    remoteURLDidChange(string);
}

QUrl VLGitCloneDialogueViewController::destinationURL() const
{
    return m_destinationMenuController->cloneDestinationURL();
}

void VLGitCloneDialogueViewController::setDestinationURL(const QUrl& url)
{
    m_destinationMenuController->setCloneDestinationURL(url);
}

void VLGitCloneDialogueViewController::setUsesLFSClone(bool uses)
{
    // Kept as well as shown: before the view is loaded there is no checkbox, and
    // addFieldsBelowConnection takes its first state from this member.
    m_usesLFSClone = uses;
    if (m_LFSCheckBox)
        m_LFSCheckBox->setChecked(uses);
}

// A key is present only for a ticked box or a filled field, so a missing key means no. Before the
// view is loaded the result is empty, whatever setUsesLFSClone was given.
QVariantMap VLGitCloneDialogueViewController::options() const
{
    QVariantMap options;
    const auto flag = [&options](const char* key, const QCheckBox* box) {
        if (box && box->isChecked())
            options.insert(QLatin1String(key), true);
    };
    if (m_kind == Kind::Git) {
        flag(VLGitCloneRepositoryOptionInitializeSubmodules, m_submodulesCheckBox);
        flag(VLGitCloneRepositoryOptionUseLFSClone, m_LFSCheckBox);
        return options;
    }
    flag(VLGitCloneSVNRepositoryOptionStandardDirectoryLayout, m_standardLayoutCheckBox);
    // The standard layout rules out folders of one's own. The three fields keep their text while
    // disabled, and without this return that text would still reach the action.
    if (m_standardLayoutCheckBox && m_standardLayoutCheckBox->isChecked())
        return options;
    for (const auto& [key, field] :
         {std::pair{VLGitCloneSVNRepositoryOptionTrunkDirectories, m_trunkField.data()},
          std::pair{VLGitCloneSVNRepositoryOptionBranchDirectories, m_branchesField.data()},
          std::pair{VLGitCloneSVNRepositoryOptionTagDirectories, m_tagsField.data()}}) {
        // An empty field adds no key: with only a trunk folder entered, the map holds the trunk
        // entry and nothing for branches or tags.
        const QStringList directories = directoryList(field);
        if (!directories.isEmpty())
            options.insert(QLatin1String(key), directories);
    }
    return options;
}

QWidget* VLGitCloneDialogueViewController::loadContentView()
{
    QWidget* view = VLRemoteConnectionDialogueViewController::loadContentView();
    // The field belongs to the base class and is found by its object name. If that name changes
    // there, the checks below skip the wiring silently, and neither the destination nor the
    // suggestions follow the typing.
    m_URLField = view->findChild<QLineEdit*>(QStringLiteral("remoteURLField"));
    if (m_URLField) {
        // textEdited fires for the user's typing only, so a URL set from code does not reach the
        // destination twice or open suggestions.
        connect(m_URLField, &QLineEdit::textEdited, this,
                &VLGitCloneDialogueViewController::remoteURLDidChange);
        if (m_kind == Kind::Git) {
            connect(m_URLField, &QLineEdit::textEdited, this,
                    &VLGitCloneDialogueViewController::completeURLField);
            // The filter is needed for the suggestions alone, to see the field's keys and its loss
            // of focus, so an SVN dialogue goes without it.
            m_URLField->installEventFilter(this);
        }
    }
    return view;
}

void VLGitCloneDialogueViewController::addFieldsBelowConnection(QFormLayout& form)
{
    form.addRow(text("Destination:"), m_destinationMenuController->makeRow());
    if (m_kind == Kind::Git) {
        m_submodulesCheckBox = new QCheckBox(text("Initialize submodules"));
        m_submodulesCheckBox->setObjectName(QStringLiteral("initializeSubmodulesCheckBox"));
        // A clone is usable at once only with its submodules checked out; the user may opt out.
        m_submodulesCheckBox->setChecked(true);
        form.addRow(QString(), m_submodulesCheckBox);
        m_LFSCheckBox = new QCheckBox(text("Download Git LFS files"));
        m_LFSCheckBox->setObjectName(QStringLiteral("useLFSCheckBox"));
        m_LFSCheckBox->setChecked(m_usesLFSClone);
        form.addRow(QString(), m_LFSCheckBox);
    } else {
        m_standardLayoutCheckBox = new QCheckBox(text("Standard layout (trunk, branches, tags)"));
        m_standardLayoutCheckBox->setObjectName(QStringLiteral("standardLayoutCheckBox"));
        m_standardLayoutCheckBox->setChecked(true);
        form.addRow(QString(), m_standardLayoutCheckBox);
        // The field is passed by reference to its guarded pointer, so the member itself is set and
        // options() and validatesFields() can read it later.
        const auto addField = [this, &form](QPointer<QLineEdit>& field, const QString& label,
                                            const char* name, const QString& placeholder) {
            field = new QLineEdit;
            field->setObjectName(QString::fromLatin1(name));
            field->setPlaceholderText(placeholder);
            // Matches the standard layout box, which starts ticked; the two must agree, because
            // the handler below runs only when the box changes.
            field->setEnabled(false);
            connect(field, &QLineEdit::textEdited, this, [this] { fieldsDidChange(); });
            form.addRow(label, field);
        };
        addField(m_trunkField, text("Trunk:"), "trunkField", text("One folder"));
        addField(m_branchesField, text("Branches:"), "branchesField", text("Folders, separated by commas"));
        addField(m_tagsField, text("Tags:"), "tagsField", text("Folders, separated by commas"));
        // Connected after the box was ticked and the fields were made: the handler uses all three
        // fields without a null check. Reporting a change matters because the trunk check applies
        // only while the box is off.
        connect(m_standardLayoutCheckBox, &QCheckBox::toggled, this, [this](bool standard) {
            for (QLineEdit* field : {m_trunkField.data(), m_branchesField.data(), m_tagsField.data()})
                field->setEnabled(!standard);
            fieldsDidChange();
        });
    }
}

void VLGitCloneDialogueViewController::remoteURLDidChange(const QString& string)
{
    m_destinationMenuController->setRemoteURL(string);
}

// Runs on each edit of a Git dialogue's URL field. Nothing is searched unless the user's defaults
// allow suggestions of public repositories; the setting is read every time, so a change counts
// from the next keystroke.
void VLGitCloneDialogueViewController::completeURLField(const QString& text)
{
    if (!UserDefaults::standardUserDefaults()
             .value(QString::fromLatin1(VLUserDefaultsCloneSuggestsPublicRepositories))
             .toBool())
        return;
    if (text.size() < MinimumSearchLength) {
        if (m_autocompleteController)
            m_autocompleteController->cancelCompleting();
        return;
    }
    if (!m_autocompleteController) {
        // Built at the first search and then reused, so a dialogue that never searches makes
        // neither object. The controller receives a bare pointer to the helper, which this
        // dialogue must keep for as long as the controller uses it.
        m_autocompleteViewHelper = std::make_unique<VLCloneRepositoryAutocompleteViewHelper>();
        m_autocompleteController = std::make_unique<VLAutocompleteWindowController>();
        m_autocompleteController->setDelegate(this);
        m_autocompleteController->setExcludedInputCharacters(QString::fromLatin1(ExcludedInputCharacters));
        m_autocompleteController->setNumberOfVisibleResults(VisibleSuggestions);
        // The hosting services are asked only after a pause in typing: the strip says so.
        m_autocompleteController->setShowsStatusBar(true);
        m_autocompleteController->setViewHelper(m_autocompleteViewHelper.get());
        m_autocompleteController->setItemController(
            std::make_shared<VLCloneRepositoryAutocompleteItemController>());
    }
    m_autocompleteController->showAutocompleteWindowForSearchText(text, m_URLField);
}

void VLGitCloneDialogueViewController::autocompleteControllerDidAcceptItem(const VLAutocompleteItemPtr& item)
{
    // A null item or a row of another type gives null here, and a row without a URL is ignored
    // too, so the field keeps what was typed.
    const auto* row = dynamic_cast<const VLCloneRepositoryAutocompleteItem*>(item.get());
    if (!row || row->repositoryURL().isEmpty())
        return;
    // Going through the setter fills the field and updates the destination as well, without
    // starting a new search.
    setRemoteURLString(row->repositoryURL().toString());
}

// Returns true only for a key the suggestions have used, which keeps it from also moving the
// cursor or submitting the dialogue. Any other event goes on to the base class.
bool VLGitCloneDialogueViewController::eventFilter(QObject* watched, QEvent* event)
{
    // The field being destroyed is a line edit no more when its last focus change comes.
    const bool isURLField = qobject_cast<QLineEdit*>(watched) && watched == m_URLField;
    // Leaving the field ends the suggestions; their own window, where a platform activates it, does not.
    if (isURLField && event->type() == QEvent::FocusOut && m_autocompleteController &&
        QApplication::activeWindow() != m_autocompleteController->window())
        m_autocompleteController->cancelCompleting();
    // The field's keys go to the suggestions first, while they show.
    if (isURLField && event->type() == QEvent::KeyPress && m_autocompleteController)
        if (const auto command =
                VLAutocompleteWindowController::commandForKeyEvent(*static_cast<QKeyEvent*>(event)))
            if (m_autocompleteController->performActionForCommand(*command))
                return true;
    return VLRemoteConnectionDialogueViewController::eventFilter(watched, event);
}

// Decides whether the fields can be submitted. The reason is written only when there is something
// to tell the user, and the pointer must not be null.
bool VLGitCloneDialogueViewController::validatesFields(QString* reason) const
{
    // git-svn maps a single trunk: of several it would clone the last alone, without a word.
    if (m_standardLayoutCheckBox && !m_standardLayoutCheckBox->isChecked() &&
        directoryList(m_trunkField).size() > 1) {
        *reason = text("A Subversion repository has one trunk: enter a single trunk folder");
        return false;
    }
    VLCloneDestinationInputValidator validator;
    validator.destinationURL = destinationURL();
    ErrorPtr error;
    if (validator.validate(&error))
        return true;
    // With no destination entered yet the dialogue is invalid but gives no reason, so a form just
    // opened does not greet the user with a complaint.
    if (error && m_destinationMenuController->hasDestinationText())
        *reason = error->localizedFailureReason();
    return false;
}
