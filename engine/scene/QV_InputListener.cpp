/*
 * Passes a mouse event along the mouseDelegate pointers and, on the listener where they end, calls
 * the virtual handler that a table gives for the event's kind.
 */
#include "engine/scene/QV_InputListener.h"

void QV_MouseListener::dispatch(const QV_MouseEvent& event)
{
    if (mouseDelegate)
        mouseDelegate->dispatch(event);
    else
        callSlot(event);
}

void QV_MouseListener::callSlot(const QV_MouseEvent& event)
{
    using Slot = void (QV_MouseListener::*)(const QV_MouseEvent&);
    // Slot k - 16 for kind k.
    static constexpr Slot kSlots[] = { &QV_MouseListener::onKind16, &QV_MouseListener::onKind17,
        &QV_MouseListener::onLButtonDblClk, &QV_MouseListener::onLButtonDown, &QV_MouseListener::onLButtonUp,
        &QV_MouseListener::onRButtonDblClk, &QV_MouseListener::onRButtonDown, &QV_MouseListener::onRButtonUp,
        &QV_MouseListener::onKind24, &QV_MouseListener::onMouseMove, &QV_MouseListener::onMouseWheel };
    // Keeps the index inside the table, whose order must follow the kind numbers: kind 19 takes
    // entry 3, onLButtonDown.
    if (event.kind < QV_MouseEvent::kFirstSlotKind || event.kind > QV_MouseEvent::kLastSlotKind)
        return;
    (this->*kSlots[event.kind - QV_MouseEvent::kFirstSlotKind])(event);
}
