// Writes the seed metafiles of the metafile fuzz target into a folder.

#include "tests/support/EmfWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The folder must already exist, since fopen does not create it. False means that the file could
// not be opened, written in full or closed.
bool save(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that the file is closed even after a short write; it also reports
    // buffered bytes that could not be flushed.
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
    // One cubic from the current point (4, 36) to (36, 36); CloseFigure then joins its ends, and
    // the path has to end before it can be stroked.
    shapes.poly(kEmfPolyBezierTo, { { 4, 0 }, { 36, 0 }, { 36, 36 } });
    shapes.record(kEmfCloseFigure, {}).record(kEmfEndPath, {}).record(kEmfStrokePath, { 0, 0, 40, 40 });
    EmfWriter mapped(40, 40);
    mapped.record(kEmfSetMapMode, { 8 }).record(kEmfSetWindowExtEx, { 100, 100 });
    mapped.record(kEmfSetViewportExtEx, { 40, 40 }).record(kEmfSaveDc, {});
    // The state was saved after the mapping was set, so the restore by -1 below drops this
    // rotation (0.64 + 0.36 = 1, no scaling) and keeps the mapping for the bitmap.
    mapped.worldTransform(0.8f, 0.6f, -0.6f, 0.8f, 20, 0).poly(kEmfPolyline, { { 0, 0 }, { 50, 50 }, { 90, 10 } });
    mapped.record(kEmfRestoreDc, { 0xFFFFFFFFu }).stretchBits(5, 5, 30, 30, 2, 2, { 0xFF0000, 0xFF00, 0xFF, 0 });
    // Text in two fonts, turned and underlined, from the current position,
    // on an opaque background and in a path; dashed pens of each kind.
    EmfWriter text(48, 40);
    EmfFontSpec turned { -12 };
    turned.escapement = 450;
    turned.underline = true;
    text.record(kEmfSetTextColor, { 0xFF }).record(kEmfSetBkColor, { 0xFF00 }).font(1, { -10 }).select(1);
    text.textW(u"Ab", { 2, 2, { 6, 6 } }).record(kEmfSetTextAlign, { 25 }).record(kEmfMoveToEx, { 4, 30 });
    text.font(2, turned).select(2).textA("한 b", { 0, 0 }).record(kEmfSetBkMode, { 1 });
    text.textW(u"xy", { 30, 30, { 5, 1, 5, 1 }, 0x2000 }).textW(u"", { 0, 0, {}, 2, { 1, 1, 9, 9 } });
    text.record(kEmfBeginPath, {}).textW(u"O", { 20, 20 }).record(kEmfEndPath, {}).record(kEmfFillPath, { 0, 0, 48, 40 });
    text.pen(3, 1, 0, 0).select(3).poly(kEmfPolyline, { { 0, 38 }, { 47, 38 }, { 47, 0 } });
    text.extPen(4, 0x10207, 3, 0xFF0000, { 4, 2, 1 }).select(4).record(kEmfEllipse, { 5, 5, 40, 35 });
    text.extPen(5, 0x10003, 2, 0xFF00).select(5).poly(kEmfPolyline, { { 0, 20 }, { 47, 22 } });
    // Text records whose string and spacing lie past their ends or over their fields.
    EmfWriter hostile(48, 40);
    hostile.font(1, { -10 }).select(1);
    // The values follow an 8 byte record header, so string offset 76 is the eighteenth value: 40
    // wide characters need 80 bytes there and 4 are present.
    hostile.record(kEmfExtTextOutW, { 0, 0, 48, 40, 2, 0, 0, 5, 30, 40, 76, 0, 0, 0, 0, 0, 0, 0x00480048 });
    // String offset 8 points at the record's bounds, and the spacing at 80 has room for one of its
    // two values.
    hostile.record(kEmfExtTextOutW, { 0, 0, 48, 40, 2, 0, 0, 5, 30, 2, 8, 0, 0, 0, 0, 0, 80, 0x00480048, 14 });
    // Header and 14 values make 64 bytes, so string offset 76 is past the end.
    hostile.record(kEmfExtTextOutA, { 0, 0, 48, 40, 2, 0, 0, 5, 30, 4, 76, 0x100, 40, 0x48484848 });
    // The first failed save ends the chain: the files after it are not written and the exit code
    // is 1.
    return save(dir + "/shapes.emf", shapes.finish()) && save(dir + "/mapped.emf", mapped.finish())
            && save(dir + "/text.emf", text.finish()) && save(dir + "/hostile-text.emf", hostile.finish())
        ? 0
        : 1;
}
