/*
 * Collects a local tag and a remote in a form and holds the choice for the caller; nothing is
 * pushed here. Both lists are read once, in the constructor, and pop-up rows map back to them by
 * index. Presets must arrive before loadContentView, which fills in defaults; after that a pop-up
 * change updates the selection and has the submit button checked again.
 */
#include "VLPublishTagDialogueViewController.h"

#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLGitTag.h"
#include "VLRemotePopUp.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLPublishTagDialogueViewController", source);
}

} // namespace

VLPublishTagDialogueViewController::VLPublishTagDialogueViewController(
    std::shared_ptr<VLGitRepository> repository, QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_tags(m_repository->allTagsSortedByName())
    , m_remotes(m_repository->allRemotesSortedByRelevance())
{
    setMessageTitle(text("Publish Tag"));
    setMessageText(
        text("Creates a new tag on the selected remote repository. The chosen local tag is used as "
             "the new remote tag's starting point."));
    setSubmitButtonTitle(text("Publish Tag"));
    setCancelButtonTitle(text("Cancel"));
    setHelpPath(QStringLiteral("branches-and-tags/publish-tag/mac"));
    setShowsContentView(true);
}

bool VLPublishTagDialogueViewController::validatesSubmitButton() const
{
    return m_selectedTag && m_selectedRemote;
}

QWidget* VLPublishTagDialogueViewController::loadContentView()
{
    // Without tags the selection stays null, which keeps the submit button disabled.
    if (!m_selectedTag && !m_tags.isEmpty())
        m_selectedTag = m_tags.last();
    auto* view = new QWidget;
    view->setMinimumWidth(380);
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tagPopUp = new QComboBox(view);
    m_tagPopUp->setObjectName(QStringLiteral("tagPopUp"));
    for (const auto& tag : m_tags)
        m_tagPopUp->addItem(tag->refName());
    // The lookup compares pointers, so a preset finds its row when it is the very object held in
    // m_tags; no match gives -1 and shows no row.
    m_tagPopUp->setCurrentIndex(int(m_tags.indexOf(m_selectedTag)));
    layout->addRow(text("Tag:"), m_tagPopUp);
    m_remotePopUp = new VLRemotePopUp(m_remotes, m_selectedRemote, view);
    // Read back because the pop-up may have settled on a remote although none was preset.
    m_selectedRemote = m_remotePopUp->selectedRemote();
    layout->addRow(text("Remote:"), m_remotePopUp);
    if (m_tags.isEmpty())
        setErrorMessage(text("This repository has no local tags to publish"));
    else if (m_remotes.isEmpty())
        setErrorMessage(text("This repository has no remotes to publish tags"));
    connect(m_tagPopUp, &QComboBox::currentIndexChanged, this, [this](int index) {
        // value() yields null for an index of -1 instead of reading outside the list.
        m_selectedTag = m_tags.value(index);
        validatesSubmitButtonDidChange();
    });
    connect(m_remotePopUp, &VLRemotePopUp::selectedRemoteChanged, this, [this] {
        m_selectedRemote = m_remotePopUp->selectedRemote();
        validatesSubmitButtonDidChange();
    });
    return view;
}
