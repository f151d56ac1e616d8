/*
 * Parses the manifest a line at a time into entries, checking the set name and the number range
 * against the table in sheets.cpp. A bad line is reported and left out while reading goes on, so
 * one run reports all the lines at fault, and the result is then false. The kind and its arguments
 * are passed on as plain text, unchecked.
 */
#include "manifest.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "sheets.h"

namespace art {

bool ReadManifest(const std::string& path, std::vector<ManifestEntry>& out) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "art: cannot open the manifest %s\n", path.c_str());
        return false;
    }
    std::string text;
    int lineNo = 0;
    bool ok = true;
    while (std::getline(in, text)) {
        ++lineNo;
        ManifestEntry e;
        e.line = lineNo;
        size_t hash = text.find('#');
        // The first # ends the entry wherever it stands, so no argument can contain one.
        if (hash != std::string::npos) {
            e.note = text.substr(hash + 1);
            while (!e.note.empty() && e.note[0] == ' ') e.note.erase(0, 1);
            text = text.substr(0, hash);
        }
        std::istringstream ss(text);
        std::string range;
        // Nothing before the # means a blank or comment line, which is no error.
        if (!(ss >> e.set)) continue;
        if (!(ss >> range >> e.kind)) {
            std::fprintf(stderr, "%s:%d: expected SET RANGE KIND\n", path.c_str(), lineNo);
            ok = false;
            continue;
        }
        int set = FindSet(e.set);
        if (set < 0) {
            std::fprintf(stderr, "%s:%d: unknown set %s\n", path.c_str(), lineNo, e.set.c_str());
            ok = false;
            continue;
        }
        // "12-15" fills both numbers; "12" fills only the first, so the second scan takes it as a
        // range of one.
        if (std::sscanf(range.c_str(), "%d-%d", &e.first, &e.last) != 2) {
            if (std::sscanf(range.c_str(), "%d", &e.first) != 1) {
                std::fprintf(stderr, "%s:%d: bad range %s\n", path.c_str(), lineNo, range.c_str());
                ok = false;
                continue;
            }
            e.last = e.first;
        }
        // Both ends are inclusive: a set of 40 accepts 0-39 and refuses 0-40.
        if (e.first < 0 || e.last < e.first || e.last >= Sets()[set].count) {
            std::fprintf(stderr, "%s:%d: range %s outside %s (0..%d)\n", path.c_str(), lineNo, range.c_str(), e.set.c_str(),
                         Sets()[set].count - 1);
            ok = false;
            continue;
        }
        std::string a;
        while (ss >> a) e.args.push_back(a);
        out.push_back(e);
    }
    return ok;
}

}  // namespace art
