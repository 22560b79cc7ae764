// SEAM: the firmware update's entry point, as little as keeps the home
// screen's "Firmware Update" button working until the firmware update lands;
// that work replaces this file.

#include "app/Orvane.h"

void Orvane::handleFirmwareUpdate ()
{
    handleInformationScreen ("Orvane Info", "Firmware update is not available yet", {});
}
