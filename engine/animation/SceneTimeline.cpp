/*
 * Turns the scene elements of an album into entries with checked sources and limited times, then
 * lays the entries out on a time axis. Filling and editing change the entries alone; the records
 * follow at the next rebuild, which suppressLastTransition also runs. The time queries and both
 * scene searches read the records, so they answer for the last rebuild and not for later edits.
 * Neighbouring scenes overlap by the transition between them, which is centred on their boundary
 * and adds nothing to the total time.
 */
#include "engine/animation/SceneTimeline.h"

#include "engine/scene/ContentDoc.h"
#include "engine/scene/Session.h"
#include "platform/base/Cp949.h"
#include "platform/base/Files.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace {

// The source that a scene's "image" or "movie" element names, as playback
// may use it.
std::string mediaSource(const XmlNode& media, bool clip)
{
    // A null element and a missing attribute end alike, in an empty path.
    const auto value = media ? media.getAttribute(u"path") : std::nullopt;
    if (!value)
        return {};
    std::string path = utf16ToCp949(*value);
    switch (describeSource(path.c_str(), nullptr)) {
    case 1:
        // A name from the album stays in the work folder.
        if (!isSafeFileName(path))
            return {};
        resolveWorkPath(&path);
        return path;
    case 2:
        return path;
    case 3:
        // A picture's bytes come from the package or a file, never from the
        // network; a clip streams.
        return clip ? path : std::string();
    default:
        return {};
    }
}

std::string textOr(const XmlNode& scene, std::u16string_view name, const char* fallback)
{
    const auto value = scene.getAttribute(name);
    return value ? utf16ToCp949(*value) : std::string(fallback);
}

float secondsOr(const XmlNode& scene, std::u16string_view name, float fallback, float least)
{
    const auto value = scene.getAttribute(name);
    // The limits hold for the fallback as well. With a least value of 0.1, a play time of 0
    // becomes 0.1 and one of 5000 becomes 3600.
    const float seconds = value ? ContentDoc::secondsFrom(value) : fallback;
    return std::clamp(seconds, least, SceneTimeline::kMaxPlayTime);
}

} // namespace

void SceneTimeline::buildEntry(const XmlNode& scene)
{
    if (!scene)
        return;
    SceneEntry entry;
    entry.mediaKind = ContentDoc::mediaKindOf(scene);
    // The media kind stays as read even when the source is refused, so an entry of kind 1 or 2 can
    // have an empty path.
    if (entry.mediaKind == 1)
        entry.path = mediaSource(scene.selectSingleNode(u"image"), false);
    else if (entry.mediaKind == 2)
        entry.path = mediaSource(scene.selectSingleNode(u"movie"), true);
    entry.imgEffect = textOr(scene, u"imgEffect", "null");
    entry.playTime = secondsOr(scene, u"playTime", 5.0f, kMinPlayTime);
    entry.transEffect = textOr(scene, u"transEffect", "null");
    entry.transPlayTime = secondsOr(scene, u"transPlayTime", 2.0f, 0.0f);
    m_entries.push_back(std::move(entry));
}

void SceneTimeline::addScene(const XmlNode& scene)
{
    clear();
    buildEntry(scene);
}

bool SceneTimeline::addScenes(const ContentDoc& album, int start, int count)
{
    clear();
    bool whole = true;
    for (int i = 0; i < count; ++i) {
        // Added in 64 bits, because start + i could overflow an int; an index above INT_MAX counts
        // as a scene that does not exist.
        const long long index = static_cast<long long>(start) + i;
        const XmlNode scene = index <= INT_MAX ? album.findScene(static_cast<int>(index)) : XmlNode();
        if (scene)
            buildEntry(scene);
        else
            whole = false;
    }
    return whole;
}

bool SceneTimeline::loadAll(const XmlNode& node)
{
    clear();
    if (!node)
        return false;
    for (const XmlNode& scene : node.selectNodes(u".//scene"))
        buildEntry(scene);
    return true;
}

bool SceneTimeline::setupTransitionPreview()
{
    if (m_entries.size() != 2)
        return false;
    // A first transition of 2 seconds gives both scenes 2 * 0.5 + 0.2 = 1.2 seconds. Records
    // already built keep the old times until the next rebuild.
    const float seconds = m_entries[0].transPlayTime * 0.5f + 0.2f;
    for (SceneEntry& entry : m_entries) {
        entry.playTime = seconds;
        entry.imgEffect = "null";
    }
    return true;
}

void SceneTimeline::setFirstImageEffect(std::string_view name)
{
    if (!m_entries.empty())
        m_entries.front().imgEffect = name;
}

void SceneTimeline::clear()
{
    // The base scene is left alone: the preview sets it before it adds scenes, and adding them
    // comes through here.
    m_entries.clear();
    m_records.clear();
    m_totalTime = 0;
    m_lastSuppressed = false;
    m_savedTransition = 0;
}

bool SceneTimeline::setSceneData(int index, std::vector<BYTE> bytes)
{
    if (index < 0 || index >= entryCount())
        return false;
    m_entries[static_cast<std::size_t>(index)].data = std::move(bytes);
    return true;
}

std::span<const BYTE> SceneTimeline::sceneData(int index) const
{
    const SceneEntry* e = entry(index);
    return e ? std::span<const BYTE>(e->data) : std::span<const BYTE>();
}

bool SceneTimeline::scenePath(int index, std::string* path) const
{
    const SceneEntry* e = entry(index);
    if (!e || !path)
        return false;
    *path = e->path;
    return true;
}

const SceneEntry* SceneTimeline::entry(int index) const
{
    return index >= 0 && index < entryCount() ? &m_entries[static_cast<std::size_t>(index)] : nullptr;
}

const SceneTimeRecord* SceneTimeline::record(int index) const
{
    // Checked against the records and not the entries, since there are none between a clear and
    // the next rebuild.
    return index >= 0 && index < recordCount() ? &m_records[static_cast<std::size_t>(index)] : nullptr;
}

float SceneTimeline::field(int index, float SceneTimeRecord::*member) const
{
    const SceneTimeRecord* r = record(index);
    return r ? r->*member : 0.0f;
}

void SceneTimeline::suppressLastTransition()
{
    if (m_entries.empty())
        return;
    if (!m_lastSuppressed) {
        m_savedTransition = m_entries.back().transPlayTime;
        m_entries.back().transPlayTime = 0;
        m_lastSuppressed = true;
    }
    rebuild();
}

void SceneTimeline::restoreLastTransition()
{
    if (m_entries.empty() || !m_lastSuppressed)
        return;
    m_entries.back().transPlayTime = m_savedTransition;
    m_lastSuppressed = false;
}

float SceneTimeline::halfTransition(std::size_t index) const
{
    const SceneEntry& e = m_entries[index];
    float half = e.transPlayTime * 0.5f;
    // Limiting the half to half of both play times keeps a scene's incoming and outgoing
    // transitions from overlapping. With a transition of 4 between scenes of 1 and 5 seconds, the
    // half is min(2, 0.5, 2.5) = 0.5. The last entry has no next scene and takes half its
    // transition time unlimited.
    if (index + 1 < m_entries.size())
        half = std::min({ half, e.playTime * 0.5f, m_entries[index + 1].playTime * 0.5f });
    return half;
}

void SceneTimeline::rebuild()
{
    m_records.clear();
    m_totalTime = 0;
    if (m_entries.empty())
        return;
    m_records.reserve(m_entries.size());
    float previousHalf = 0;
    for (std::size_t j = 0; j < m_entries.size(); ++j) {
        const SceneEntry& e = m_entries[j];
        // Two scenes of 5 seconds with a transition of 2, the last one suppressed: the first is
        // visible from 0 for 6 seconds with its transition from 4 to 6, the second has its nominal
        // start at 5 and is visible from 4 for 6 seconds. The total is 10.
        SceneTimeRecord r;
        if (j > 0) {
            const SceneTimeRecord& previous = m_records.back();
            r.nominalStart = previous.nominalStart + previous.playTime;
            // Taken from the record, so that this scene appears exactly when the limited
            // transition before it starts.
            previousHalf = previous.transitionLength * 0.5f;
        }
        const float half = halfTransition(j);
        r.visibleStart = r.nominalStart - previousHalf;
        r.visibleLength = e.playTime + previousHalf + half;
        r.transitionStart = r.nominalStart + e.playTime - half;
        r.transitionLength = 2 * half;
        r.playTime = e.playTime;
        m_records.push_back(r);
        m_totalTime += e.playTime;
    }
}

int SceneTimeline::sceneAt(float t) const
{
    const int last = recordCount() - 1;
    if (last <= 0)
        return last;
    for (int i = 0; i < last; ++i) {
        // With two scenes of 5 seconds and a transition of 2, the first stays current until 1 + 5
        // = 6, although the second appears at 4.
        if (transitionLength(i) * 0.5f + nominalStart(i + 1) > t)
            return i;
    }
    return last;
}

int SceneTimeline::sceneAtNominal(float t) const
{
    float sum = 0;
    for (int i = 0; i < recordCount(); ++i) {
        sum += m_records[static_cast<std::size_t>(i)].playTime;
        // The comparison is strict, so a time on a boundary belongs to the later scene: with two
        // scenes of 5 seconds, 5 gives index 1. A negative time gives the first scene.
        if (t < sum)
            return i;
    }
    return recordCount() - 1;
}
