#pragma once

#include "VLAbstractViewStyles.h"

#include <functional>
#include <memory>
#include <typeindex>

class VLDialogueViewStyles;
class VLEmptyViewStyles;
class VLGeneralViewStyles;
class VLRepositoryViewStyles;
class VLSettingsViewStyles;

// Posted on the main thread after every table was reloaded for a new appearance.
inline constexpr char VLViewStylesDidChangeNotification[] = "viewStylesDidChange";

// The registry of shared style tables, one of each type, made and loaded on first use (main
// thread only). A change of the application palette (light and dark appearance) reloads every
// table and posts "viewStylesDidChange".
class VLViewStyles {
public:
    static VLGeneralViewStyles& general();
    static VLRepositoryViewStyles& repository();
    static VLDialogueViewStyles& dialogue();
    static VLEmptyViewStyles& emptyView();
    static VLSettingsViewStyles& settings();

    // The shared table of an area; tables that read others in their load are reloaded after them.
    template <class T> static T& styles()
    {
        return static_cast<T&>(table(
            typeid(T), []() -> std::unique_ptr<VLAbstractViewStyles> { return std::make_unique<T>(); }));
    }

    static bool isDarkAppearance();
    // Reloads every table, runs the reload handler, then posts "viewStylesDidChange" once.
    static void reloadViewStyles();
    // Sets again what is set over the loaded tables (the active theme), so that a reload for a
    // new palette keeps it; it must not post "viewStylesDidChange" itself. One handler.
    static void setReloadHandler(std::function<void()> handler);
    // Sets what goes over the table of type T (the active theme over the tables it styles): over
    // a loaded table at once, else when a view first reads it, which most starts never do. One
    // handler a type; the reload handler sets them again over a reload.
    template <class T> static void setLoadHandler(std::function<void(T&)> handler)
    {
        setLoadHandler(typeid(T), [handler = std::move(handler)](VLAbstractViewStyles& table) {
            handler(static_cast<T&>(table));
        });
    }

private:
    using Factory = std::unique_ptr<VLAbstractViewStyles> (*)();
    static VLAbstractViewStyles& table(std::type_index type, Factory factory);
    static void setLoadHandler(std::type_index type, std::function<void(VLAbstractViewStyles&)> handler);
};
