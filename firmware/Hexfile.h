#pragma once

// SEAM: the firmware file object the main component holds during a firmware
// update; the firmware update replaces this file.

class CHexFileManip
{
public:
    virtual ~CHexFileManip () = default;
};
