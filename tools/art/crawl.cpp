/*
 * Loads sheets by file name and cuts them into sprite rectangles. CrawlSheet joins the name to the
 * directory from CrawlDir and keeps the outcome in a static map; its image can then go to either
 * finder. Both finders flood fill with an explicit stack and box each connected area, but
 * FindSprites joins whatever is not fully transparent, while FindBodies joins only bright, mostly
 * opaque pixels and then merges nearby parts. Both return rectangles in sheet coordinates, sorted
 * by row band and then by x.
 */
#include "crawl.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace art {

std::string CrawlDir() {
    const char* env = std::getenv("MORVAINE_CRAWL_TILES");
    // A variable that is set but empty counts as unset, so the default path is used.
    return env && *env ? std::string(env) : std::string("/usr/share/crawl/dat/tiles");
}

const Image* CrawlSheet(const std::string& file) {
    static std::map<std::string, std::unique_ptr<Image>> cache;
    auto it = cache.find(file);
    if (it != cache.end()) return it->second.get();
    auto img = std::make_unique<Image>();
    if (!LoadPng(CrawlDir() + "/" + file, *img)) img.reset();
    const Image* p = img.get();
    // A failed load is stored too, as a null entry, so the file is not tried again. The map owns
    // the image through a pointer, so the address returned stays valid as more sheets are added.
    cache[file] = std::move(img);
    return p;
}

std::vector<Rect> FindSprites(const Image& sheet, int minArea) {
    std::vector<int> label((size_t)sheet.w * sheet.h, -1);
    std::vector<Rect> boxes;
    std::vector<int> areas;
    std::vector<int> stack;
    for (int y = 0; y < sheet.h; ++y)
        for (int x = 0; x < sheet.w; ++x) {
            size_t idx = (size_t)y * sheet.w + x;
            if (label[idx] >= 0 || sheet.px[idx].a == 0) continue;
            // The id is the index this area's box will get, since the box is pushed only once the
            // fill ends.
            int id = (int)boxes.size();
            int x0 = x, y0 = y, x1 = x, y1 = y, area = 0;
            stack.push_back((int)idx);
            // Label a pixel when it is pushed, not when it is popped, or several neighbours could
            // push it and the area would count it twice.
            label[idx] = id;
            while (!stack.empty()) {
                int p = stack.back();
                stack.pop_back();
                int px = p % sheet.w, py = p / sheet.w;
                ++area;
                x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = px + dx, ny = py + dy;
                        if (!sheet.Inside(nx, ny)) continue;
                        size_t n = (size_t)ny * sheet.w + nx;
                        if (label[n] >= 0 || sheet.px[n].a == 0) continue;
                        label[n] = id;
                        stack.push_back((int)n);
                    }
            }
            // The far edges are inclusive, hence the +1: columns 3 to 7 give a width of 5.
            boxes.push_back(Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1});
            areas.push_back(area);
        }
    std::vector<Rect> out;
    for (size_t i = 0; i < boxes.size(); ++i)
        if (areas[i] >= minArea) out.push_back(boxes[i]);
    // Reading order: rows of sprites top to bottom, left to right within a row.
    std::sort(out.begin(), out.end(), [](const Rect& a, const Rect& b) {
        // Tops within the same 8 pixel band count as one row: 8 and 15 sort by x, while 15 and 16
        // fall in different rows.
        int ay = a.y / 8, by = b.y / 8;
        return ay != by ? ay < by : a.x < b.x;
    });
    return out;
}

}  // namespace art

namespace art {

namespace {

bool IsBody(const Rgba& p) { return p.a >= 128 && std::max(p.r, std::max(p.g, p.b)) >= 28; }

}  // namespace

std::vector<Rect> FindBodies(const Image& sheet, int y0, int y1, int maxSide) {
    // The fill works in rows relative to the clamped y0; y0 is added back for each pixel read and
    // for the finished box.
    y0 = std::max(0, y0), y1 = std::min(sheet.h, y1);
    int w = sheet.w, h = y1 - y0;
    std::vector<int> label((size_t)w * h, -1);
    std::vector<Rect> boxes;
    std::vector<int> areas, st;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t idx = (size_t)y * w + x;
            if (label[idx] >= 0 || !IsBody(sheet.At(x, y0 + y))) continue;
            int id = (int)boxes.size(), bx0 = x, by0 = y, bx1 = x, by1 = y, area = 0;
            st.push_back((int)idx);
            label[idx] = id;
            while (!st.empty()) {
                int p = st.back();
                st.pop_back();
                int px = p % w, py = p / w;
                ++area;
                bx0 = std::min(bx0, px), bx1 = std::max(bx1, px), by0 = std::min(by0, py), by1 = std::max(by1, py);
                // Only the four side neighbours join here, so bodies that meet just at a corner
                // stay apart, unlike in FindSprites.
                const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
                for (int k = 0; k < 4; ++k) {
                    int nx = px + dx[k], ny = py + dy[k];
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    size_t n = (size_t)ny * w + nx;
                    if (label[n] >= 0 || !IsBody(sheet.At(nx, y0 + ny))) continue;
                    label[n] = id;
                    st.push_back((int)n);
                }
            }
            boxes.push_back(Rect{bx0, by0 + y0, bx1 - bx0 + 1, by1 - by0 + 1});
            areas.push_back(area);
        }
    // Parts of one sprite split by its dark outline: merge boxes that overlap or touch when the
    // union still fits a sprite, biggest parts first.
    std::vector<int> order(boxes.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = (int)i;
    std::sort(order.begin(), order.end(), [&](int a, int b) { return areas[a] > areas[b]; });
    std::vector<Rect> merged;
    std::vector<int> mergedArea;
    for (int i : order) {
        Rect r = boxes[i];
        bool done = false;
        for (size_t m = 0; m < merged.size() && !done; ++m) {
            Rect& q = merged[m];
            // One empty column or row between boxes still counts as near: a box over columns 0 to
            // 9 reaches one starting at 11.
            bool near = r.x <= q.x + q.w + 1 && q.x <= r.x + r.w + 1 && r.y <= q.y + q.h + 1 && q.y <= r.y + r.h + 1;
            if (!near) continue;
            int ux0 = std::min(r.x, q.x), uy0 = std::min(r.y, q.y);
            int ux1 = std::max(r.x + r.w, q.x + q.w), uy1 = std::max(r.y + r.h, q.y + q.h);
            // With maxSide 34, boxes at x 0 width 20 and x 21 width 14 would span 35 and stay
            // separate; a width of 13 would fit.
            if (ux1 - ux0 > maxSide || uy1 - uy0 > maxSide) continue;
            q = Rect{ux0, uy0, ux1 - ux0, uy1 - uy0};
            mergedArea[m] += areas[i];
            done = true;
        }
        if (!done) merged.push_back(r), mergedArea.push_back(areas[i]);
    }
    std::vector<Rect> out;
    for (size_t m = 0; m < merged.size(); ++m) {
        Rect r = merged[m];
        // This counts body pixels summed over the merged parts, not the box's size, so small parts
        // are judged only after merging.
        if (mergedArea[m] < 60) continue;
        // Take the dark outline back in.
        r.x = std::max(0, r.x - 1), r.y = std::max(0, r.y - 1);
        r.w = std::min(sheet.w - r.x, r.w + 2), r.h = std::min(sheet.h - r.y, r.h + 2);
        out.push_back(r);
    }
    std::sort(out.begin(), out.end(), [](const Rect& a, const Rect& b) {
        int ay = a.y / 16, by = b.y / 16;
        return ay != by ? ay < by : a.x < b.x;
    });
    return out;
}

}  // namespace art
