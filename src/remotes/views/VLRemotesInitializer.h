#pragma once

// The remotes area's part of the start: the remotes reload, commands and menus.
class VLRemotesInitializer {
public:
    static void install();
};
