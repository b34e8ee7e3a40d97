#pragma once

// What the script's TextBoxes query says of a slide: a line for each text
// box among its items, in the items' order, with where the box lies, how
// far it is turned, its text and the styles the text is in. Reads the
// slide on the window thread.

#include <string>
#include <vector>

class QV_Component;

// "TextBox X Y WIDTH HEIGHT ANGLE "TEXT" RUN...": X and Y where the box's
// top left corner lies on the slide, ANGLE in whole degrees (clockwise on
// the screen); TEXT in UTF-8 with \n between paragraphs, \t for a tab and
// \" and \\ escaped; each RUN STYLE:#RRGGBB:COUNT for COUNT glyphs in a row
// of one style (regular, or bold, italic and underline joined by "-") and
// one colour.
std::vector<std::string> describeTextBoxes(const QV_Component& slide);
