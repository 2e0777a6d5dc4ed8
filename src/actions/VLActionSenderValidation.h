#pragma once

// A validator that a sender validator asks whether its command may run now, without an error.
class VLActionSenderValidation {
public:
    virtual ~VLActionSenderValidation() = default;
    virtual bool validate() = 0;
};
