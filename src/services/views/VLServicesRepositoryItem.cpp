/*
 * Composes a settings row from a repository, which must not be null: its text, its private mark
 * and its kind of row view.
 */
#include "VLServicesRepositoryItem.h"

#include "VLServiceRepository.h"

#include <QCoreApplication>

// The base is initialised before the member, so the parameter is still whole here and is moved
// from only afterwards.
VLServicesRepositoryItem::VLServicesRepositoryItem(std::shared_ptr<VLServiceRepository> repository)
    : VLSettingsTextValueItem(repository->isPrivate()
                                  ? QCoreApplication::translate("VLServicesRepositoryItem", "Private")
                                  : QString())
    , m_serviceRepository(std::move(repository))
{
    const QString description = m_serviceRepository->userDescription().simplified();
    setStringValue(description.isEmpty()
                       ? m_serviceRepository->name()
                       : QStringLiteral("%1 — %2").arg(m_serviceRepository->name(), description));
    setAutomaticallyHidesActions(false);
}

// An empty identifier is returned for a public repository.
QString VLServicesRepositoryItem::rowViewIdentifier() const
{
    return m_serviceRepository->isPrivate() ? QStringLiteral("VLServicesRepositoryRowView") : QString();
}
