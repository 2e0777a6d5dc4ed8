#include "VLUndoController.h"

#include "Assert.h"
#include "VLLog.h"

void VLUndoController::lock(const QString& identifier)
{
    VL_PARAMETER_ASSERT(!identifier.isEmpty(), "identifier");
    if (isLocked()) {
        VLLog::write(VLLog::Category::Default,
                     QStringLiteral("The undo controller is locked already with identifier '%1'")
                         .arg(m_lockIdentifier));
        return;
    }
    m_lockIdentifier = identifier;
}

void VLUndoController::unlock(const QString& identifier)
{
    if (identifier == m_lockIdentifier)
        m_lockIdentifier.clear();
}
