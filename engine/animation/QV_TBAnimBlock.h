#pragma once

// A text box's animation block: an animater effect that moves, turns and
// scales the box's text unit by unit (characters, words, lines or the whole
// block), the units staggered by the effect's map; kept in the album
// document as "animationBlock". Owned by its box; the box's thread, and the
// scheduler's worker under the render interface's section.

#include "engine/animation/MatrixOpEntry.h"
#include "engine/animation/QV_TBMotionBlock.h"

#include <vector>

struct MotionRequest;

class QV_TBAnimBlock : public QV_TBMotionBlock {
public:
    explicit QV_TBAnimBlock(QV_TextBox& owner);

    // The whole text and its units; when there is an effect, bound with the
    // character sizes of the text (each once, in the order first met); the
    // environment from the box's place on its slide.
    void prepare() override;
    // Each unit through its motion at ms, under a matrix of its own: a
    // character at its own box, a word (ended by a space, a paragraph end or
    // its line's end) or a line (less the space or paragraph end that ends
    // it) at the box around its glyphs, the block at the first line's place
    // as wide as the box and as high as its lines. Spaces and paragraph ends
    // that end a unit are not drawn; a unit that the motion hides is not.
    void draw(RenderInterface* ri, std::uint32_t ms) override;

    const AnimEnvironment& environment() const { return m_env; }

protected:
    std::u16string_view elementName() const override { return u"animationBlock"; }

private:
    struct PlacedGlyph {
        const QV_Glyph* glyph;
        int x;
        int top;
    };
    // A unit's box and size.
    struct UnitBox {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int size = 0;
    };

    // The gathered glyphs as unit index, in a box around them, or with box
    // given (the block); nothing for an empty unit.
    void drawUnit(MotionRequest& request, RenderInterface* ri, std::uint32_t ms, int index, const UnitBox* box);
    void drawCharacters(MotionRequest& request, RenderInterface* ri, std::uint32_t ms);
    void drawWords(MotionRequest& request, RenderInterface* ri, std::uint32_t ms);
    void drawLines(MotionRequest& request, RenderInterface* ri, std::uint32_t ms);
    void drawBlock(MotionRequest& request, RenderInterface* ri, std::uint32_t ms);

    AnimEnvironment m_env {};
    std::vector<PlacedGlyph> m_unit; // the glyphs of the unit being drawn, reused
};
