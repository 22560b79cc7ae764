#include "platform/FixedWindowSize.h"

namespace orvane
{
WindowSize answeredSize (WindowSize given, bool synthetic, std::optional<WindowSize> lastReal)
{
    return synthetic && lastReal.has_value () ? *lastReal : given;
}

bool FixedWindowSize::ask (WindowSize size, WindowSize current, std::optional<RequestNumber> request)
{
    wanted = size;
    if (handingKept && size != current)
    {
        // The window manager has just kept the window at `current` after a
        // request for another size: no request for this one either.
        keptIn = current;
        return false;
    }
    keptIn.reset ();
    if (size == current || !request.has_value ())
    {
        // No request goes out, so nothing can come back late; unless the
        // content asks again for the size a request still on its way asked
        // for (the window took that size when the request went out).
        if (!(latest.has_value () && !answered && size == latest->size))
            answered = true;
        return true;
    }
    latest = Request { *request, current, size };
    answered = false;
    return true;
}

void FixedWindowSize::answer (RequestNumber after, WindowSize size)
{
    lastAnswer = size;
    if (latest.has_value () && after >= latest->number)
        answered = true;
}

bool FixedWindowSize::takes (WindowSize reported) const
{
    if (latest.has_value () && !answered)
        return reported != latest->before;
    // The framework reads the size back, then asks the server more before it
    // reports it, and the latest configure event may arrive in between: a
    // size other than that event's was read before it.
    if (lastAnswer.has_value () && reported != *lastAnswer)
        return false;
    return !(keptIn.has_value () && reported == *keptIn);
}

bool FixedWindowSize::handsOverAfterAnswer (WindowSize window, WindowSize content) const
{
    return lastAnswer.has_value () && *lastAnswer == window && content != window && takes (window);
}

void FixedWindowSize::handOver (WindowSize size)
{
    handingKept = latest.has_value () && answered && size == latest->before && size != latest->size;
    keptIn.reset ();
    wanted = size;
    if (answered)
        latest.reset (); // done with: a later size is no answer to it
}
} // namespace orvane
