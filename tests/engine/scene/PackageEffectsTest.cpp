/*
 * Checks what a package exchanges with the EffectLookup that setEffectLookup installs. On open,
 * the package passes the effect packages it holds in memory to addPackageEffect; on the save for
 * upload it asks effectOption for the size option of a slide's image effect. RecordingEffects
 * notes both kinds of call and answers from a table, so the tests can compare the calls and the
 * size of the picture that results. The lookup is installed once the session is set up and taken
 * out before the session ends.
 */
#include "engine/scene/EffectLookup.h"

#include "engine/graphics/surface/ImageSurface.h"
#include "engine/scene/Package.h"
#include "engine/scene/UploadPicture.h"
#include "tests/engine/scene/PackageSession.h"
#include "tests/support/BmpWriter.h"
#include "tests/support/PackageBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Stands in for the effect registry: records what the package offers and
// answers option words from a table.
class RecordingEffects : public EffectLookup {
public:
    // Holds copies of the bytes and the key, so they can be compared after the open that offered
    // them has returned.
    struct Added {
        int kind;
        std::string record;
        std::string key;
    };
    bool addPackageEffect(int kind, std::span<const std::uint8_t> definition, const char* key) override
    {
        added.push_back({ kind, std::string(definition.begin(), definition.end()), key });
        return true;
    }
    // Notes the question as kind, name and mask in one text with blanks between them. The answer
    // has only the bits that the mask lets through, and 0 for a name the table lacks. The name
    // must not be null, as it is joined to a string.
    std::uint32_t effectOption(int kind, const char* name, std::uint32_t mask) override
    {
        asked.push_back(std::to_string(kind) + " " + name + " " + std::to_string(mask));
        auto it = options.find(name);
        return it == options.end() ? 0 : it->second & mask;
    }

    std::vector<Added> added;
    std::vector<std::string> asked;
    std::map<std::string, std::uint32_t> options;
};

class PackageEffectsTest : public PackageSessionTest {
public:
    void SetUp() override
    {
        PackageSessionTest::SetUp();
        setEffectLookup(&effects);
    }
    void TearDown() override
    {
        // The installed pointer refers to a member of this fixture, so it is withdrawn before the
        // fixture goes away.
        setEffectLookup(nullptr);
        PackageSessionTest::TearDown();
    }
    // Writes to the same path on each call, so a second package in one test replaces the first.
    bool openSpec(const PackageSpec& spec)
    {
        writeBytes(dir.file("album.kvz"), buildPackage(spec));
        return doc->package.open(dir.file("album.kvz"));
    }

    RecordingEffects effects;
};

// Two of these items are to be offered: "mfx" among the master items and "fx" in the scene, whose
// type is spelled with different capitals. "plain" is in memory but has no effect type, and "ffx"
// has the type but goes to a file, so both must be passed over.
PackageSpec effectsSpec()
{
    PackageSpec spec;
    spec.album = albumText(R"(<scene playTime="3"><image path="a.jpg"/></scene>)", R"(width="64" height="48")");
    spec.masterItems = { packageItem("mfx", "master record", "memory", "effectpackage") };
    spec.scenes = { { { packageItem("a.jpg", "picture", "file"), packageItem("fx", "scene record", "memory", "EffectPackage"),
        packageItem("plain", "not an effect", "memory"), packageItem("ffx", "file record", "file", "effectpackage") } } };
    return spec;
}

} // namespace

// Every effect package the package holds in memory is offered to the
// registry with its bytes and its item's name, after the item is in the cache.
TEST_F(PackageEffectsTest, AnOpenOffersTheEffectPackagesItHolds)
{
    ASSERT_TRUE(openSpec(effectsSpec()));
    // Master items are offered before those of the scenes, so the order of the two records is
    // fixed.
    ASSERT_EQ(effects.added.size(), 2u);
    EXPECT_EQ(effects.added[0].kind, kImageEffectKind);
    EXPECT_EQ(effects.added[0].record, "master record");
    EXPECT_EQ(effects.added[0].key, "mfx");
    EXPECT_EQ(effects.added[1].kind, kImageEffectKind);
    EXPECT_EQ(effects.added[1].record, "scene record");
    EXPECT_EQ(effects.added[1].key, "fx");
    EXPECT_EQ(memoryItemText(doc->cache, "fx"), "scene record");
}

// A package refused part of the way offers nothing: nothing of it is kept.
TEST_F(PackageEffectsTest, ARefusedOpenOffersNothing)
{
    PackageSpec spec = effectsSpec();
    // The item states 1000 bytes and has the 11 of "file record". It comes after both effect
    // items, so an open that offered items as it read them would already have offered two.
    spec.scenes[0].items.back().size = "1000"; // the last item is cut short
    EXPECT_FALSE(openSpec(spec));
    EXPECT_TRUE(effects.added.empty());
    // Without a lookup the package opens all the same.
    setEffectLookup(nullptr);
    // The same document opens a whole package after the refused one.
    EXPECT_TRUE(openSpec(effectsSpec()));
}

namespace {

std::string photoBytes(int width, int height)
{
    BmpRecipe recipe;
    recipe.width = width;
    recipe.height = height;
    // One colour throughout, since the test below looks at the size of the picture and not at its
    // pixels.
    recipe.pixelData = packBmpRows(std::vector<std::vector<std::uint32_t>>(static_cast<std::size_t>(height),
                                       std::vector<std::uint32_t>(static_cast<std::size_t>(width), 0x336699)),
        24);
    const auto bytes = makeBmp(recipe);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

// The upload picture of a slide is sized by the option of the slide's image
// effect, as the registry gives it.
TEST_F(PackageEffectsTest, UploadPicturesTakeTheSizeOptionOfTheImageEffect)
{
    // Zoom has the extra bits 0x5 beside its size option, so a caller sees them only as far as its
    // mask allows.
    effects.options = { { "Zoom", kUploadFitTwice | 0x5 }, { "Pan", kUploadFitOneAndAHalf } };
    // The slide is 64 by 48. Twice that is 128 by 96, and one and a half times is 96 by 72. An
    // unknown effect and a missing one both get the answer 0 and keep the slide's own size.
    const struct {
        const char* effect; // "" for no attribute
        int width, height;
    } cases[] = { { "Zoom", 128, 96 }, { "Pan", 96, 72 }, { "Unknown", 64, 48 }, { "", 64, 48 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effect);
        clearWork();
        // Each case gets a new document over a cleared work folder, so nothing is carried over
        // from the case before.
        doc = std::make_unique<PackageTestDocument>(64, 48, work);
        // The photo is smaller than any expected result and has the slide's 4:3 shape, so the
        // sizes below cannot come from the photo itself.
        writeBytes(systemPath(work + "photo.bmp"), photoBytes(32, 24));
        const std::string attribute = *c.effect ? std::string(" imgEffect=\"") + c.effect + "\"" : "";
        writeBytes(dir.file("album.xml"),
            albumText("<scene playTime=\"3\"" + attribute + "><image path=\"photo.bmp\"/></scene>", R"(width="64" height="48")"));
        ASSERT_TRUE(doc->album.load(dir.file("album.xml")));
        // Cleared after the load, so the list holds what the save alone asks.
        effects.asked.clear();
        const std::string out = dir.file("up.kvz");
        ASSERT_TRUE(doc->package.save("", out, true));
        // One question is expected per save. A slide without the attribute asks under the name
        // "null", which the table lacks.
        EXPECT_EQ(effects.asked,
            (std::vector<std::string> { "0 " + std::string(*c.effect ? c.effect : "null") + " "
                + std::to_string(kUploadSizeOptionMask) }));
        const ParsedPackage parsed = parsePackage(packageFileText(out));
        ASSERT_EQ(parsed.error, "");
        // The slide's picture is the first item of the first scene in the saved package.
        const std::string& jpeg = parsed.scenes[0][0].bytes;
        ImageSurface picture;
        ASSERT_EQ(picture.loadFromMemory(reinterpret_cast<const std::uint8_t*>(jpeg.data()), jpeg.size(), nullptr),
            kImageLoaded);
        EXPECT_EQ(picture.getDesc()->width, c.width);
        EXPECT_EQ(picture.getDesc()->height, c.height);
    }
}
