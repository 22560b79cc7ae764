// Entry point: the framework creates the application object and runs the
// message loop.

#include "app/OrvaneApplication.h"

START_JUCE_APPLICATION (OrvaneApplication)
