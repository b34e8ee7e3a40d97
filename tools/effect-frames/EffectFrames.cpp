// effect-frames: runs one image effect or transition of the installed
// modules through the effect registry at chosen progress values on given or
// built-in pictures and writes each frame as an RGBA PAM file; with --sheet,
// one contact sheet per kind of every effect the registry lists at a few
// progress values.

#include "engine/animation/EffectRegistry.h"
#include "engine/animation/RegistryLoader.h"
#include "engine/graphics/codec/DecoderOutput.h"
#include "engine/graphics/surface/ImageSurface.h"
#include "engine/scene/Session.h"
#include "platform/base/Cp949.h"
#include "tools/support/ContactSheet.h"
#include "tools/effect-frames/TestPictures.h"
#include "engine/animation/EffectPicture.h"
#include "tools/support/MessageLine.h"
#include "tools/support/PamWriter.h"
#include "tools/support/RegistryEffect.h"
#include "tools/support/SizeOption.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage = "usage: effect-frames [--size WxH] [--progress P,P,...] [--time MS] "
                               "[--picture FILE]... image|transition NAME OUTDIR\n"
                               "       effect-frames --sheet [--size WxH] [--progress P,P,...] OUTDIR";

// A scene of five seconds, for effects that follow the playing time.
constexpr double kSceneMs = 5000.0;

// What parse() gathers from the command line. A width of 0 means that no size was given, and
// main() fills in both sides once it knows whether a sheet is wanted. The name stays as typed,
// while the paths are converted to CP949.
struct Options {
    bool sheet = false;
    int kind = 0;
    std::string name;
    std::string out; // CP949
    std::vector<std::string> pictures; // CP949
    std::vector<float> progress;
    int width = 0, height = 0;
    long timeMs = -1; // -1: from the progress
};

// Takes one item per pass up to the next comma or the end. For "0,0.5" the items are "0" and
// "0.5", then at is 6, past the size of 5, and the loop ends. The loop also runs when at equals
// the size, so "0," yields an empty last item and is refused. Each call starts afresh, so a later
// --progress replaces an earlier one.
bool parseProgress(const char* text, std::vector<float>* out)
{
    out->clear();
    std::string s = text;
    std::size_t at = 0;
    while (at <= s.size()) {
        const std::size_t comma = std::min(s.find(',', at), s.size());
        const std::string item = s.substr(at, comma - at);
        char* end = nullptr;
        const double v = std::strtod(item.c_str(), &end);
        // The range test is written as a negation so that NaN, which strtod accepts, is refused
        // too.
        if (item.empty() || *end != '\0' || !(v >= 0.0 && v <= 1.0) || out->size() >= 64)
            return false;
        out->push_back(static_cast<float>(v));
        at = comma + 1;
    }
    return !out->empty();
}

// Reads the option at *i and moves *i on to its value, so that the loop in parse() steps over
// both. The error must be empty on entry, because the result is whether it still is.
bool parseOption(int argc, char** argv, int* i, Options* o, std::string* error)
{
    const std::string a = argv[*i];
    const char* value = *i + 1 < argc ? argv[*i + 1] : nullptr;
    if (a == "--sheet") {
        o->sheet = true;
        return true;
    }
    if (!value) {
        *error = a + " needs a value";
        return false;
    }
    ++*i;
    // An option whose value was accepted makes its condition false and falls through the chain,
    // which is why the last branch has to leave out --size and --progress before it calls an
    // option unknown.
    if (a == "--size" && !parseSize(value, &o->width, &o->height))
        *error = "--size needs WxH, each side from 1 to " + std::to_string(kMaxImageSide);
    else if (a == "--progress" && !parseProgress(value, &o->progress))
        *error = "--progress needs numbers from 0 to 1, separated by commas";
    else if (a == "--picture" && o->pictures.size() == 2)
        *error = "at most two --picture files";
    else if (a == "--picture")
        o->pictures.push_back(utf8ToCp949(value));
    else if (a == "--time") {
        char* end = nullptr;
        // A number too large for strtol comes back as the largest or smallest long, so the range
        // check refuses it as well. The upper limit is one day.
        o->timeMs = std::strtol(value, &end, 10);
        if (*end != '\0' || o->timeMs < 0 || o->timeMs > 86400000)
            *error = "--time needs milliseconds from 0 to 86400000";
    } else if (a != "--size" && a != "--progress")
        *error = "unknown option " + a;
    return error->empty();
}

bool parse(int argc, char** argv, Options* o, std::string* error)
{
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        // A lone "-" counts as a positional argument, not as an option.
        if (argv[i][0] == '-' && argv[i][1] != '\0') {
            if (!parseOption(argc, argv, &i, o, error))
                return false;
        } else {
            positional.push_back(argv[i]);
        }
    }
    if (o->progress.empty())
        o->progress = { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f };
    if (o->sheet) {
        if (positional.size() != 1) {
            *error = "expected OUTDIR";
            return false;
        }
        o->out = utf8ToCp949(positional[0]);
        return true;
    }
    if (positional.size() != 3 || (positional[0] != "image" && positional[0] != "transition")) {
        *error = "expected image|transition NAME OUTDIR";
        return false;
    }
    // The same numbers pick the kind in the registry: 0 for image effects, 1 for transitions.
    o->kind = positional[0] == "image" ? 0 : 1;
    o->name = positional[1];
    o->out = utf8ToCp949(positional[2]);
    return true;
}

// The two pictures: the files given, the built-in ones for the rest.
bool loadPictures(const Options& o, std::unique_ptr<ImageSurface> (&pictures)[2], std::string* error)
{
    // Files fill the places in the order given, so a single --picture replaces the first picture
    // and leaves the second built in.
    for (int i = 0; i < 2; ++i) {
        if (i < static_cast<int>(o.pictures.size())) {
            pictures[i] = std::make_unique<ImageSurface>();
            if (pictures[i]->loadFromFile(o.pictures[i].c_str(), nullptr) != kImageLoaded
                || !pictures[i]->pixels()) {
                *error = "cannot load " + cp949ToUtf8(o.pictures[i]);
                return false;
            }
        } else {
            pictures[i] = makeTestPicture(i, 1024, 768);
        }
    }
    return true;
}

// Frames of the effects on the two pictures, each picture sized once for
// each size that the effects' options ask for. The tool's thread.
class FrameMaker {
public:
    FrameMaker(const std::unique_ptr<ImageSurface> (&pictures)[2], int width, int height)
        : m_pictures(pictures)
        , m_width(width)
        , m_height(height)
    {
    }

    // One frame of the effect, or null when its pictures cannot be sized.
    std::unique_ptr<ImageSurface> frame(const RegistryEffect& e, float progress, unsigned timeMs)
    {
        auto target = std::make_unique<ImageSurface>(m_width, m_height);
        // Only an image effect's option decides the size of its first picture; transitions use
        // option 0 for both. The pointer a stays good if the second call grows m_sized, since the
        // vector then moves the owning pointers and not the surfaces.
        ImageSurface *a = sized(0, e.kind == 0 ? e.option : 0), *b = sized(1, 0);
        if (!target->pixels() || !a || !b)
            return nullptr;
        // All three surfaces stay locked from before the effect starts until it has finished.
        // Every frame goes through its own start, draw and finish, with the state handed from one
        // to the next.
        target->lock();
        a->lock();
        b->lock();
        const EffectState state = startEffect(e, e.param, target->getDesc(), a->getDesc());
        drawEffect(e, state, progress, timeMs, target->getDesc(), a->getDesc(), b->getDesc());
        finishEffect(e, state);
        b->unlock();
        a->unlock();
        target->unlock();
        return target;
    }

private:
    // The picture sized for the option, made once per size the options ask for.
    ImageSurface* sized(int which, std::uint32_t option)
    {
        // Only the size bits are the key, so options that differ in other bits share one picture.
        const std::uint32_t size = option & EFFECT_SIZE_MASK;
        for (const auto& s : m_sized)
            if (s.which == which && s.size == size)
                return s.picture.get();
        auto p = std::make_unique<ImageSurface>();
        // The sizing works on a copy, which keeps the loaded picture as it was for other options.
        // A failure stores nothing, so the next request tries again.
        if (!p->copyFrom(m_pictures[which].get()) || !sizeForEffect(p.get(), option, m_width, m_height))
            return nullptr;
        m_sized.push_back({ which, size, std::move(p) });
        return m_sized.back().picture.get();
    }

    struct Sized {
        int which;
        std::uint32_t size;
        std::unique_ptr<ImageSurface> picture;
    };
    // A reference to the caller's array, which must outlive this object.
    const std::unique_ptr<ImageSurface> (&m_pictures)[2];
    int m_width, m_height;
    std::vector<Sized> m_sized;
};

// A time given holds for every frame, and 0 counts as given. Otherwise the progress is scaled to
// the scene: 0.25 gives 1250 ms.
unsigned timeOf(const Options& o, float progress)
{
    return o.timeMs >= 0 ? static_cast<unsigned>(o.timeMs) : static_cast<unsigned>(progress * kSceneMs);
}

// The lock may yield no pixels, in which case nothing is written and the result is false. The
// pitch goes along because rows are addressed by it and not by the width.
bool writeFrame(const std::string& path, ImageSurface& frame)
{
    const std::uint8_t* bits = frame.lock();
    const RendererDesc* d = frame.getDesc();
    const bool ok = bits && writePam(path, bits, d->width, d->height, d->pitch);
    frame.unlock();
    return ok;
}

// Looks the effect up before any frame is made; an entry without a main function counts as
// missing. The first frame that fails ends the run, and files written before it stay.
bool writeFrames(const Options& o, const EffectRegistry& registry, FrameMaker& maker, std::string* error)
{
    const std::optional<RegistryEffect> e = findRegistryEffect(registry, o.kind, o.name.c_str());
    if (!e || !e->main) {
        *error = "the effect registry has no " + std::string(o.kind == 0 ? "image effect " : "transition ") + o.name;
        return false;
    }
    for (float p : o.progress) {
        char suffix[32];
        // A progress of 0.25 gives "-0.25.pam". Progress never exceeds 1, so the buffer has ample
        // room.
        std::snprintf(suffix, sizeof suffix, "-%.2f.pam", p);
        const std::string path = o.out + "/" + std::string(e->name) + suffix;
        auto frame = maker.frame(*e, p, timeOf(o, p));
        if (!frame || !writeFrame(path, *frame)) {
            *error = "cannot write " + cp949ToUtf8(path);
            return false;
        }
        // Printed after the write, so standard output lists finished files only.
        std::printf("%s\n", cp949ToUtf8(path).c_str());
    }
    return true;
}

// One sheet per kind: a row per effect, a column per progress value; the
// rows are listed on standard output.
bool writeSheets(const Options& o, const EffectRegistry& registry, FrameMaker& maker, std::string* error)
{
    const char* files[2] = { "image-effects.pam", "transitions.pam" };
    for (int kind = 0; kind < 2; ++kind) {
        const std::vector<RegistryEffect> entries = registryEffects(registry, kind);
        ContactSheet sheet(static_cast<int>(entries.size()), static_cast<int>(o.progress.size()), o.width, o.height);
        const std::string path = o.out + "/" + files[kind];
        // Printed ahead of the drawing, as the heading of the row list that follows.
        std::printf("%s\n", cp949ToUtf8(path).c_str());
        for (std::size_t row = 0; row < entries.size(); ++row) {
            std::printf("  row %zu: %s (%s)\n", row + 1, entries[row].name, cp949ToUtf8(entries[row].desc).c_str());
            for (std::size_t column = 0; column < o.progress.size(); ++column) {
                const float p = o.progress[column];
                auto frame = maker.frame(entries[row], p, timeOf(o, p));
                // A frame that could not be made leaves its cell unplaced and the sheet goes on,
                // whereas writeFrames() gives up.
                if (frame)
                    sheet.place(static_cast<int>(row), static_cast<int>(column), *frame);
            }
        }
        if (!sheet.write(path)) {
            *error = "cannot write " + cp949ToUtf8(path);
            return false;
        }
    }
    return true;
}

// The set-up has loaded the installed modules into the registries.
bool run(const Options& o, std::string* error)
{
    const EffectRegistry* registry = EffectRegistry::existing();
    std::unique_ptr<ImageSurface> pictures[2];
    if (!registry) {
        *error = "the set-up made no effect registry";
        return false;
    }
    if (!loadPictures(o, pictures, error))
        return false;
    // Declared after the pictures, so it is destroyed before them.
    FrameMaker maker(pictures, o.width, o.height);
    return o.sheet ? writeSheets(o, *registry, maker, error) : writeFrames(o, *registry, maker, error);
}

} // namespace

// The arguments are parsed before any set-up, so a usage error returns 2 without a session. A
// failure in the set-up or the run returns 1, with the text of the last message box added in
// brackets when there is one.
int main(int argc, char** argv)
{
    std::string boxText;
    keepLastMessageBox(&boxText);
    Options o;
    std::string error;
    if (!parse(argc, argv, &o, &error)) {
        std::fprintf(stderr, "effect-frames: %s\n%s\n", error.c_str(), kUsage);
        return 2;
    }
    // The default size depends on --sheet, which may stand anywhere among the arguments, so it is
    // chosen only after parsing.
    if (o.width == 0) {
        o.width = o.sheet ? 160 : 640;
        o.height = o.sheet ? 120 : 480;
    }
    // The set-up loads the installed modules into their registries, which
    // checks them; the frames come from the effect registry.
    installRegistryLoader();
    // The loader has to be installed by now, because this call is what loads the modules.
    bool ok = initSession();
    if (!ok)
        error = "cannot set up (XDG_CONFIG_HOME must name an installation)";
    ok = ok && run(o, &error);
    // Runs after a failed set-up too. The pictures and the frame maker belong to run() and are
    // gone by this point.
    releaseSession();
    if (!ok) {
        if (!boxText.empty())
            error += " (" + boxText + ")";
        std::fprintf(stderr, "effect-frames: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
