#pragma once

// What the clip-art and balloon tests share: a slide over a framebuffer
// window whose item cache works in a folder of the test's own, the real
// clip-art, balloon and text box creators installed, pictures made in code
// (solid GIF pictures and animations, solid metafiles) put into the cache
// as memory items or work folder files, a recording motion kit and a
// recording reporter, and drawing of items into the window.

#include "engine/graphics/raster/Rasterizer.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/ComponentMotion.h"
#include "engine/scene/MessageReporter.h"
#include "engine/scene/MotionKit.h"
#include "engine/scene/QV_RasterClipArt.h"
#include "engine/scene/QV_TextBalloon.h"
#include "engine/scene/QV_TextBox.h"
#include "engine/scene/QV_VectorClipArt.h"
#include "platform/base/Cp949.h"
#include "platform/base/RecordingMessageBox.h"
#include "tests/engine/scene/CanvasSlide.h"
#include "tests/support/EmfWriter.h"
#include "tests/support/GifWriter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A picture of width by height in one colour (0xRRGGBB).
inline Bytes solidGif(int width, int height, std::uint32_t rgb)
{
    return solidFrames(width, height, { rgb }, { 0 });
}

// Makes clip-art motion blocks that record what the item hands them into
// the kit: evaluate answers drawn and shifts the matrix by shiftX. A block
// keeps a copy of the element it read and writes it back under the name
// asked for; setEffect takes any name.
class RecordingMotionKit : public MotionKit {
public:
    struct Evaluation {
        MotionParameters parameters;
        float seconds;
        int width, height;
    };

    RecordingMotionKit() { setMotionKit(this); }
    ~RecordingMotionKit() override { setMotionKit(nullptr); }

    std::unique_ptr<ComponentMotion> createComponentMotion() override { return std::make_unique<Motion>(*this); }
    std::unique_ptr<TextBoxBlock> createTextBoxBlock(QV_TextBox&, TextBoxBlockKind) override { return nullptr; }

    std::mutex mutex;
    std::vector<std::pair<int, int>> bound; // the places' values when bound
    int binds = 0;
    int unbinds = 0;
    std::vector<Evaluation> evaluations;
    bool drawn = true;
    float shiftX = 0;

private:
    class Motion : public ComponentMotion {
    public:
        explicit Motion(RecordingMotionKit& kit)
            : m_kit(kit)
        {
        }
        bool setEffect(std::string_view name) override
        {
            m_name = name;
            return true;
        }
        std::string getNameCopy() const override { return m_name; }
        XmlNode writeXml(std::u16string_view name, const XmlDocument& document) const override
        {
            XmlNode element = document.createElement(name);
            if (m_kept) {
                for (const XmlNode& child : m_kept.childNodes())
                    element.appendChild(child.cloneNode(true));
            }
            return element;
        }
        bool readXml(const XmlNode& element) override
        {
            XmlDocument own;
            m_kept = own.createElement(u"kept").appendChild(element.cloneNode(true));
            return true;
        }
        void bind(std::span<const MotionSizePlace> places) override
        {
            std::scoped_lock lock(m_kit.mutex);
            m_kit.bound.clear();
            for (const MotionSizePlace& place : places)
                m_kit.bound.push_back({ *place.width, *place.height });
            ++m_kit.binds;
        }
        void unbind() override
        {
            std::scoped_lock lock(m_kit.mutex);
            ++m_kit.unbinds;
        }
        bool evaluate(const MotionParameters& parameters, RenderInterface* ri, float seconds, int width,
            int height) override
        {
            std::scoped_lock lock(m_kit.mutex);
            m_kit.evaluations.push_back({ parameters, seconds, width, height });
            Matrix4::translate(&ri->matrix, m_kit.shiftX, 0, 0, 0);
            return m_kit.drawn;
        }

    private:
        RecordingMotionKit& m_kit;
        std::string m_name = "null";
        XmlNode m_kept;
    };
};

class RecordingReporter : public MessageReporter {
public:
    void report(std::string text) override
    {
        std::scoped_lock lock(mutex);
        texts.push_back(std::move(text));
    }
    std::mutex mutex;
    std::vector<std::string> texts;
};

class ClipArtTest : public testing::Test {
public:
    static constexpr int kWidth = 48;
    static constexpr int kHeight = 32;

protected:
    void SetUp() override
    {
        ASSERT_TRUE(slide.ready);
        ComponentFactory::setCreator(ComponentKind::rasterClipArt, QV_RasterClipArt::create);
        ComponentFactory::setCreator(ComponentKind::vectorClipArt, QV_VectorClipArt::create);
        ComponentFactory::setCreator(ComponentKind::textBalloon, QV_TextBalloon::create);
        ComponentFactory::setCreator(ComponentKind::textBox, QV_TextBox::create);
    }
    void TearDown() override
    {
        for (ComponentKind kind : { ComponentKind::rasterClipArt, ComponentKind::vectorClipArt,
                 ComponentKind::textBalloon, ComponentKind::textBox })
            ComponentFactory::setCreator(kind, nullptr);
    }

    void addMemory(const std::string& name, const Bytes& bytes)
    {
        BYTE* block = slide.cache.addMemoryItem(name, bytes.size());
        ASSERT_TRUE(block);
        std::copy(bytes.begin(), bytes.end(), block);
    }
    void addFile(const std::string& name, const Bytes& bytes) const { writeBytes(work.file(name), bytes); }

    // The component of the XML text, made by the factory on the slide.
    std::unique_ptr<QV_Component> read(const std::string& xml)
    {
        XmlDocument document;
        EXPECT_TRUE(document.loadXML(utf8ToUtf16(xml))) << xml;
        return ComponentFactory::instance()->create(document.documentElement(), &slide);
    }
    template<class T>
    std::unique_ptr<T> readAs(const std::string& xml)
    {
        std::unique_ptr<QV_Component> made = read(xml);
        T* item = dynamic_cast<T*>(made.get());
        EXPECT_TRUE(item) << xml;
        if (!item)
            return nullptr;
        made.release();
        return std::unique_ptr<T>(item);
    }

    // Black, then each item drawn still (render) or at ms (renderAt) under
    // its transform, shown in the window.
    void draw(std::initializer_list<QV_Component*> items, long long ms = -1)
    {
        ASSERT_TRUE(slide.ri->lock());
        slide.ri->rasterizer->clear(0, 0, 0, 255);
        for (QV_Component* item : items) {
            if (ms < 0)
                item->renderTransformed();
            else
                item->renderAtTransformed(static_cast<std::uint32_t>(ms));
        }
        slide.ri->unlock();
        ASSERT_TRUE(slide.ri->present(nullptr));
    }
    // The window's pixel as 0xRRGGBB.
    std::uint32_t rgb(int x, int y)
    {
        const COLORREF c = slide.pixel(x, y);
        return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
    }
    // Where the window shows colour, as the bounding box (x0, y0, x1, y1),
    // inclusive; all -1 when nowhere.
    std::vector<int> extentOf(std::uint32_t colour)
    {
        std::vector<int> box { -1, -1, -1, -1 };
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (rgb(x, y) == colour) {
                    if (box[0] < 0 || x < box[0])
                        box[0] = x;
                    if (box[1] < 0)
                        box[1] = y;
                    box[2] = std::max(box[2], x);
                    box[3] = y;
                }
        return box;
    }

    TempDir work;
    RecordingMessageBox boxes;
    CanvasSlide slide { kWidth, kHeight, work.path() + "/" };
};
