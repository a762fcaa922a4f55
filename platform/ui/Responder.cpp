/*
 * Each default handler forwards its touches unchanged to the next responder, so an event climbs
 * until an override keeps it or the chain ends.
 */
#include "ui/Responder.h"

namespace ui {

void Responder::touchesBegan(const Touches& touches)
{
    if (auto* next = nextResponder())
        next->touchesBegan(touches);
}

void Responder::touchesMoved(const Touches& touches)
{
    if (auto* next = nextResponder())
        next->touchesMoved(touches);
}

void Responder::touchesEnded(const Touches& touches)
{
    if (auto* next = nextResponder())
        next->touchesEnded(touches);
}

} // namespace ui
