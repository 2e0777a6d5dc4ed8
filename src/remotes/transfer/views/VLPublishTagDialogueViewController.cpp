#include "VLPublishTagDialogueViewController.h"

#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLGitTag.h"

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
    if (!m_selectedTag && !m_tags.isEmpty())
        m_selectedTag = m_tags.last();
    if (!m_selectedRemote && !m_remotes.isEmpty())
        m_selectedRemote = m_remotes.first();
    auto* view = new QWidget;
    view->setMinimumWidth(380);
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tagPopUp = new QComboBox(view);
    m_tagPopUp->setObjectName(QStringLiteral("tagPopUp"));
    for (const auto& tag : m_tags)
        m_tagPopUp->addItem(tag->refName());
    m_tagPopUp->setCurrentIndex(int(m_tags.indexOf(m_selectedTag)));
    layout->addRow(text("Tag:"), m_tagPopUp);
    m_remotePopUp = new QComboBox(view);
    m_remotePopUp->setObjectName(QStringLiteral("remotePopUp"));
    for (const auto& remote : m_remotes)
        m_remotePopUp->addItem(remote->name());
    m_remotePopUp->setCurrentIndex(int(m_remotes.indexOf(m_selectedRemote)));
    layout->addRow(text("Remote:"), m_remotePopUp);
    if (m_tags.isEmpty())
        setErrorMessage(text("This repository has no local tags to publish"));
    else if (m_remotes.isEmpty())
        setErrorMessage(text("This repository has no remotes to publish tags"));
    connect(m_tagPopUp, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_selectedTag = m_tags.value(index);
        validatesSubmitButtonDidChange();
    });
    connect(m_remotePopUp, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_selectedRemote = m_remotes.value(index);
        validatesSubmitButtonDidChange();
    });
    return view;
}
