// Writes a seed of the package fuzz target into a folder: a package that the
// test fixture builder makes byte by byte, with local music, a font file
// part, master items and two scenes of items.

#include "tests/support/PackageBuilder.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    PackageSpec spec;
    spec.skinUrl = "http://skins/a.skn";
    spec.album = albumText(R"(<scene playTime="3"><image path="a.bmp" bgColor="255"/></scene>)"
                           R"(<scene playTime="2"><image path="color://4 4 0 0 0"/></scene>)",
        R"(width="32" height="24")");
    spec.musicType = "LOCAL";
    spec.musicName = "song.mp3";
    spec.music = "music";
    spec.font = true;
    spec.fontBytes = std::string("\x65\0\0\0\0\0\0\0\0\0\0\0", 12);
    PackageItem memory;
    memory.name = "m1";
    memory.bytes = "memory";
    PackageItem picture;
    picture.name = "a.bmp";
    picture.type = "file";
    picture.bytes = "BM not a picture";
    PackageItem colour;
    colour.name = "color://4 4 0 0 0";
    colour.type = "file";
    spec.masterItems = { memory };
    spec.scenes = { { { picture, memory } }, { { colour } } };
    const std::string bytes = buildPackage(spec);
    std::FILE* f = std::fopen((std::string(argv[1]) + "/built.kvz").c_str(), "wb");
    if (!f)
        return 1;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok ? 0 : 1;
}
