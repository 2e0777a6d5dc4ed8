#pragma once

#include <QIcon>
#include <QString>
#include <optional>

class VLPathControl;

// Every operation is optional; the defaults keep the control's own titles and no images.
class VLPathControlDelegate {
public:
    virtual ~VLPathControlDelegate() = default;
    virtual std::optional<QString> pathControlTitleForComponentAtIndex(VLPathControl&, int)
    {
        return std::nullopt;
    }
    virtual QIcon pathControlImageForComponentAtIndex(VLPathControl&, int) { return {}; }
    virtual void pathControlDidSelectComponentAtIndex(VLPathControl&, int) {}
};
