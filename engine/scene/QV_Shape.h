#pragma once

// The extent of a component in its own coordinates (QV_Shape, whose only
// kind is the rectangle QV_Rect) and the point that hit tests take. Shapes
// are owned by their component; used by the component's thread.

#include "platform/xml/XmlDom.h"

#include <memory>

// A point in window or slide coordinates.
struct QV_Point {
    float x = 0;
    float y = 0;
};

class QV_Rect;

class QV_Shape {
public:
    virtual ~QV_Shape() = default;

    virtual bool contains(int x, int y) const = 0;
    virtual void getBounds(QV_Rect& bounds) const = 0;
    virtual void grow(int dw, int dh) = 0;
    virtual std::unique_ptr<QV_Shape> clone() const = 0;
    virtual XmlNode toXml(const XmlDocument& document) const = 0;
    virtual void readXml(const XmlNode& element) = 0;

protected:
    QV_Shape() = default;
    QV_Shape(const QV_Shape&) = default;
    QV_Shape& operator=(const QV_Shape&) = default;
};

class QV_Rect final : public QV_Shape {
public:
    QV_Rect() = default;
    QV_Rect(int x_, int y_, int width_, int height_)
        : x(x_)
        , y(y_)
        , width(width_)
        , height(height_)
    {
    }

    // Both ends included: x..x+width and y..y+height.
    bool contains(int px, int py) const override;
    void getBounds(QV_Rect& bounds) const override;
    void grow(int dw, int dh) override;
    std::unique_ptr<QV_Shape> clone() const override;
    // A "shape" element holding one "rect" with the four values.
    XmlNode toXml(const XmlDocument& document) const override;
    // The four values from the element's own attributes; text that is no
    // number, or an absent attribute, gives 0.
    void readXml(const XmlNode& element) override;

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
