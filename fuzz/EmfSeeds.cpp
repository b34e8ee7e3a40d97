// Writes the seed metafiles of the metafile fuzz target into a folder.

#include "tests/support/EmfWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool save(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::string dir = argv[1];
    EmfWriter shapes(40, 40);
    shapes.solidBrush(1, 0xFF).select(1).pen(2, 0x12200, 3, 0xFF0000).select(2).fillMode(true);
    shapes.rectangle(2, 2, 20, 20).record(kEmfEllipse, { 10, 10, 30, 30 });
    shapes.polyPolygon({ { { 4, 4 }, { 36, 4 }, { 36, 36 } }, { { 10, 10 }, { 20, 10 }, { 20, 20 } } });
    shapes.record(kEmfBeginPath, {}).record(kEmfMoveToEx, { 4, 36 });
    shapes.poly(kEmfPolyBezierTo, { { 4, 0 }, { 36, 0 }, { 36, 36 } });
    shapes.record(kEmfCloseFigure, {}).record(kEmfEndPath, {}).record(kEmfStrokePath, { 0, 0, 40, 40 });
    EmfWriter mapped(40, 40);
    mapped.record(kEmfSetMapMode, { 8 }).record(kEmfSetWindowExtEx, { 100, 100 });
    mapped.record(kEmfSetViewportExtEx, { 40, 40 }).record(kEmfSaveDc, {});
    mapped.worldTransform(0.8f, 0.6f, -0.6f, 0.8f, 20, 0).poly(kEmfPolyline, { { 0, 0 }, { 50, 50 }, { 90, 10 } });
    mapped.record(kEmfRestoreDc, { 0xFFFFFFFFu }).stretchBits(5, 5, 30, 30, 2, 2, { 0xFF0000, 0xFF00, 0xFF, 0 });
    return save(dir + "/shapes.emf", shapes.finish()) && save(dir + "/mapped.emf", mapped.finish()) ? 0 : 1;
}
