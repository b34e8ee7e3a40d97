#pragma once

// A concrete component for the tests: every operation that the base leaves
// to its subclasses does nothing, and destruction, start and stop are
// written to a shared log under the item's name.

#include "engine/scene/QV_Component.h"

#include <string>
#include <utility>
#include <vector>

class SceneItem : public QV_Component {
public:
    explicit SceneItem(QV_Component* parent, std::string name = {}, std::vector<std::string>* log = nullptr)
        : QV_Component(parent)
        , m_name(std::move(name))
        , m_log(log)
    {
    }
    SceneItem(QV_Component* parent, int x, int y, int angle, int width, int height)
        : QV_Component(parent, x, y, angle, std::make_unique<QV_Rect>(0, 0, width, height))
    {
    }
    ~SceneItem() override { note("deleted "); }

    const std::string& name() const { return m_name; }

    void copy(bool) override { }
    void cut() override { }
    void paste(bool) override { }
    bool setMotion(std::string_view) override { return false; }
    bool setCharEffect(std::string_view) override { return false; }
    std::string getMotion() override { return "null"; }
    std::string getCharEffect() override { return "null"; }
    bool supportsMotion() const override { return false; }
    bool supportsCharEffect() const override { return false; }
    void render(RenderInterface*) override { }
    void renderAt(RenderInterface*, std::uint32_t) override { }
    void renderOverlayAt(RenderInterface*, std::uint32_t) override { }
    void start() override
    {
        note("start ");
        QV_Component::start();
    }
    void stop() override
    {
        note("stop ");
        QV_Component::stop();
    }

    // Lets a test show a list that the test owns.
    using QV_Component::useItems;

private:
    void note(const char* what)
    {
        if (m_log)
            m_log->push_back(what + m_name);
    }

    std::string m_name;
    std::vector<std::string>* m_log = nullptr;
};
