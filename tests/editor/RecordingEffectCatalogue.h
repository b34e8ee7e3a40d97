/*
 * Serves effects from a list given at construction and hands out tasks that note their calls as
 * text. The tasks are plain static functions with no object behind them, so their log is static
 * too, and all instances in the process write to it under one mutex. A test gets its tasks by
 * name, lets the code under test run them, then reads the lines with takeCalls, which also empties
 * the log for the next check.
 */
#pragma once

// Test fixture: an effect catalogue of a few categories whose picture
// tasks record their calls ("pre fade", "main fade 0.50", "post fade") in
// one log that any thread may write; a name ending in "-bare" has no pre or
// post task. Names compare without regard to case, as the registries'.

#include "editor/EffectCatalogue.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <strings.h>

class RecordingEffectCatalogue final : public EffectCatalogue {
public:
    struct Category {
        std::string name;
        std::vector<std::pair<std::string, std::string>> effects; // name, description
    };

    explicit RecordingEffectCatalogue(std::vector<Category> categories) : m_categories(std::move(categories)) { }

    // The kind is ignored here and in the listing calls below, so each kind shows the same
    // categories. The indices c and e must lie within the counts, as nothing checks them.
    int categoryCount(int) const override { return static_cast<int>(m_categories.size()); }
    std::string categoryName(int, int c) const override { return m_categories[static_cast<std::size_t>(c)].name; }
    int memberCount(int, int c) const override
    {
        return static_cast<int>(m_categories[static_cast<std::size_t>(c)].effects.size());
    }
    std::string memberName(int, int c, int e) const override
    {
        return m_categories[static_cast<std::size_t>(c)].effects[static_cast<std::size_t>(e)].first;
    }
    // The kind's number and a colon lead the answer, so a known name gives a non-empty text even
    // when its description is empty. tasks relies on this to tell an unknown name.
    std::string describe(int kind, const std::string& name) const override
    {
        for (const Category& c : m_categories)
            for (const auto& [n, desc] : c.effects)
                if (strcasecmp(n.c_str(), name.c_str()) == 0)
                    return std::to_string(kind) + ":" + desc;
        return {};
    }
    EffectTasks tasks(int kind, const std::string& name) const override
    {
        EffectTasks t;
        if (describe(kind, name).empty())
            return t;
        // The length test keeps size() - 5 from wrapping below zero on a short name. A name that
        // is just "-bare" still gets its pre and post tasks.
        const bool bare = name.size() > 5 && name.compare(name.size() - 5, 5, "-bare") == 0;
        if (!bare) {
            t.pre = &pre;
            t.post = &post;
        }
        if (kind == kImageEffect)
            t.main.image = &image;
        else
            t.main.transition = &transition;
        t.param = "param";
        return t;
    }

    // The calls so far, and a fresh start.
    static std::vector<std::string> takeCalls()
    {
        std::scoped_lock lock(s_lock);
        return std::exchange(s_calls, {});
    }

private:
    static void record(std::string line)
    {
        std::scoped_lock lock(s_lock);
        s_calls.push_back(std::move(line));
    }
    // The fixed 7 turns up in later lines, as in "image 7 0.500" or "post 7", when the caller
    // hands on the state it got here.
    static EffectState pre(const RendererDesc*, const char* param)
    {
        record(std::string("pre ") + param);
        return 7;
    }
    static void image(EffectState state, float progress, unsigned, const RendererDesc*, const RendererDesc*)
    {
        char line[64];
        std::snprintf(line, sizeof line, "image %llu %.3f", state, static_cast<double>(progress));
        record(line);
    }
    static void transition(EffectState state, float progress, const RendererDesc*, const RendererDesc*,
        const RendererDesc*)
    {
        char line[64];
        std::snprintf(line, sizeof line, "trans %llu %.3f", state, static_cast<double>(progress));
        record(line);
    }
    static void post(EffectState state) { record("post " + std::to_string(state)); }

    std::vector<Category> m_categories;
    static inline std::mutex s_lock;
    static inline std::vector<std::string> s_calls;
};
