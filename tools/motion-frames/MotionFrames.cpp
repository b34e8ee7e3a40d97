// motion-frames: draws a text box or a clip-art item of an album document
// element (or a built-in sample text) with its motion, or a motion named
// here, at the given times, on a slide over a window-less framebuffer, each
// frame as an RGBA PAM file: how a person looks at an effect. With --sheet,
// one contact sheet of every motion of the installed motion module.

#include "engine/animation/AnimVectorContext.h"
#include "engine/animation/AnimVectorInst.h"
#include "engine/animation/MotionRegistry.h"
#include "engine/animation/RegistryLoader.h"
#include "engine/document/Document.h"
#include "engine/graphics/codec/DecoderOutput.h"
#include "engine/graphics/raster/Rasterizer.h"
#include "engine/graphics/render/RenderInterface.h"
#include "engine/graphics/text/QV_TextManager.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/ItemCache.h"
#include "engine/scene/QV_RootComponent.h"
#include "engine/scene/Session.h"
#include "platform/base/Cp949.h"
#include "platform/base/Files.h"
#include "platform/gdi/FramebufferWindow.h"
#include "plugins/BitmapBytes.h"
#include "tools/support/ContactSheet.h"
#include "tools/support/MessageLine.h"
#include "tools/support/PamWriter.h"
#include "tools/support/SizeOption.h"
#include "tools/support/WindowPixels.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kUsage = "motion-frames [--element FILE] [--effect NAME] [--char-effect NAME] [--font FILE.kvf] "
                               "[--size WxH] PREFIX MS... | motion-frames --sheet OUTDIR [--font FILE.kvf] [--size WxH]";

// The sample: a word in the default face, white, on a slide of 240 by 60.
constexpr std::u16string_view kSample
    = u"<textbox x=\"10\" y=\"10\" width=\"220\" height=\"40\"><content><p align=\"left\" leftMargin=\"0\" "
      u"rightMargin=\"0\" firstLineIndent=\"0\" lineSpacing=\"0\"><style name=\"돋움\" size=\"20\" style=\"0\" "
      u"horzScale=\"100\" color=\"-1\">Vuzo 모션</style></p></content></textbox>";
// The sample clip-art: a picture of four coloured quarters, so that a turn
// shows, in the middle of the sample's slide.
constexpr std::u16string_view kSampleClip = u"<rasterClipart x=\"100\" y=\"10\" width=\"40\" height=\"40\" "
                                            u"type=\"remote\" iid=\"sample-clip.bmp\"/>";
constexpr auto kSampleClipFile = makeBitmapItem<40, 40>([](int x, int y) -> std::uint32_t {
    return y < 20 ? (x < 20 ? 0xFF4040u : 0x40FF40u) : (x < 20 ? 0x4040FFu : 0xFFFF40u);
});
// The sheet's columns: these shares of each motion's run (fifths, so that a
// shake of whole or half cycles is not caught at rest in every column).
constexpr float kSheetShares[] = { 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f };
constexpr int kSampleWidth = 240;
constexpr int kSampleHeight = 60;
// The slide of an element when --size names none.
constexpr int kDefaultWidth = 320;
constexpr int kDefaultHeight = 240;
// Font files and pictures read beside the element.
constexpr std::size_t kMaxInputBytes = std::size_t { 64 } << 20;

struct Options {
    std::string element; // CP949; empty: the sample
    std::string effect; // empty: the item's own
    std::string charEffect;
    std::string font;
    std::string prefix;
    std::string sheet; // the sheet's folder; empty: frames
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> times; // ms
};

bool parseTime(const char* text, std::uint32_t* ms)
{
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || v < 0 || v > INT32_MAX)
        return false;
    *ms = static_cast<std::uint32_t>(v);
    return true;
}

// The value of the option at argv[*i], which moves past it.
bool optionValue(int argc, char** argv, int* i, std::string* value)
{
    if (*i + 1 >= argc)
        return false;
    *value = utf8ToCp949(argv[++*i]);
    return true;
}

bool parse(int argc, char** argv, Options* o, std::string* error)
{
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        std::string* text = a == "--element" ? &o->element
            : a == "--effect"                ? &o->effect
            : a == "--char-effect"           ? &o->charEffect
            : a == "--font"                  ? &o->font
            : a == "--sheet"                 ? &o->sheet
                                             : nullptr;
        if (text) {
            if (!optionValue(argc, argv, &i, text) || text->empty()) {
                *error = a + " needs a value";
                return false;
            }
        } else if (a == "--size") {
            if (!parseSizeOption(argc, argv, &i, &o->width, &o->height, error))
                return false;
        } else if (a.size() > 1 && a[0] == '-') {
            *error = "unknown option " + a;
            return false;
        } else {
            positional.push_back(a);
        }
    }
    if (!o->sheet.empty()) {
        if (!positional.empty() || !o->element.empty() || !o->effect.empty() || !o->charEffect.empty())
            *error = "--sheet takes no element, effect, PREFIX or time";
        return error->empty();
    }
    if (positional.size() < 2) {
        *error = "expected PREFIX and at least one time";
        return false;
    }
    o->prefix = utf8ToCp949(positional[0]);
    for (std::size_t k = 1; k < positional.size(); ++k) {
        if (!parseTime(positional[k].c_str(), &o->times.emplace_back())) {
            *error = "a time is whole milliseconds from 0 to 2147483647, not " + positional[k];
            return false;
        }
    }
    return true;
}

// The folder part of a CP949 path, with its '/'; empty for a bare name.
std::string folderOf(const std::string& path)
{
    return path.substr(0, path.size() - fileNameOf(path).size());
}

// The picture that a clip-art element names ("iid"), taken from the file
// of that name beside the element file: into memory for a remote item,
// into the work folder for a local one. Nothing for a text box.
bool placePicture(const XmlNode& element, const std::string& folder, ItemCache& cache, std::string* error)
{
    if (element.nodeName() == u"textbox")
        return true;
    const std::string iid = utf16ToCp949(element.getAttribute(u"iid").value_or(u""));
    if (!isSafeFileName(iid)) {
        *error = "the picture \"" + cp949ToUtf8(iid) + "\" is no file name";
        return false;
    }
    const FileBytes file = readWholeFile(joinPath(folder, iid), kMaxInputBytes);
    if (!file.ok()) {
        *error = "cannot read the picture " + cp949ToUtf8(joinPath(folder, iid));
        return false;
    }
    if (element.getAttribute(u"type").value_or(u"") == u"local") {
        cache.storeFile(iid, file.bytes.data(), file.bytes.size());
    } else if (BYTE* block = cache.addMemoryItem(iid, file.bytes.size())) {
        std::copy(file.bytes.begin(), file.bytes.end(), block);
    }
    return true;
}

// The element of the file, or the sample's, in document.
XmlNode loadElement(const Options& o, XmlDocument& document, std::string* error)
{
    const bool loaded = o.element.empty() ? document.loadXML(kSample) : document.load(o.element);
    XmlNode element = loaded ? document.documentElement() : XmlNode();
    const std::u16string name = element ? element.nodeName() : std::u16string();
    if (name != u"textbox" && name != u"clipart" && name != u"rasterClipart" && name != u"vectorClipart") {
        *error = loaded ? "the element is no text box or clip-art item" : "cannot read the element file";
        return XmlNode();
    }
    return element;
}

// The item of the element on the slide with those effects (empty: its own).
std::unique_ptr<QV_Component> itemOf(const XmlNode& element, const std::string& effect, const std::string& charEffect,
    Document& doc, std::string* error)
{
    std::unique_ptr<QV_Component> item;
    try {
        item = ComponentFactory::instance()->create(element, doc.slide());
    } catch (const ComError& e) {
        *error = std::string("the element does not read (") + e.what() + ")";
        return nullptr;
    }
    const MotionRegistry* motions = MotionRegistry::existing();
    const bool textBox = element.nodeName() == u"textbox";
    if (!effect.empty() && (!motions || !motions->findMotion(MotionRegistry::kAnimaterText, effect.c_str()))) {
        *error = "the motion module has no motion " + cp949ToUtf8(effect);
        return nullptr;
    }
    if (!charEffect.empty()
        && (!textBox || !motions || !motions->findMotion(MotionRegistry::kShaderText, charEffect.c_str()))) {
        *error = textBox ? "the motion module has no character effect " + cp949ToUtf8(charEffect)
                         : "a clip-art item takes no character effect";
        return nullptr;
    }
    if (item && !effect.empty())
        item->setMotion(effect);
    if (item && !charEffect.empty())
        item->setCharEffect(charEffect);
    if (!item)
        *error = "the element makes no item";
    return item;
}

// The item of the element file or the sample, with the effects asked for.
std::unique_ptr<QV_Component> makeItem(const Options& o, Document& doc, std::string* error)
{
    XmlDocument document;
    const XmlNode element = loadElement(o, document, error);
    if (!element || !placePicture(element, folderOf(o.element), *doc.itemCache(), error))
        return nullptr;
    return itemOf(element, o.effect, o.charEffect, doc, error);
}

// The item's frame at ms over black, as the slide draws it while it plays.
bool drawFrame(QV_Component& item, RenderInterfaceEx& ri, std::uint32_t ms)
{
    if (!ri.lock())
        return false;
    ri.rasterizer->clear(0, 0, 0, 255);
    item.renderAtTransformed(ms);
    item.renderOverlayAtTransformed(ms);
    ri.unlock();
    ri.present(nullptr);
    return true;
}

bool writeFrames(const Options& o, QV_Component& item, RenderInterfaceEx& ri, HWND window, std::string* error)
{
    item.start();
    bool ok = true;
    for (std::uint32_t ms : o.times) {
        if (!drawFrame(item, ri, ms)) {
            *error = "cannot draw";
            ok = false;
            break;
        }
        const std::string path = o.prefix + "-" + std::to_string(ms) + ".pam";
        if (!writePam(path, windowPixels(window, o.width, o.height).data(), o.width, o.height, o.width * 4)) {
            *error = "cannot write " + cp949ToUtf8(path);
            ok = false;
            break;
        }
    }
    item.stop();
    return ok;
}

// A row of the sheet: a motion of the module on the sample text or clip-art,
// or a character effect on the sample text.
struct SheetRow {
    int kind; // MotionRegistry::kAnimaterText or kShaderText
    std::string category, name, desc;
    bool clipArt;
};

// The module's animaters (each on the text, then on the clip-art) and then
// its shaders, category by category as the registry lists them.
std::vector<SheetRow> sheetRows(const MotionRegistry& motions)
{
    std::vector<SheetRow> rows;
    for (int kind : { MotionRegistry::kAnimaterText, MotionRegistry::kShaderText })
        for (int i = 0; i < motions.getCategoryCount(kind); ++i)
            for (int j = 0; j < motions.getCategoryMotionCount(kind, i); ++j) {
                const std::string name = motions.getCategoryMotion(kind, i, j);
                const char* desc = motions.findMotion(kind, name.c_str());
                const SheetRow row { kind, motions.getCategoryName(kind, i), name, desc ? desc : "", false };
                rows.push_back(row);
                if (kind == MotionRegistry::kAnimaterText)
                    rows.push_back({ kind, row.category, name, row.desc, true });
            }
    return rows;
}

// The seconds that the motion plays once, from its start to its last
// group's end; a staggered one on the text until its last unit is done
// (a unit starts up to a whole run late). A second for a motion of no length.
float motionSeconds(const SheetRow& row)
{
    AnimVectorInst effect;
    if (!effect.load(row.kind == MotionRegistry::kShaderText ? "shader" : "animater", row.name.c_str())
        || !effect.description)
        return 1.0f;
    AnimVectorContext context;
    context.setDefaults();
    context.readConfiguration(effect.preferred);
    context.setGroupTiming(*effect.description);
    const bool staggered = context.siMapperType != -1 && !row.clipArt;
    const float seconds = context.startTime + context.boundDuration * (staggered ? 2.0f : 1.0f);
    return seconds > 0.0f ? seconds : 1.0f;
}

// One row of cells: the row's item at each share of its motion's run.
bool drawSheetRow(const SheetRow& row, const XmlNode& element, Document& doc, HWND window, ContactSheet& sheet,
    int index, const Options& o, std::string* error)
{
    const bool shader = row.kind == MotionRegistry::kShaderText;
    std::unique_ptr<QV_Component> item
        = itemOf(element, shader ? std::string() : row.name, shader ? row.name : std::string(), doc, error);
    if (!item)
        return false;
    const float ms = motionSeconds(row) * 1000.0f;
    item->start();
    bool ok = true;
    for (std::size_t column = 0; column < std::size(kSheetShares) && ok; ++column) {
        ok = drawFrame(*item, *doc.slide()->getRenderInterface(),
            static_cast<std::uint32_t>(kSheetShares[column] * ms + 0.5f));
        if (ok)
            sheet.place(index, static_cast<int>(column), windowPixels(window, o.width, o.height).data(), o.width,
                o.height, o.width * 4);
    }
    item->stop();
    if (!ok)
        *error = "cannot draw";
    return ok;
}

// The sheet of every motion, "motions.pam" in the sheet's folder; the rows
// are listed on standard output.
bool writeSheet(const Options& o, Document& doc, HWND window, std::string* error)
{
    const MotionRegistry* motions = MotionRegistry::existing();
    if (!motions) {
        *error = "the set-up made no motion registry";
        return false;
    }
    XmlDocument text, clip;
    if (!text.loadXML(kSample) || !clip.loadXML(kSampleClip)) {
        *error = "cannot read the samples";
        return false;
    }
    if (BYTE* block = doc.itemCache()->addMemoryItem("sample-clip.bmp", kSampleClipFile.size() - 4))
        std::copy(kSampleClipFile.begin() + 4, kSampleClipFile.end(), block);
    const std::vector<SheetRow> rows = sheetRows(*motions);
    ContactSheet sheet(static_cast<int>(rows.size()), static_cast<int>(std::size(kSheetShares)), o.width, o.height);
    const std::string path = o.sheet + "/motions.pam";
    std::printf("%s\n", cp949ToUtf8(path).c_str());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const SheetRow& row = rows[k];
        const char* on = row.kind == MotionRegistry::kShaderText ? "character effect on the text"
            : row.clipArt                                       ? "on the clip-art"
                                                                : "on the text";
        std::printf("  row %zu: %s / %s (%s) %s\n", k + 1, cp949ToUtf8(row.category).c_str(), row.name.c_str(),
            cp949ToUtf8(row.desc).c_str(), on);
        const XmlNode element = (row.clipArt ? clip : text).documentElement();
        if (!drawSheetRow(row, element, doc, window, sheet, static_cast<int>(k), o, error))
            return false;
    }
    if (!sheet.write(path)) {
        *error = "cannot write " + cp949ToUtf8(path);
        return false;
    }
    return true;
}

bool drawFrames(const Options& o, HWND window, std::string* error)
{
    Document doc;
    doc.init(window, MediaPlayerMaker()); // plays no sound
    RenderInterfaceEx* ri = doc.slide() ? doc.slide()->getRenderInterface() : nullptr;
    if (!ri || !doc.itemCache() || !doc.textManager()) {
        *error = "cannot make the slide";
        return false;
    }
    if (!o.font.empty() && !doc.textManager()->readFontFile(o.font.c_str())) {
        *error = "cannot read the font file " + cp949ToUtf8(o.font);
        return false;
    }
    if (!o.sheet.empty())
        return writeSheet(o, doc, window, error);
    std::unique_ptr<QV_Component> item = makeItem(o, doc, error);
    // The item goes before the slide it stands on.
    return item && writeFrames(o, *item, *ri, window, error);
}

} // namespace

int main(int argc, char** argv)
{
    // A message box becomes part of the tool's one error line.
    std::string boxText;
    keepLastMessageBox(&boxText);
    Options o;
    std::string error;
    if (!parse(argc, argv, &o, &error)) {
        std::fprintf(stderr, "motion-frames: %s (usage: %s)\n", error.c_str(), kUsage);
        return 2;
    }
    if (o.width == 0) {
        o.width = o.element.empty() ? kSampleWidth : kDefaultWidth;
        o.height = o.element.empty() ? kSampleHeight : kDefaultHeight;
    }
    installRegistryLoader();
    bool ok = initSession();
    if (!ok)
        error = "cannot set up (XDG_CONFIG_HOME must name an installation)";
    HWND window = ok ? createFramebufferWindow(o.width, o.height) : nullptr;
    ok = ok && drawFrames(o, window, &error);
    if (window)
        destroyFramebufferWindow(window);
    releaseSession();
    if (!ok) {
        if (!boxText.empty())
            error += " (" + boxText + ")";
        const std::string what = !o.sheet.empty() ? "the sheet" : o.element.empty() ? "the sample" : cp949ToUtf8(o.element);
        std::fprintf(stderr, "motion-frames: %s: %s\n", what.c_str(), error.c_str());
        return 1;
    }
    return 0;
}
