// Curating aid: lists the sprites of a packed tile sheet and draws their numbers over it.
#include <algorithm>
#include <cstdio>

#include "crawl.h"
#include "font.h"

namespace art {

int ExploreSheet(const std::string& file, const std::string& outPng, int minW, int minH, int maxW, int maxH) {
    const Image* sheet = CrawlSheet(file);
    if (!sheet) {
        std::fprintf(stderr, "art: cannot read %s/%s\n", CrawlDir().c_str(), file.c_str());
        return 1;
    }
    std::vector<Rect> all = FindSprites(*sheet), sprites;
    for (auto& r : all)
        if (r.w >= minW && r.h >= minH && r.w <= maxW && r.h <= maxH && r.w * r.h >= 150) sprites.push_back(r);
    const int k = 2;
    Image out = Flatten(ScaleInt(*sheet, k), Col(40, 40, 48));
    for (size_t i = 0; i < sprites.size(); ++i) {
        Rect r = sprites[i];
        std::printf("%zu %d %d %d %d\n", i, r.x, r.y, r.w, r.h);
        for (int x = r.x * k; x < (r.x + r.w) * k; ++x) out.Set(x, r.y * k, Col(255, 255, 0)), out.Set(x, (r.y + r.h) * k - 1, Col(255, 255, 0));
        for (int y = r.y * k; y < (r.y + r.h) * k; ++y) out.Set(r.x * k, y, Col(255, 255, 0)), out.Set((r.x + r.w) * k - 1, y, Col(255, 255, 0));
        std::string label = std::to_string(i);
        FillRect(out, r.x * k + 1, r.y * k + 1, TextWidth(SmallFont(), label) + 1, 10, Col(0, 0, 0, 200));
        DrawText(out, SmallFont(), r.x * k + 2, r.y * k + 1, label, Col(255, 255, 255));
    }
    return SavePng(outPng, out) ? 0 : 1;
}

}  // namespace art

namespace art {

// Contact sheet of the sprites listed in a file of "x y w h" lines, each fitted into a 32 x 32 cell.
int ContactSheet(const std::string& file, const std::string& listPath, const std::string& outPng) {
    const Image* sheet = CrawlSheet(file);
    FILE* f = std::fopen(listPath.c_str(), "r");
    if (!sheet || !f) return 1;
    std::vector<Rect> rs;
    Rect r;
    int idx;
    while (std::fscanf(f, "%d %d %d %d %d", &idx, &r.x, &r.y, &r.w, &r.h) == 5) rs.push_back(r);
    std::fclose(f);
    const int cols = 24, cell = 44;
    Image out(cols * cell, ((int)rs.size() + cols - 1) / cols * cell, Col(60, 60, 70));
    for (size_t i = 0; i < rs.size(); ++i) {
        Image spr = FitInto(Crop(*sheet, rs[i].x, rs[i].y, rs[i].w, rs[i].h), 32, 32);
        int cx = (int)(i % cols) * cell, cy = (int)(i / cols) * cell;
        Blit(out, spr, cx + 6, cy + 10);
        DrawText(out, SmallFont(), cx + 1, cy, std::to_string(i), Col(255, 255, 0));
    }
    return SavePng(outPng, out) ? 0 : 1;
}

}  // namespace art

namespace art {

// Curating aid: a part of a tile sheet enlarged twice, with its 32-pixel grid and every cell's column and row.
int GridView(const std::string& file, const std::string& outPng, int x0, int y0, int w, int h) {
    const Image* sheet = CrawlSheet(file);
    if (!sheet) {
        std::fprintf(stderr, "art: cannot read %s/%s\n", CrawlDir().c_str(), file.c_str());
        return 1;
    }
    const int k = 2;
    Image part = Crop(*sheet, x0, y0, w, h);
    Image out = Flatten(ScaleInt(part, k), Col(70, 60, 80));
    for (int gx = (x0 + 31) / 32 * 32; gx < x0 + w; gx += 32)
        for (int y = 0; y < out.h; ++y) out.Set((gx - x0) * k, y, Col(0, 200, 255));
    for (int gy = (y0 + 31) / 32 * 32; gy < y0 + h; gy += 32)
        for (int x = 0; x < out.w; ++x) out.Set(x, (gy - y0) * k, Col(0, 200, 255));
    for (int gy = y0 / 32 * 32; gy < y0 + h; gy += 32)
        for (int gx = x0 / 32 * 32; gx < x0 + w; gx += 32) {
            std::string label = std::to_string(gx / 32) + "," + std::to_string(gy / 32);
            int lx = (gx - x0) * k + 1, ly = (gy - y0) * k + 1;
            BlendRect(out, lx, ly, TextWidth(SmallFont(), label) + 1, 10, Col(0, 0, 0, 170));
            DrawText(out, SmallFont(), lx + 1, ly, label, Col(255, 255, 120));
        }
    return SavePng(outPng, out) ? 0 : 1;
}

}  // namespace art

namespace art {

// Curating aid: the runs of columns holding any opaque pixel within a band of rows of a sheet,
// with the height each run reaches; sprites packed side by side show as runs or as dips in the counts.
int BandRuns(const std::string& file, int y0, int h) {
    const Image* sheet = CrawlSheet(file);
    if (!sheet) return 1;
    int start = -1;
    for (int x = 0; x <= sheet->w; ++x) {
        int n = 0, top = h, bottom = -1;
        if (x < sheet->w)
            for (int y = y0; y < y0 + h && y < sheet->h; ++y)
                if (sheet->At(x, y).a >= 128 && std::max(sheet->At(x, y).r, std::max(sheet->At(x, y).g, sheet->At(x, y).b)) >= 28) ++n, top = std::min(top, y - y0), bottom = std::max(bottom, y - y0);
        if (n && start < 0) start = x;
        if (!n && start >= 0) {
            std::printf("%d..%d (w %d)\n", start, x - 1, x - start);
            start = -1;
        }
    }
    return 0;
}

}  // namespace art

namespace art {

// Curating aid: the sprites found by their bodies between two rows, listed and drawn on a contact sheet.
int BodySheet(const std::string& file, const std::string& outPng, int y0, int y1) {
    const Image* sheet = CrawlSheet(file);
    if (!sheet) return 1;
    std::vector<Rect> rs = FindBodies(*sheet, y0, y1);
    const int cols = 24, cell = 44;
    Image out(cols * cell, ((int)rs.size() + cols - 1) / cols * cell + 1, Col(60, 60, 70));
    for (size_t i = 0; i < rs.size(); ++i) {
        std::printf("%zu %d %d %d %d\n", i, rs[i].x, rs[i].y, rs[i].w, rs[i].h);
        Image spr = FitInto(Crop(*sheet, rs[i].x, rs[i].y, rs[i].w, rs[i].h), 32, 32);
        int cx = (int)(i % cols) * cell, cy = (int)(i / cols) * cell;
        Blit(out, spr, cx + 6, cy + 10);
        DrawText(out, SmallFont(), cx + 1, cy, std::to_string(i), Col(255, 255, 0));
    }
    return SavePng(outPng, out) ? 0 : 1;
}

}  // namespace art
