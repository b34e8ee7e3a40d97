#pragma once

// Test fixtures: content packages written byte by byte from the container
// description (a 4-byte little-endian map length, the resource map, then
// the album document, the music for "LOCAL" music, the font file, the
// master items and each scene's items, with nothing between them), the map
// written as text, and every size open to override so that damaged packages
// can be made too; and a parser of the same layout that tells what a
// package holds. Independent of the system's reader and writer.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PackageItem {
    std::string name; // UTF-8
    std::string bytes; // what follows in the package
    std::string type = "memory"; // empty: no attribute
    std::string subtype; // empty: no attribute
    std::optional<std::string> size; // the "size" text instead of the bytes' length; "" leaves it out
};

// An item of the given storage ("memory", "file") and subtype.
PackageItem packageItem(std::string name, std::string bytes, std::string type = "memory", std::string subtype = {});

struct PackageScene {
    std::vector<PackageItem> items; // the first is the scene's picture
};

struct PackageSpec {
    std::optional<std::string> skinUrl;
    bool doc = true; // a "doc" element
    std::string album; // the album document part
    std::optional<std::string> docSize;
    std::string musicType = "NONE"; // "LOCAL", "URL", "NONE"; empty: no "music" element
    std::string musicName;
    std::string music; // the music part, written for "LOCAL" only
    std::optional<std::string> musicSize;
    bool font = false; // a "font" element
    std::string fontName = "font.kvf";
    std::string fontBytes;
    std::optional<std::string> fontSize;
    bool scenesElement = true;
    bool master = true; // a "master" element
    std::vector<PackageItem> masterItems;
    std::vector<PackageScene> scenes;
};

// The resource map as UTF-8 text, with the XML declaration.
std::string resourceMapText(const PackageSpec& spec);
// The parts that follow the map, in container order.
std::string packageParts(const PackageSpec& spec);
// The length field, the map and the parts.
std::string packageBytes(std::string_view map, std::string_view parts);
std::string buildPackage(const PackageSpec& spec);

// An album document with the given scenes' XML inside "scenes" (UTF-8).
std::string albumText(std::string_view scenes, std::string_view scenesAttributes = "");

struct ParsedItem {
    std::string name, type, subtype;
    std::string bytes;
};

// What a package holds by its own map, read with this parser.
struct ParsedPackage {
    std::string error; // empty when the package parsed whole
    std::string map;
    std::optional<std::string> skinUrl;
    std::string compression;
    std::string album;
    std::string musicType, musicName;
    std::string music;
    std::string fontName;
    std::string font;
    int masterRecords = 0;
    std::vector<ParsedItem> master;
    std::vector<int> sceneRecords;
    std::vector<std::vector<ParsedItem>> scenes;
    std::optional<std::string> movie;
};

// Every size must be a plain decimal and every part present; bytes after the
// last part are an error too.
ParsedPackage parsePackage(std::string_view bytes);
