#pragma once

// The style of the next character: a font of a text manager, a horizontal
// scale and a colour. A value, copied freely; it never owns its font, which
// lives until the manager is cleared. Used on the manager's thread.

#include <cstdint>
#include <string_view>

class QV_TextManager;
class TextFont;

class CharStyle {
public:
    // Face "돋움", 12 points, bold; scale 100; opaque white.
    explicit CharStyle(QV_TextManager* manager);

    // Each setter replaces the font by the manager's font of the new key,
    // the rest of the key taken from the current font.
    void setSize(int size);
    void setFaceName(std::string_view face);
    void setStyle(std::uint32_t style);
    // style = (style OR set) AND NOT clear.
    void modifyStyle(std::uint32_t set, std::uint32_t clear);
    void setFont(std::string_view face, int size, std::uint32_t style);

    QV_TextManager* manager; // the manager whose font this is
    TextFont* font;
    std::int16_t horzScale = 100; // percent
    std::uint32_t color = 0xFFFFFFFF; // 0xAABBGGRR: alpha highest, red lowest
};
