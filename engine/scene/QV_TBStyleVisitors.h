#pragma once

// The style changes that a text box applies to the glyphs or paragraphs of
// its selection: each visitor holds one value and acts on one kind of node
// only, ignoring the others. Made and used on the thread that edits the box.

#include "engine/scene/Visitor.h"

#include <cstdint>
#include <string>
#include <string_view>

class QV_TBSetFaceName : public Visitor {
public:
    explicit QV_TBSetFaceName(std::string_view face);
    void visitGlyph(QV_Glyph* glyph) override;

private:
    std::string m_face; // CP949
};

class QV_TBModifyFaceStyle : public Visitor {
public:
    QV_TBModifyFaceStyle(std::uint32_t set, std::uint32_t clear);
    void visitGlyph(QV_Glyph* glyph) override;

private:
    std::uint32_t m_set;
    std::uint32_t m_clear;
};

class QV_TBSetCharSize : public Visitor {
public:
    explicit QV_TBSetCharSize(int size);
    void visitGlyph(QV_Glyph* glyph) override;

private:
    int m_size; // points
};

class QV_TBSetCharColor : public Visitor {
public:
    explicit QV_TBSetCharColor(std::uint32_t colour);
    void visitGlyph(QV_Glyph* glyph) override;

private:
    std::uint32_t m_colour; // 0xAABBGGRR
};

class QV_TBSetCharAlpha : public Visitor {
public:
    explicit QV_TBSetCharAlpha(int alpha);
    void visitGlyph(QV_Glyph* glyph) override;

private:
    int m_alpha; // 0 to 255
};

class QV_TBSetAlignment : public Visitor {
public:
    explicit QV_TBSetAlignment(int alignment);
    void visitParagraph(QV_Paragraph* paragraph) override;

private:
    int m_alignment;
};
