#include "render.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "crawl.h"
#include "font.h"

namespace art {

namespace {

// The cells of a sheet on its 32-pixel grid that hold a picture.
const std::vector<int>& FilledCells(const std::string& file, const Image& sheet) {
    static std::map<std::string, std::vector<int>> cache;
    auto it = cache.find(file);
    if (it != cache.end()) return it->second;
    std::vector<int>& v = cache[file];
    int cols = sheet.w / 32, rows = sheet.h / 32;
    for (int k = 0; k < cols * rows; ++k) {
        int cx = (k % cols) * 32, cy = (k / cols) * 32, n = 0, yellow = 0, other = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const Rgba& p = sheet.At(cx + x, cy + y);
                n += p.a > 0;
                if (p.a <= 128) continue;
                if (p.r > 180 && p.g > 170 && p.b < 170 && p.b > 60) ++yellow;
                else if (p.r + p.g + p.b > 150) ++other;
            }
        // The sheets' "unknown tile" question marks are no use on a map.
        bool questionMark = yellow > 25 && other < 10;
        if (n > 24 && !questionMark) v.push_back(k);
    }
    return v;
}

// The sprite in the box, without bits of its neighbours that reach into the box from its edges.
Image CleanSprite(const Image& sheet, int x, int y, int w, int h) {
    Image c = Crop(sheet, x, y, w, h);
    std::vector<int> label((size_t)w * h, -1);
    std::vector<int> area;
    std::vector<bool> touches;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            if (label[j * w + i] >= 0 || !c.At(i, j).a) continue;
            int id = (int)area.size();
            area.push_back(0);
            touches.push_back(false);
            std::vector<int> st{j * w + i};
            label[j * w + i] = id;
            while (!st.empty()) {
                int p = st.back();
                st.pop_back();
                int px = p % w, py = p / w;
                area[id]++;
                if (px == 0 || py == 0 || px == w - 1 || py == h - 1) touches[id] = true;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = px + dx, ny = py + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        int q = ny * w + nx;
                        if (label[q] >= 0 || !c.At(nx, ny).a) continue;
                        label[q] = id;
                        st.push_back(q);
                    }
            }
        }
    if (area.empty()) return c;
    // Drop the drop shadows: black pixels are kept only as the outline next to the body.
    {
        Image src = c;
        auto dark = [](const Rgba& p) { return p.a && std::max(p.r, std::max(p.g, p.b)) < 28; };
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                if (!dark(src.At(i, j))) continue;
                bool nearBody = false;
                for (int dy = -1; dy <= 1 && !nearBody; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        Rgba q = src.Get(i + dx, j + dy);
                        if (q.a >= 128 && !dark(q)) {
                            nearBody = true;
                            break;
                        }
                    }
                if (!nearBody) c.At(i, j) = Rgba{};
            }
    }
    int main = (int)(std::max_element(area.begin(), area.end()) - area.begin());
    for (int p = 0; p < w * h; ++p) {
        int id = label[p];
        if (id >= 0 && id != main && touches[id] && area[id] < area[main] / 3) c.px[p] = Rgba{};
    }
    return c;
}

Rgba ParseHex(const std::string& s) {
    unsigned v = (unsigned)std::strtoul(s.c_str(), nullptr, 16);
    return Col((v >> 16) & 255, (v >> 8) & 255, v & 255);
}

// A blow: the creature lunges, flushed red, with a slash across it.
void AttackVariant(Image& img) {
    Image moved(img.w, img.h);
    Blit(moved, img, -1, -1, false);
    Tint(moved, Col(255, 60, 40), 0.35);
    int n = std::min(img.w, img.h);
    for (int k = 0; k < n - 6; ++k) {
        int x = img.w - 4 - k, y = 3 + k;
        Blend(moved, x, y, Col(255, 255, 255, 230));
        Blend(moved, x - 1, y, Col(255, 220, 120, 200));
        Blend(moved, x + 1, y, Col(160, 20, 20, 160));
    }
    img = moved;
}

// Scale the colours (k > 1 brighter): crawl's floors are lit for a dark dungeon, towns need daylight.
void Lighten(Image& img, double k) {
    for (auto& p : img.px)
        if (p.a) p = Col((int)(p.r * k + 0.5), (int)(p.g * k + 0.5), (int)(p.b * k + 0.5), p.a);
}

void Ghost(Image& img) {
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            Rgba& p = img.At(x, y);
            if (!p.a) continue;
            if ((x + y) % 2) p = Rgba{};
            else p = Col(180 + p.r / 4, 200 + p.g / 5, 255, 255);
        }
}

void Shade(Image& img) {
    for (auto& p : img.px)
        if (p.a) {
            int l = (p.r + p.g + p.b) / 3;
            p = Col(20 + l / 4, 22 + l / 4, 30 + l / 3, 255);
        }
}

}  // namespace

Image Glyph(bool big, int n) {
    const BitmapFont& f = big ? BigFont() : SmallFont();
    int w = big ? 10 : 6, h = big ? 18 : 10;
    int row = n / 91, code = 32 + n % 91;
    static const Rgba bigInk[6] = {Col(0, 160, 160), Col(160, 0, 0), Col(0, 0, 160), Col(254, 254, 254), Col(0, 160, 0), Col(0, 0, 0)};
    static const Rgba smallInk[3] = {Col(0, 0, 0), Col(160, 0, 0), Col(0, 0, 160)};
    Rgba ink = big ? bigInk[row % 6] : smallInk[row % 3];
    // Big glyphs carry their own background, the key colour, which no ink comes near;
    // small ones are keyed like any other set, so their background is left transparent.
    Image g(w, h, big ? KeyColour() : Rgba{});
    if (big && code == '@') {
        // A thin falling streak: bright head at the bottom right, fading tail.
        for (int k = 0; k < 9; ++k) {
            double t = (k + 1) / 9.0;
            Rgba c = Col((int)(ink.r * t + 40 * (1 - t)), (int)(ink.g * t + 40 * (1 - t)), (int)(ink.b * t + 60 * (1 - t)));
            if (row == 3) c = Col((int)(90 + 164 * t), (int)(110 + 144 * t), (int)(150 + 104 * t));
            g.Set(1 + k, 5 + k, c);
        }
        return g;
    }
    if (!big && code == '#') {
        FillRect(g, 2, 0, 1, h, Col(200, 0, 0));
        return g;
    }
    if (!big && code == '*') {
        FillRect(g, 0, 0, w, h, Col(255, 255, 255));
        return g;
    }
    // The font's full stop and colon are diamonds that hang below the line
    // and read as a comma and a semicolon at this size: square dots that sit
    // on the line (row 7, where the letters end) instead.
    if (!big && (code == '.' || code == ':')) {
        FillRect(g, 2, 6, 2, 2, ink);
        if (code == ':') FillRect(g, 2, 2, 2, 2, ink);
        return g;
    }
    int ox = (w - f.w) / 2, oy = (h - f.h) / 2;
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x)
            if (f.Ink(code, x, y)) g.Set(ox + x, oy + y, ink);
    if (big) g.At(0, 0) = KeyColour();  // the corner is the key of a big glyph
    return g;
}

bool Render(const ManifestEntry& e, int i, const CellPlace& place, Image& out, std::string& err) {
    int w = place.w, h = place.h;
    const std::vector<std::string>& a = e.args;
    if (e.kind == "font") {
        if (a.empty() || (a[0] != "big" && a[0] != "small")) return err = "font needs big or small", false;
        out = Glyph(a[0] == "big", e.first + i);
        return true;
    }
    if (e.kind == "drawn") {
        if (a.empty()) return err = "drawn needs a name", false;
        int arg = (a.size() > 1 ? std::atoi(a[1].c_str()) : 0) + i;
        if (!Drawn(a[0], arg, w, h, out)) return err = "no drawn picture called " + a[0], false;
        if (out.w != w || out.h != h) return err = "drawn picture " + a[0] + " has the wrong size", false;
        return true;
    }
    Image base;
    size_t fxFrom = 0;
    if (e.kind == "cells") {
        if (a.size() < 2) return err = "cells needs FILE INDEX [STEP]", false;
        const Image* sheet = CrawlSheet(a[0]);
        if (!sheet) return err = "cannot read " + CrawlDir() + "/" + a[0], false;
        int start = std::atoi(a[1].c_str()), step = a.size() > 2 ? std::atoi(a[2].c_str()) : 1;
        const std::vector<int>& cells = FilledCells(a[0], *sheet);
        size_t k = (size_t)std::max(0, start) + (size_t)i * std::max(1, step);
        if (k >= cells.size()) return err = "not enough filled cells in " + a[0], false;
        int cols = sheet->w / 32;
        base = Crop(*sheet, (cells[k] % cols) * 32, (cells[k] / cols) * 32, 32, 32);
        fxFrom = 3;
    } else if (e.kind == "cell") {
        // A cell by its column and row; along a range the column grows, wrapping onto the next row.
        if (a.size() < 3) return err = "cell needs FILE COL ROW", false;
        const Image* sheet = CrawlSheet(a[0]);
        if (!sheet) return err = "cannot read " + CrawlDir() + "/" + a[0], false;
        int cols = sheet->w / 32, k = std::atoi(a[2].c_str()) * cols + std::atoi(a[1].c_str()) + i;
        int cx = (k % cols) * 32, cy = (k / cols) * 32;
        if (cy + 32 > sheet->h) return err = "cell outside " + a[0], false;
        bool clean = std::find(a.begin() + 3, a.end(), std::string("clean")) != a.end();
        base = clean ? CleanSprite(*sheet, cx, cy, 32, 32) : Crop(*sheet, cx, cy, 32, 32);
        fxFrom = 3;
    } else if (e.kind == "sprite") {
        if (a.size() < 5) return err = "sprite needs FILE X Y W H", false;
        const Image* sheet = CrawlSheet(a[0]);
        if (!sheet) return err = "cannot read " + CrawlDir() + "/" + a[0], false;
        base = CleanSprite(*sheet, std::atoi(a[1].c_str()), std::atoi(a[2].c_str()), std::atoi(a[3].c_str()), std::atoi(a[4].c_str()));
        fxFrom = 5;
    } else {
        return err = "unknown kind " + e.kind, false;
    }
    double up = 1.0;
    bool attack = false, ghost = false, shade = false, tiny = false, pair = false, keepSize = false;
    for (size_t k = fxFrom; k < a.size(); ++k) {
        const std::string& fx = a[k];
        if (fx == "flip") base = FlipX(base);
        else if (fx == "attack") attack = true;
        else if (fx == "ghost") ghost = true;
        else if (fx == "shade") shade = true;
        else if (fx == "tiny") tiny = true;
        else if (fx == "pair") pair = true;
        else if (fx == "exact") keepSize = true;
        else if (fx == "clean") continue;
        else if (fx.rfind("light=", 0) == 0) Lighten(base, std::atof(fx.c_str() + 6) / 100.0);
        else if (fx.rfind("up=", 0) == 0) up = std::atof(fx.c_str() + 3);
        else if (fx.rfind("rot=", 0) == 0) base = Rotate(base, std::atof(fx.c_str() + 4));
        else if (fx.rfind("tint=", 0) == 0) {
            size_t colon = fx.find(':');
            double amount = colon == std::string::npos ? 0.5 : std::atof(fx.c_str() + colon + 1) / 100.0;
            Tint(base, ParseHex(fx.substr(5, 6)), amount);
        } else return err = "unknown effect " + fx, false;
    }
    if (keepSize && base.w == w && base.h == h) {
        out = base;
    } else if (pair) {
        // Two of a kind side by side, the second a little behind and turned the other way.
        int half = w / 2 + 1;
        Image one = FitInto(base, half, h, up);
        out = Image(w, h);
        Image two = FlipX(one);
        Darken(two, 0.8);
        Blit(out, two, w - half, -1);
        Blit(out, one, 0, 1);
    } else {
        out = FitInto(base, w, h, up, tiny ? w / 4 : 0);
    }
    HardenAlpha(out, 96);
    if (attack) AttackVariant(out);
    if (ghost) Ghost(out);
    if (shade) Shade(out);
    return true;
}

}  // namespace art
