// Every #include of the tree points down the layers: platform <- engine/graphics
// (codec <- resample <- surface <- raster <- render <- text) <- engine/scene <-
// engine/animation <- engine/document <- the controls and the host programs.
// Third-party headers appear only in the layers that stand on their library.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One row of the rule table. The folder is written without a trailing '/', which layerOf and
// checkProjectInclude add before they compare.
struct Layer {
    const char* folder;
    // Folders whose headers it may include besides its own; a trailing '/'
    // names a folder and everything below it.
    std::vector<std::string> uses;
};

// What the engine may use of the platform. platform/qt/ is left out, so only the layers that add
// it themselves can include it.
const std::vector<std::string> kPlatform = { "platform/base/", "platform/xml/", "platform/gdi/", "platform/net/",
    "platform/media/", "platform/ui/", "platform/com/" };

// Takes the base by value, so the caller's list stays as it was and can be extended again for
// another layer.
std::vector<std::string> with(std::vector<std::string> base, const std::vector<std::string>& more)
{
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

// Built on the first call and never changed after that. layerOf hands out pointers into this table
// and checkProjectInclude compares them, so the rows must stay in place.
const std::vector<Layer>& layers()
{
    static const std::vector<Layer> table = [] {
        // From here to text each list is the one before it plus the folder of the layer just
        // below, so permission grows step by step: codec may use no other graphics folder, text
        // may use the other five.
        const auto codec = kPlatform;
        const auto resample = with(codec, { "engine/graphics/codec/" });
        const auto surface = with(resample, { "engine/graphics/resample/" });
        const auto raster = with(surface, { "engine/graphics/surface/" });
        const auto render = with(raster, { "engine/graphics/raster/" });
        const auto text = with(render, { "engine/graphics/render/" });
        // Starts again from the platform, because the prefix "engine/graphics/" covers its six
        // layers at once.
        const auto scene = with(kPlatform, { "engine/graphics/" });
        // The plug-in modules' shared C header is the one file of plugins/ the engine sees.
        const auto animation = with(scene, { "engine/scene/", "plugins/PluginExports.h" });
        // The lists build on one another, so the document, control and plug-in layers inherit the
        // shared C header along with the scene folder.
        const auto document = with(animation, { "engine/animation/" });
        // The editor and the player get the same list, which names neither of them; they therefore
        // cannot include each other, and only the host is given both.
        const auto control = with(document, { "engine/document/", "platform/qt/", "resources/" });
        return std::vector<Layer> {
            { "platform/base", {} },
            { "platform/xml", { "platform/base/" } },
            { "platform/gdi", { "platform/base/" } },
            { "platform/net", { "platform/base/" } },
            { "platform/media", { "platform/base/", "platform/gdi/", "platform/net/" } },
            { "platform/com", { "platform/base/" } },
            { "platform/ui", { "platform/base/", "platform/gdi/" } },
            { "platform/qt", { "platform/base/", "platform/gdi/", "platform/ui/" } },
            { "engine/graphics/codec", codec },
            { "engine/graphics/resample", resample },
            { "engine/graphics/surface", surface },
            { "engine/graphics/raster", raster },
            { "engine/graphics/render", render },
            { "engine/graphics/text", text },
            { "engine/scene", scene },
            { "engine/animation", animation },
            { "engine/document", document },
            { "plugins", with(document, {}) },
            { "editor", control },
            { "player", control },
            { "host", with(control, { "editor/", "player/" }) },
            { "resources", {} },
        };
    }();
    return table;
}

// Folders whose code stands above every layer and may include anything.
const std::vector<std::string> kFreeFolders = { "tests/", "tools/", "bench/", "fuzz/" };

// Third-party headers by the start of their include name, and the folders
// that may include them.
struct Library {
    // A prefix of the name between the brackets, not the whole of it: "pugixml" matches
    // pugixml.hpp, and "gst/" whatever lies below that folder.
    const char* header;
    std::vector<std::string> folders;
};

// A header that matches no row here is allowed everywhere, which is how the standard headers pass.
// A new library stays unchecked until it gets a row.
const std::vector<Library>& libraries()
{
    static const std::vector<Library> table = {
        { "pugixml", { "platform/xml/" } },
        { "curl/", { "platform/net/" } },
        { "gst/", { "platform/media/" } },
        { "fontconfig/", { "platform/gdi/" } },
        { "ft2build.h", { "platform/gdi/", "engine/graphics/" } },
        { "jpeglib.h", { "engine/graphics/codec/" } },
        { "jerror.h", { "engine/graphics/codec/" } },
        { "iconv.h", { "platform/base/" } },
        { "dlfcn.h", { "platform/base/" } },
        { "link.h", { "platform/base/" } },
        { "Q", { "platform/qt/", "editor/", "player/", "host/" } },
    };
    return table;
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    // A text shorter than the prefix compares unequal, so it needs no length check.
    return text.compare(0, prefix.size(), prefix) == 0;
}

// The trailing '/' keeps "platform/base/" from matching a folder such as platform/basement, and an
// entry without it must equal the whole path. Entries must not be empty, as back() reads their
// last character; an empty list matches nothing.
bool underAny(const std::string& path, const std::vector<std::string>& folders)
{
    return std::any_of(folders.begin(), folders.end(), [&](const std::string& f) {
        return f.back() == '/' ? startsWith(path, f) : path == f;
    });
}

// The layer with the longest folder that contains the path, so a row for a nested folder would win
// over its parent whatever their order. Null when no row fits, as for scripts/x.cpp or a file
// lying directly in engine/graphics.
const Layer* layerOf(const std::string& path)
{
    const Layer* best = nullptr;
    for (const Layer& layer : layers()) {
        const std::string folder = std::string(layer.folder) + "/";
        // folder carries an added '/', hence the minus one when its length is compared with the
        // bare name.
        if (startsWith(path, folder) && (!best || std::string(best->folder).size() < folder.size() - 1))
            best = &layer;
    }
    return best;
}

// What is wrong with the quoted include target (a path from the project root)
// in the file at path; empty when it is allowed.
std::string checkProjectInclude(const std::string& path, const std::string& target)
{
    // Comes before the layer lookup because these folders have no row and would be reported as
    // lying in no layer.
    if (underAny(path, kFreeFolders))
        return {};
    const Layer* from = layerOf(path);
    if (!from)
        return path + " lies in no layer";
    // A layer's own folder is not in its uses list, so includes within the layer are settled here
    // first.
    if (startsWith(target, std::string(from->folder) + "/")) {
        // Inside the layer; a deeper layer folder of it is still a layer of its own.
        const Layer* to = layerOf(target);
        return to == from ? std::string() : path + " includes " + target + " of another layer";
    }
    // The target is matched by its path alone and needs no layer of its own; that is how the
    // single header plugins/PluginExports.h can be granted without the rest of its folder.
    if (underAny(target, from->uses))
        return {};
    return path + " (" + from->folder + ") includes " + target + ", which its layer may not use";
}

// Qt's headers: QWidget, QString, QtWidgets/QWidget.
bool isQtHeader(const std::string& header)
{
    // The second letter decides: QWidget has a capital there and QtCore/QString starts with "Qt".
    // The cast is needed because isupper is undefined for negative char values.
    return header.size() > 1 && header[0] == 'Q'
        && (std::isupper(static_cast<unsigned char>(header[1])) || startsWith(header, "Qt"));
}

// Returns the complaint, or an empty string when the include is allowed, as checkProjectInclude
// does. Free folders pass at once, so a test may include jpeglib.h.
std::string checkLibraryInclude(const std::string& path, const std::string& header)
{
    if (underAny(path, kFreeFolders))
        return {};
    for (const Library& library : libraries()) {
        if (!startsWith(header, library.header))
            continue;
        // The bare prefix "Q" would also catch headers of other origin that begin with that
        // letter, so this row asks for the closer test.
        if (std::string(library.header) == "Q" && !isQtHeader(header))
            continue;
        if (!underAny(path, library.folders))
            return path + " includes <" + header + ">, which only " + library.folders.front() + " may use";
    }
    return {};
}

// One directive as written. Whether it was quoted decides which of the two checks applies, and the
// line number serves the failure message.
struct Include {
    bool quoted;
    std::string name;
    int line;
};

// Reads the file line by line as text, without preprocessing, so includes under every #if branch
// are found whatever the build settings. A file that cannot be opened gives an empty list.
std::vector<Include> includesOf(const fs::path& file)
{
    // Group 1 is the opening delimiter and group 2 the name. The anchor at the line's start lets
    // "#  include" through but skips a directive behind "//". It is static so that the pattern is
    // compiled once and not for each file.
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    std::ifstream in(file);
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        // Counted before the match, so the first line is 1, as editors show it.
        ++line;
        std::smatch m;
        if (std::regex_search(text, m, directive))
            found.push_back({ m[1] == "\"", m[2], line });
    }
    return found;
}

// Decides which files are searched for includes. A file with another ending can still be the
// target of one, since targets only have to exist.
bool isSource(const fs::path& p)
{
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".c";
}

std::vector<std::string> sourceFiles(const fs::path& root)
{
    std::vector<std::string> files;
    // A new top folder has to be added here, or its files are not walked.
    for (const char* top : { "platform", "engine", "plugins", "editor", "player", "host", "resources", "tests",
             "tools", "bench", "fuzz" }) {
        // A missing folder is skipped, because the directory iterator would throw on it.
        if (!fs::is_directory(root / top))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top))
            if (entry.is_regular_file() && isSource(entry.path()))
                files.push_back(fs::relative(entry.path(), root).generic_string());
    }
    // Directory order is not specified; sorting makes failures come in the same order on each run.
    std::sort(files.begin(), files.end());
    return files;
}

// Tries the rules on literal paths, so the files need not exist and a mistake in the tables shows
// up apart from the state of the tree. Many layers appear with both an allowed and a forbidden
// case, so a rule that became too loose fails as well as one too strict.
TEST(IncludeLayers, RuleTable)
{
    struct Case {
        const char* file;
        const char* target;
        bool allowed;
    } cases[] = {
        { "engine/graphics/raster/Matrix4.cpp", "engine/graphics/raster/Matrix4.h", true },
        { "engine/graphics/raster/GDIRasterizer.h", "engine/graphics/surface/Surface.h", true },
        { "engine/graphics/render/RenderInterface.h", "engine/graphics/codec/JpegCodec.h", true },
        { "engine/graphics/codec/JpegCodec.cpp", "engine/graphics/raster/Matrix4.h", false },
        { "engine/graphics/surface/ImageSurface.cpp", "engine/graphics/render/Renderer.h", false },
        { "engine/graphics/text/TextFont.cpp", "engine/graphics/render/RenderInterface.h", true },
        { "engine/graphics/render/RenderInterface.cpp", "engine/graphics/text/TextFont.h", false },
        { "engine/scene/Session.cpp", "engine/graphics/text/QV_TextManager.h", true },
        { "engine/graphics/codec/EmfDecoder.h", "platform/gdi/EnhMetaFile.h", true },
        { "engine/graphics/codec/JpegCodec.cpp", "platform/qt/Window.h", false },
        { "engine/scene/Session.cpp", "engine/graphics/surface/TextureManager.h", true },
        { "engine/scene/Session.cpp", "engine/animation/EffectRegistry.h", false },
        { "engine/animation/RegistryLoader.cpp", "engine/scene/PluginModules.h", true },
        { "engine/animation/EffectRegistry.h", "plugins/PluginExports.h", true },
        { "engine/animation/EffectRegistry.h", "plugins/CatalogueModule.h", false },
        { "engine/scene/QV_Component.h", "plugins/PluginExports.h", false },
        { "platform/base/Files.cpp", "platform/gdi/Gdi.h", false },
        { "platform/xml/XmlDom.cpp", "platform/gdi/Gdi.h", false },
        { "platform/gdi/Gdi.cpp", "engine/graphics/raster/Matrix4.h", false },
        { "platform/ui/Window.cpp", "platform/gdi/Gdi.h", true },
        { "platform/ui/Window.cpp", "platform/qt/QtWindow.h", false },
        { "platform/media/VideoOutput.cpp", "platform/gdi/FramebufferWindow.h", true },
        { "platform/media/GstMediaPlayer.cpp", "platform/ui/Window.h", false },
        { "engine/document/Document.cpp", "engine/animation/Timeline.h", true },
        { "engine/animation/Timeline.cpp", "engine/document/Document.h", false },
        { "player/PlayerCtl.cpp", "editor/VuzoCtl.h", false },
        { "player/PlayerCtl.cpp", "platform/qt/QtWindow.h", true },
        { "host/vuzo-player/Main.cpp", "player/PlayerCtl.h", true },
        { "tests/engine/scene/SessionTest.cpp", "engine/animation/RegistryLoader.h", true },
        { "plugins/Effect.cpp", "plugins/PluginExports.h", true },
        { "scripts/x.cpp", "platform/base/Files.h", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " -> " + c.target);
        // An empty complaint means allowed, so the two flags must agree; the complaint is printed
        // when an include is refused against expectation.
        EXPECT_EQ(checkProjectInclude(c.file, c.target).empty(), c.allowed) << checkProjectInclude(c.file, c.target);
    }
}

// Does the same for the bracketed includes. The case "queue" shows that a standard header matches
// no row, and the two QWidget cases that the folder decides, not the header.
TEST(IncludeLayers, LibraryTable)
{
    struct Case {
        const char* file;
        const char* header;
        bool allowed;
    } cases[] = {
        { "platform/xml/XmlDom.cpp", "pugixml.hpp", true },
        { "engine/scene/ContentDoc.cpp", "pugixml.hpp", false },
        { "engine/graphics/codec/JpegCodec.cpp", "jpeglib.h", true },
        { "engine/graphics/surface/ImageSurface.cpp", "jpeglib.h", false },
        { "tests/support/JpegFixture.cpp", "jpeglib.h", true },
        { "platform/qt/QtWindow.cpp", "QWidget", true },
        { "platform/ui/Window.cpp", "QWidget", false },
        { "engine/scene/Session.cpp", "QtCore/QString", false },
        { "engine/scene/Session.cpp", "queue", true },
        { "platform/net/Http.cpp", "curl/curl.h", true },
        { "engine/document/Doc.cpp", "curl/curl.h", false },
        { "platform/media/Player.cpp", "gst/gst.h", true },
        { "engine/animation/Music.cpp", "gst/gst.h", false },
        { "platform/gdi/FontMatch.cpp", "fontconfig/fontconfig.h", true },
        { "engine/graphics/text/TextFont.cpp", "fontconfig/fontconfig.h", false },
        { "engine/graphics/raster/GlyphOutline.h", "ft2build.h", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " -> <" + c.header + ">");
        EXPECT_EQ(checkLibraryInclude(c.file, c.header).empty(), c.allowed) << checkLibraryInclude(c.file, c.header);
    }
}

// The tree itself: every include resolves to a file of the tree (from the
// project root, or beside the including file) and keeps to the layers.
TEST(IncludeLayers, EveryIncludeOfTheTreeKeepsToTheLayers)
{
    // The macro holds the project root and has to be defined by the build.
    const fs::path root = VUZO_SOURCE_DIR;
    const std::vector<std::string> files = sourceFiles(root);
    // Stops the test here, as the loop below would pass without checking a thing if no files were
    // found.
    ASSERT_FALSE(files.empty());
    // Counts resolved quoted includes, including those of the free folders, and must end up above
    // the number of files.
    std::size_t projectIncludes = 0;
    for (const std::string& file : files) {
        for (const Include& inc : includesOf(root / file)) {
            const std::string where = file + ":" + std::to_string(inc.line);
            // Bracketed names are checked against the library table only; they are neither looked
            // up in the tree nor counted.
            if (!inc.quoted) {
                const std::string wrong = checkLibraryInclude(file, inc.name);
                EXPECT_TRUE(wrong.empty()) << where << ": " << wrong;
                continue;
            }
            std::string target;
            // The root is tried before the including file's own folder. Normalising turns
            // engine/scene/../animation/X.h into engine/animation/X.h, so the prefix rules judge
            // the real folder. The lookup beside the file is not normalised, which is why it
            // refuses names with "..".
            if (fs::is_regular_file(root / inc.name))
                target = fs::path(inc.name).lexically_normal().generic_string();
            else if (inc.name.find("..") == std::string::npos && fs::is_regular_file((root / file).parent_path() / inc.name))
                target = (fs::path(file).parent_path() / inc.name).generic_string();
            else
                ADD_FAILURE() << where << ": \"" << inc.name << "\" is no file of the tree";
            // ADD_FAILURE records the problem but does not leave the loop, so an unresolved
            // include is passed over here and the remaining ones are still checked.
            if (target.empty())
                continue;
            ++projectIncludes;
            const std::string wrong = checkProjectInclude(file, target);
            EXPECT_TRUE(wrong.empty()) << where << ": " << wrong;
        }
    }
    // The walk found the tree's includes, not an empty folder.
    EXPECT_GT(projectIncludes, files.size());
}

} // namespace
