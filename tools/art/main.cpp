// art: builds the seventeen picture sheets of the game from the manifest.
//   art --out DIR [--manifest FILE]      write DIR/<SHEET>.bmp
//   art --preview DIR [--manifest FILE]  also write DIR/<SHEET>.png with picture numbers over the cells
//   art --sprites FILE.png OUT.png [MINW MINH MAXW MAXH]   list the sprites of a tile sheet (curating)
//   art --pick OUT.png SET N|A-B...   chosen pictures enlarged with their numbers (curating)
//   art --grid FILE.png OUT.png X Y W H   a part of a tile sheet enlarged, with its 32-pixel grid (curating)
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "crawl.h"
#include "font.h"
#include "manifest.h"
#include "render.h"
#include "sheets.h"

namespace art {
// main returns the results of these functions directly as the exit status, without reading the
// manifest or building any sheet.
int ExploreSheet(const std::string& file, const std::string& outPng, int minW, int minH, int maxW, int maxH);
int ContactSheet(const std::string& file, const std::string& listPath, const std::string& outPng);
int BandRuns(const std::string& file, int y0, int h);
int BodySheet(const std::string& file, const std::string& outPng, int y0, int y1);
int GridView(const std::string& file, const std::string& outPng, int x0, int y0, int w, int h);
}

using namespace art;

namespace {

// Fills each sheet before the cells are painted, so it remains visible wherever no cell lies.
const Rgba kGridLine = Col(24, 24, 28);

// Creates each leading part in turn: "a/b/c" tries "a", "a/b" and "a/b/c". The mkdir results are
// ignored because a directory that already exists also makes it fail; the stat at the end decides.
bool MakeDirs(const std::string& path) {
    std::string cur;
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (!cur.empty()) mkdir(cur.c_str(), 0755);
        }
        if (i < path.size()) cur += path[i];
    }
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The result of one build, shared by the BMP output, Preview and Pick. The sheets stand in the
// same order as Sheets(), so a place's sheet number indexes both.
struct Built {
    std::vector<Image> sheets;
    // For the preview: every filled place with its set and number.
    struct Mark {
        int set, n;
        CellPlace place;
    };
    std::vector<Mark> marks;
};

// Paints empty cells first, then renders each manifest entry over them. A failed picture is
// reported and skipped, so one run lists all the failures, but the function then returns false.
bool Build(const std::vector<ManifestEntry>& manifest, const std::string& manifestPath, Built& b) {
    for (auto& s : Sheets()) b.sheets.emplace_back(s.w, s.h, kGridLine);
    // Every cell starts empty: the key colour where the set is keyed, black where it is opaque.
    for (size_t set = 0; set < Sets().size(); ++set)
        for (int n = 0; n < Sets()[set].count; ++n) {
            CellPlace p;
            // Numbers without a place on a sheet are skipped.
            if (!PlaceOf((int)set, n, p)) continue;
            FillRect(b.sheets[p.sheet], p.x, p.y, p.w, p.h, p.key == Key::None ? Col(0, 0, 0) : KeyColour());
        }
    bool ok = true;
    // One flag per picture number of each set, used to find both repeats and gaps.
    std::vector<std::vector<bool>> filled(Sets().size());
    for (size_t s = 0; s < Sets().size(); ++s) filled[s].assign(Sets()[s].count, false);
    for (const ManifestEntry& e : manifest) {
        // The set must be known and the entry's range must lie within its count, because both
        // index the flags directly.
        int set = FindSet(e.set);
        for (int n = e.first; n <= e.last; ++n) {
            CellPlace p;
            PlaceOf(set, n, p);
            Image pic;
            std::string err;
            // Render receives the position within the entry: for an entry covering 10 to 12,
            // picture 11 is passed as 1.
            if (!Render(e, n - e.first, p, pic, err)) {
                std::fprintf(stderr, "%s:%d: %s %d: %s\n", manifestPath.c_str(), e.line, e.set.c_str(), n, err.c_str());
                ok = false;
                continue;
            }
            // A repeat is only a warning. The later picture replaces the earlier one on the sheet,
            // since the copy below is raw.
            if (filled[set][n]) std::fprintf(stderr, "%s:%d: %s %d given twice\n", manifestPath.c_str(), e.line, e.set.c_str(), n);
            filled[set][n] = true;
            // Sets without a key are flattened onto black, colour-keyed ones onto the key colour,
            // and any other kind keeps its alpha. The raw copy then puts those pixels on the sheet
            // without mixing in the cell's background.
            Image cell = p.key == Key::None ? Flatten(pic, Col(0, 0, 0)) : p.key == Key::Colour ? Keyed(pic) : pic;
            Blit(b.sheets[p.sheet], cell, p.x, p.y, false);
            b.marks.push_back({set, n, p});
        }
    }
    // Gaps are noted but do not fail the build; pictures that failed to render count as gaps too.
    for (size_t s = 0; s < Sets().size(); ++s) {
        int missing = 0;
        for (bool f : filled[s]) missing += !f;
        if (missing) std::fprintf(stderr, "art: note: %d pictures of %s are left empty\n", missing, Sets()[s].name);
    }
    return ok;
}

// Contact sheet: the sheet enlarged, every picture's number in a corner of its cell.
Image Preview(const Built& b, int sheet) {
    const Image& src = b.sheets[sheet];
    // Small sheets are doubled so that the numbers stay readable. The next test puts sheets of at
    // least 640x480 back to 1, except three named ones: 640x480 is 307200 pixels and would
    // otherwise be doubled.
    int k = (src.w * src.h < 700000) ? 2 : 1;
    if (src.w >= 640 && src.h >= 480 && Sheets()[sheet].name != std::string("DWALL") && Sheets()[sheet].name != std::string("DMONST") &&
        Sheets()[sheet].name != std::string("DEQUIP"))
        k = 1;
    Image out = ScaleInt(src, k);
    for (auto& m : b.marks) {
        if (m.place.sheet != sheet) continue;
        if (m.place.w >= 600) continue;  // whole-sheet pictures need no number
        std::string label = std::to_string(m.n);
        int x = m.place.x * k, y = m.place.y * k;
        int tw = TextWidth(SmallFont(), label);
        // A label that would spill into the neighbouring cell is left out.
        if (m.place.w * k < tw + 1 || m.place.h * k < 8) continue;
        BlendRect(out, x, y, tw + 1, 10, Col(0, 0, 0, 170));
        DrawText(out, SmallFont(), x + 1, y, label, Col(255, 255, 120));
    }
    // Cells may carry their own alpha, which PNG would store, so the contact sheet is made fully
    // opaque.
    for (auto& p : out.px) p.a = 255;
    return out;
}

// Chosen pictures of one set side by side, enlarged three times, each with its number (curating aid).
Image Pick(const Built& b, int set, const std::vector<int>& ns) {
    const int k = 3, cols = 10;
    CellPlace p0;
    // The first chosen number sets the cell size for the whole page; an empty choice falls back to
    // picture 0.
    PlaceOf(set, ns.empty() ? 0 : ns[0], p0);
    // Leaves 4 pixels across and 14 down for gaps and the number: a 32x32 picture gets a 100x110
    // cell.
    int cw = p0.w * k + 4, ch = p0.h * k + 14;
    // Rounds up, so 23 pictures take 3 rows. An empty choice gives 0, which is raised to 1 below
    // so the image still has a size.
    int rows = ((int)ns.size() + cols - 1) / cols;
    Image out(cols * cw, std::max(1, rows) * ch, Col(50, 50, 60));
    for (size_t i = 0; i < ns.size(); ++i) {
        CellPlace p;
        if (!PlaceOf(set, ns[i], p)) continue;
        Image cell = ScaleInt(Crop(b.sheets[p.sheet], p.x, p.y, p.w, p.h), k);
        int x = (int)(i % cols) * cw + 2, y = (int)(i / cols) * ch + 12;
        Blit(out, cell, x, y, false);
        DrawText(out, SmallFont(), x, y - 11, std::to_string(ns[i]), Col(255, 255, 120));
    }
    for (auto& q : out.px) q.a = 255;
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, previewDir, manifestPath, pickOut, pickSet;
    std::vector<int> pickNs;
#ifdef ART_SOURCE_DIR
    manifestPath = std::string(ART_SOURCE_DIR) + "/manifest.txt";
#endif
    // An option with too few values after it fails its own test and falls through to the usage
    // message. The curating modes other than --pick return at once, so whatever follows them is
    // not looked at.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) outDir = argv[++i];
        else if (a == "--preview" && i + 1 < argc) previewDir = argv[++i];
        else if (a == "--manifest" && i + 1 < argc) manifestPath = argv[++i];
        else if (a == "--sprites" && i + 2 < argc) {
            // Default limits, replaced from the left by as many numbers as are given; with only
            // two, both maximums stay 64.
            int lim[4] = {8, 8, 64, 64};
            for (int k = 0; k < 4 && i + 3 + k < argc; ++k) lim[k] = std::atoi(argv[i + 3 + k]);
            return ExploreSheet(argv[i + 1], argv[i + 2], lim[0], lim[1], lim[2], lim[3]);
        } else if (a == "--bands" && i + 3 < argc) {
            return BandRuns(argv[i + 1], std::atoi(argv[i + 2]), std::atoi(argv[i + 3]));
        } else if (a == "--bodies" && i + 4 < argc) {
            return BodySheet(argv[i + 1], argv[i + 2], std::atoi(argv[i + 3]), std::atoi(argv[i + 4]));
        } else if (a == "--grid" && i + 6 < argc) {
            return GridView(argv[i + 1], argv[i + 2], std::atoi(argv[i + 3]), std::atoi(argv[i + 4]), std::atoi(argv[i + 5]),
                            std::atoi(argv[i + 6]));
        } else if (a == "--pick" && i + 2 < argc) {
            pickOut = argv[++i];
            pickSet = argv[++i];
            // The list runs until an argument that starts with a dash, which is the next option.
            while (i + 1 < argc && argv[i + 1][0] != '-') {
                std::string r = argv[++i];
                size_t dash = r.find('-');
                // atoi stops at the dash, so "3-7" gives lo = 3 and hi = 7, and a plain "5" is a
                // range of one.
                int lo = std::atoi(r.c_str()), hi = dash == std::string::npos ? lo : std::atoi(r.c_str() + dash + 1);
                for (int n = lo; n <= hi; ++n) pickNs.push_back(n);
            }
        } else if (a == "--contact" && i + 3 < argc) {
            return ContactSheet(argv[i + 1], argv[i + 2], argv[i + 3]);
        } else {
            std::fprintf(stderr, "usage: art --out DIR [--preview DIR] [--manifest FILE]\n");
            return 2;
        }
    }
    // The three outputs are independent and can be combined in one run, but at least one is
    // required. Usage errors exit with 2, failures during the work with 1.
    if (outDir.empty() && previewDir.empty() && pickOut.empty()) {
        std::fprintf(stderr, "usage: art --out DIR [--preview DIR] [--manifest FILE]\n");
        return 2;
    }
    auto t0 = std::chrono::steady_clock::now();
    std::vector<ManifestEntry> manifest;
    if (!ReadManifest(manifestPath, manifest)) return 1;
    Built b;
    // Stops before anything is written, so a failed build leaves existing sheets untouched.
    if (!Build(manifest, manifestPath, b)) return 1;
    if (!pickOut.empty()) {
        int set = FindSet(pickSet);
        // An unknown set is caught first, so Pick is never called with a negative index.
        if (set < 0 || !SavePng(pickOut, Pick(b, set, pickNs))) {
            std::fprintf(stderr, "art: cannot pick %s into %s\n", pickSet.c_str(), pickOut.c_str());
            return 1;
        }
    }
    if (!outDir.empty()) {
        if (!MakeDirs(outDir)) {
            std::fprintf(stderr, "art: cannot create %s\n", outDir.c_str());
            return 1;
        }
        for (size_t s = 0; s < Sheets().size(); ++s) {
            std::string path = outDir + "/" + Sheets()[s].name + ".bmp";
            if (!SaveBmp(path, b.sheets[s])) {
                std::fprintf(stderr, "art: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    }
    if (!previewDir.empty()) {
        if (!MakeDirs(previewDir)) {
            std::fprintf(stderr, "art: cannot create %s\n", previewDir.c_str());
            return 1;
        }
        for (size_t s = 0; s < Sheets().size(); ++s) {
            std::string path = previewDir + "/" + Sheets()[s].name + ".png";
            if (!SavePng(path, Preview(b, (int)s))) {
                std::fprintf(stderr, "art: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    }
    // The time covers reading the manifest, rendering and writing the files.
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("art: %zu sheets in %.2f s\n", Sheets().size(), secs);
    return 0;
}
