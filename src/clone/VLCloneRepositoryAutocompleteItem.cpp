/*
 * Builds the two kinds of suggestion row and gives each the identifier it is recognised by: a
 * digest of the repository's ID, or the text of an information line.
 */
#include "VLCloneRepositoryAutocompleteItem.h"

#include "GitHubAPIRepository.h"

#include <QCryptographicHash>

std::shared_ptr<VLCloneRepositoryAutocompleteItem>
VLCloneRepositoryAutocompleteItem::gitHubRepositoryItemWithGitHubRepository(
    const GitHubAPIRepository& repository)
{
    // The identifier rests on the numeric ID and not on the name, so a repository renamed between
    // two searches keeps its identifier while its title changes.
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::number(repository.repositoryID), QCryptographicHash::Md5)
            .toHex();
    std::shared_ptr<VLCloneRepositoryAutocompleteItem> item(new VLCloneRepositoryAutocompleteItem(
        QStringLiteral("GitHubRepository/") + QString::fromLatin1(digest)));
    item->setType(VLAutocompleteItemType::Suggestion);
    item->setTitle(repository.fullName);
    item->setSuggestion(repository.fullName);
    item->m_repositoryType = RepositoryType::GitHubRepository;
    item->m_repositoryURL = repository.cloneURL;
    return item;
}

// The row keeps the repository type None and an empty URL, so it offers nothing to clone.
std::shared_ptr<VLCloneRepositoryAutocompleteItem>
VLCloneRepositoryAutocompleteItem::infoItemWithText(const QString& text, bool showsProgress)
{
    // Found again by its text, so that a search's row does not flicker between keystrokes.
    std::shared_ptr<VLCloneRepositoryAutocompleteItem> item(new VLCloneRepositoryAutocompleteItem(text));
    item->setType(VLAutocompleteItemType::Info);
    item->setTitle(text);
    item->m_progressInfo = showsProgress;
    return item;
}
