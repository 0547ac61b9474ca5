#pragma once

// The object container: a bank store for each object type, the program edit
// buffers, the setup in edit and the transfer mailbox.
class ZT5Class
{
public:
    ZT5Class() = default;
    ~ZT5Class() = default;
};
