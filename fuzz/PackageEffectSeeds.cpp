// Writes seeds of the package effect fuzz target into a folder: records that
// the test fixture writer makes byte by byte.

#include "tests/support/PackageEffectRecord.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const struct {
        const char* file;
        PackageEffectFields fields;
    } seeds[] = {
        { "plain.rec", { "Glow", "빛나는 사진", "zoomin_50", "size=2 speed=0.5" } },
        { "empty-param.rec", { "Short", "", "null", "" } },
        { "full-fields.rec", { std::string(63, 'n'), std::string(63, 'd'), std::string(63, 'b'), "p" } },
    };
    for (const auto& s : seeds) {
        const auto bytes = packageEffectRecord(s.fields);
        std::FILE* f = std::fopen((std::string(argv[1]) + "/" + s.file).c_str(), "wb");
        if (!f)
            return 1;
        const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        if (std::fclose(f) != 0 || !ok)
            return 1;
    }
    return 0;
}
