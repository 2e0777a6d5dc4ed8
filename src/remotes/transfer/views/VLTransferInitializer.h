#pragma once

// Installs fetch, pull and push: their commands for the menus, toolbar and Touch Bar of every
// repository window, each enabled by its validator.
class VLTransferInitializer {
public:
    static void install();
};
