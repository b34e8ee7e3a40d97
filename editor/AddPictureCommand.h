#pragma once

// The slide strip's add-picture command, which the canvas runs for Ctrl+P.
// The strip implements it; window thread.

class AddPictureCommand {
public:
    virtual ~AddPictureCommand() = default;
    virtual void addPhotos() = 0;
};
