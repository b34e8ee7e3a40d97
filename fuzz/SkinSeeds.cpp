// Writes a seed of the skin fuzz target into a folder: a skin that the test
// fixture builder makes byte by byte, with a layout of every kind of value,
// frame and button pictures, a screen frame with its mask, a part of no
// known name and the expanded design's parts.

#include "tests/support/GifWriter.h"
#include "tests/support/SkinFileBuilder.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    SkinRecipe recipe;
    recipe.xml = R"(<?xml version="1.0"?>
<skin ver="1.0"><skinType hasExpandedSkin="true" hasTwoDesign="false"/>
<screen x="2" y="3" width="8" height="6"/><externalOffset x="1" y="1"/>
<progressSlideRect x="0" y="10" width="12" height="2"/><progressColor r="1" g="2" b="3"/>
<statusTextRect x="0" y="0" width="4" height="4"/><top x="0" y="0" width="12" height="3"/></skin>
)";
    const Bytes picture = solidFrames(4, 3, { 0x336699 }, { 0 });
    Bytes levels(8 * 6, 0);
    levels[0] = 255;
    levels[7] = 128;
    for (const char* name : { "top.gif", "play_1.gif", "speaker_off_3.gif", "dragbar_3.gif", "ext_left.gif" })
        recipe.parts.push_back({ name, picture, {}, {} });
    recipe.parts.push_back({ "screen_frame.gif", solidFrames(8, 6, { 0x202020 }, { 0 }), {}, {} });
    recipe.parts.push_back({ "screen_mask.zrl", zrlMask(8, 6, levels), {}, {} });
    recipe.parts.push_back({ "ext_screen_frame.gif", picture, {}, {} });
    const Bytes bytes = makeSkinFile(recipe);
    std::FILE* f = std::fopen((std::string(argv[1]) + "/built.skn").c_str(), "wb");
    if (!f)
        return 1;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok ? 0 : 1;
}
