/*
 * Asks before tags are deleted and, on request, tells which remotes still have them. setTagNames()
 * picks the wording and has to come before askRemotes(), which passes the stored names to the
 * search. The answers come back through a callback, move to the main queue and reach
 * showAnswers(), which turns them into one line per remote. m_remotesText holds the current text,
 * so it can change before or after the label exists.
 */
#include "VLDeleteTagsViewController.h"

#include "MainQueue.h"
#include "VLGitRepository.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLDeleteTagsViewController", source);
}

// With three tags asked about, an answer with no names reads “has none of the tags”, one with
// three reads “keeps all of them”, and one with v1 and v2 reads “keeps 2 of them (v1, v2)”. An
// error is handled first: an empty list would otherwise read as not having the tags.
QString answerText(const VLGitTagsOnRemotes::RemoteAnswer& answer, const QStringList& tagNames)
{
    const QString remote = answer.remoteName;
    const bool one = tagNames.size() == 1;
    if (answer.error) {
        const QString reason = answer.error->localizedFailureReason().isEmpty()
                                   ? answer.error->localizedDescription()
                                   : answer.error->localizedFailureReason();
        return (one ? text("\u201c%1\u201d could not be asked whether it keeps the tag: %2")
                    : text("\u201c%1\u201d could not be asked whether it keeps the tags: %2"))
            .arg(remote, reason.trimmed());
    }
    if (answer.tagNames.isEmpty())
        return (one ? text("\u201c%1\u201d does not have the tag.")
                    : text("\u201c%1\u201d has none of the tags."))
            .arg(remote);
    if (one)
        return text("\u201c%1\u201d keeps the tag: a fetch can bring it back.").arg(remote);
    if (answer.tagNames.size() == tagNames.size())
        return text("\u201c%1\u201d keeps all of them: a fetch can bring them back.").arg(remote);
    return text("\u201c%1\u201d keeps %2 of them (%3): a fetch can bring them back.")
        .arg(remote)
        .arg(answer.tagNames.size())
        .arg(answer.tagNames.join(QStringLiteral(", ")));
}

} // namespace

VLDeleteTagsViewController::VLDeleteTagsViewController(QObject* parent)
    : VLDialogueViewController(parent)
{
    setCancelButtonTitle(text("Cancel"));
    // Plural texts stand until the real names arrive; the content area stays hidden until
    // askRemotes() has something to show.
    setTagNames({});
    setShowsContentView(false);
}

VLDeleteTagsViewController::~VLDeleteTagsViewController()
{
    // A slow server is left as soon as the sheet is: the answer would have no one to tell.
    if (m_stopAsking)
        m_stopAsking();
}

void VLDeleteTagsViewController::setTagNames(const QStringList& tagNames)
{
    m_tagNames = tagNames;
    if (tagNames.size() == 1) {
        setMessageTitle(text("Delete Tag"));
        setMessageText(text("Deleting the tag will remove it from your local Git repository."));
        setSubmitButtonTitle(text("Delete Tag"));
    } else {
        setMessageTitle(text("Delete Tags"));
        setMessageText(text("Deleting the selected tags will remove them from your local Git repository."));
        setSubmitButtonTitle(text("Delete Tags"));
    }
}

void VLDeleteTagsViewController::askRemotes(const std::shared_ptr<VLGitRepository>& repository)
{
    // Without a repository or a remote to ask, the dialogue stays a plain question.
    if (!repository || !VLGitTagsOnRemotes::hasRemotesToAsk(*repository))
        return;
    m_remotesText = m_tagNames.size() == 1 ? text("Asking the remotes whether they keep the tag\u2026")
                                           : text("Asking the remotes whether they keep the tags\u2026");
    setShowsContentView(true);
    // The dialogue may be deleted while the search runs. The pointer is tested inside the queued
    // call, on the main queue, so a late answer is dropped.
    const QPointer<VLDeleteTagsViewController> weakSelf = this;
    m_stopAsking = VLGitTagsOnRemotes::findTags(
        repository, m_tagNames, [weakSelf](const QList<VLGitTagsOnRemotes::RemoteAnswer>& answers) {
            MainQueue::async([weakSelf, answers] {
                if (weakSelf)
                    weakSelf->showAnswers(answers);
            });
        });
}

void VLDeleteTagsViewController::showAnswers(const QList<VLGitTagsOnRemotes::RemoteAnswer>& answers)
{
    QStringList lines;
    for (const auto& answer : answers)
        lines.append(answerText(answer, m_tagNames));
    m_remotesText = lines.join(QLatin1Char('\n'));
    // No label yet: loadContentView() will start with the stored text.
    if (!m_remotesLabel)
        return;
    m_remotesLabel->setText(m_remotesText);
    // The answer comes while the sheet is shown, sized for the line before it: the sheet grows to
    // keep every line of its texts.
    QWidget* sheet = m_remotesLabel->window();
    // Marks the size hints from the label up to the sheet as stale, so activate() works with the
    // new text and not a cached size.
    for (QWidget* widget = m_remotesLabel; widget && widget != sheet; widget = widget->parentWidget())
        widget->updateGeometry();
    if (QLayout* layout = sheet->layout()) {
        layout->activate();
        // A word-wrapped label gets taller as it gets narrower, so the height is taken for the
        // current width. A sheet 200 high grows to 260 when that is needed, but is not shrunk to
        // 150.
        const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(sheet->width())
                                                       : layout->totalSizeHint().height();
        if (height > sheet->height())
            sheet->resize(sheet->width(), height);
    }
}

QWidget* VLDeleteTagsViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_remotesLabel = new QLabel(m_remotesText, view);
    m_remotesLabel->setObjectName(QStringLiteral("remotesLabel"));
    m_remotesLabel->setWordWrap(true);
    layout->addWidget(m_remotesLabel);
    return view;
}
