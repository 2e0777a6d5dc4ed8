#pragma once

// Runs each area's installer once, in the areas' dependency order, so that an area fills what the
// areas before it declare (content views, commands, menus, validators, report sections, hooks). A
// new area adds its line; an area with nothing to install (the window's, the diff's) has none. Run
// at start, on the main thread, before any main window is made.
class VLAreaInitializers {
public:
    static void install();
    // What the preference panes use of the shell's controllers; part of install.
    static void installPreferencesServices();
};
