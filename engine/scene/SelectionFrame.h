#pragma once

// The frame that the slide editor draws around the selected item: hatched
// borders, corner handles (green while the item is edited) and the place of
// the property button. Drawn under the render interface's lock, by the
// thread that holds it.

class QV_Component;

// Draws in the component's own coordinates and sets its property button;
// nothing without a component or a render interface.
void drawSelectionFrame(QV_Component* component, bool active);
