#include "crawl.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace art {

std::string CrawlDir() {
    const char* env = std::getenv("MORVAINE_CRAWL_TILES");
    return env && *env ? std::string(env) : std::string("/usr/share/crawl/dat/tiles");
}

const Image* CrawlSheet(const std::string& file) {
    static std::map<std::string, std::unique_ptr<Image>> cache;
    auto it = cache.find(file);
    if (it != cache.end()) return it->second.get();
    auto img = std::make_unique<Image>();
    if (!LoadPng(CrawlDir() + "/" + file, *img)) img.reset();
    const Image* p = img.get();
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
            int id = (int)boxes.size();
            int x0 = x, y0 = y, x1 = x, y1 = y, area = 0;
            stack.push_back((int)idx);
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
            boxes.push_back(Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1});
            areas.push_back(area);
        }
    std::vector<Rect> out;
    for (size_t i = 0; i < boxes.size(); ++i)
        if (areas[i] >= minArea) out.push_back(boxes[i]);
    // Reading order: rows of sprites top to bottom, left to right within a row.
    std::sort(out.begin(), out.end(), [](const Rect& a, const Rect& b) {
        int ay = a.y / 8, by = b.y / 8;
        return ay != by ? ay < by : a.x < b.x;
    });
    return out;
}

}  // namespace art
