#pragma once

// An operation applied to one node of the component tree at a time; the
// caller walks the nodes and lets each accept the visitor. Every operation
// does nothing unless a visitor overrides it.

class Component;
class QV_Glyph;
class QV_Paragraph;

class Visitor {
public:
    virtual ~Visitor() = default;
    virtual void visitComponent(Component*) { }
    virtual void visitGlyph(QV_Glyph*) { }
    virtual void visitParagraph(QV_Paragraph*) { }
};
