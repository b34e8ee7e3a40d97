// The playback timeline from outside album documents: every scene read into
// an entry, the records rebuilt with and without the last transition, and
// the lookups asked at and around every boundary, checking that the records
// are finite, that every scene is on screen for a while and that every
// lookup names a scene.

#include "engine/animation/SceneTimeline.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

void checkRecords(const SceneTimeline& timeline)
{
    const int count = timeline.recordCount();
    check(count == timeline.entryCount());
    float previousStart = 0;
    std::vector<float> times = { -1.0f, 0.0f, timeline.totalTime(), timeline.totalTime() + 1.0f };
    for (int i = 0; i < count; ++i) {
        const float values[] = { timeline.visibleStart(i), timeline.visibleLength(i), timeline.transitionStart(i),
            timeline.transitionLength(i), timeline.nominalStart(i), timeline.playTime(i) };
        for (float v : values)
            check(std::isfinite(v));
        check(timeline.visibleLength(i) > 0 && timeline.transitionLength(i) >= 0);
        check(timeline.nominalStart(i) >= previousStart);
        previousStart = timeline.nominalStart(i);
        times.push_back(timeline.nominalStart(i));
        times.push_back(timeline.transitionStart(i));
        times.push_back(timeline.transitionStart(i) + timeline.transitionLength(i));
    }
    check(std::isfinite(timeline.totalTime()) && timeline.totalTime() <= count * SceneTimeline::kMaxPlayTime * 1.001f);
    for (float t : times) {
        for (float near : { std::nextafter(t, -INFINITY), t, std::nextafter(t, INFINITY) }) {
            const int shown = timeline.sceneAt(near);
            const int nominal = timeline.sceneAtNominal(near);
            check(count == 0 ? shown == -1 && nominal == -1 : shown >= 0 && shown < count && nominal >= 0 && nominal < count);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    silenceMessageBoxes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    XmlDocument document;
    if (!loadXmlInput(document, data, size))
        return 0;
    SceneTimeline timeline;
    check(timeline.loadAll(document));
    for (int i = 0; i < timeline.entryCount(); ++i) {
        const SceneEntry* entry = timeline.entry(i);
        check(entry && entry->playTime >= SceneTimeline::kMinPlayTime && entry->playTime <= SceneTimeline::kMaxPlayTime);
        check(entry->transPlayTime >= 0 && entry->transPlayTime <= SceneTimeline::kMaxPlayTime);
    }
    timeline.suppressLastTransition();
    checkRecords(timeline);
    timeline.restoreLastTransition();
    timeline.rebuild();
    checkRecords(timeline);
    timeline.setupTransitionPreview();
    timeline.suppressLastTransition();
    checkRecords(timeline);
    timeline.clear();
    checkRecords(timeline);
    return 0;
}
